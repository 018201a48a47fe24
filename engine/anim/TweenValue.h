#pragma once
// Internal to the animation layer: reading, writing and interpolating the value of one value
// tween, and making the random offsets of shakes and the damped swings of punches. Stateless; all
// state is in the TweenSlot.
#include <vector>

#include "engine/anim/TweenSlot.h"

namespace engine {

class TweenValue {
 public:
  // Reads the start value (and turns a relative or alpha-only end into an absolute one). Once.
  static void Startup(TweenSlot& s);
  // From(): the current value becomes the end, the given one the start, and is written at once.
  static void ApplyFrom(TweenSlot& s, bool relative);
  // Writes the value at eased fraction `eased` of a loop, `loopOffset` whole changes past the
  // start (Incremental loops, loops of an Incremental timeline). Does nothing once the written
  // object or the target has been destroyed.
  static void Apply(const TweenSlot& s, float eased, float loopOffset);

  // Offsets for a shake: about vibrato x duration points, each up to `strength` away, turning
  // by 180 +- randomness degrees each time (1-D: alternating sides, swing varied by randomness),
  // fading out when asked; the last point is zero.
  static void BuildShake(std::vector<Vec3>& points, float duration, Vec3 strength, int vibrato,
                         float randomness, bool fadeOut, bool oneDimension);
  // Offsets for a punch: out by `punch`, back past zero by elasticity x the fading swing, and so
  // on, about vibrato x duration points; the last point is zero.
  static void BuildPunch(std::vector<Vec3>& points, float duration, Vec3 punch, int vibrato,
                         float elasticity);
  // The offset along `points` (starting from zero) at fraction t (0..1) of the way.
  static Vec3 PathOffset(const std::vector<Vec3>& points, float t);
  // Height of the hops of a jump at fraction t, 0 at every landing, 1 at the top of each arc.
  static float JumpArc(float t, int numJumps);

  static bool IsRotation(TweenProperty p) {
    return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation;
  }
  static bool IsShakeOrPunch(TweenProperty p) {
    return p >= TweenProperty::ShakePosition && p <= TweenProperty::PunchScale;
  }

 private:
  static void Read(const TweenSlot& s, float out[4]);
  static void Write(const TweenSlot& s, const float v[4]);
};

}  // namespace engine
