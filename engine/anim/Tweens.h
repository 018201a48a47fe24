#pragma once
// Tweens is the animation layer's front door: it makes tweens, timelines and delayed calls, and
// controls all of them at once. Everything runs on the game thread.
//
//   Tweens::Move(obj, {1, 2, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::To([r] { return r->color; }, [r](Color c) { r->color = c; }, Color::Clear(), 0.2f)
//       .SetLink(r->GetObject());
//   Tweens::DelayedCall(1.0f, [] { ShowGameOver(); }, /*unscaled=*/true);
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::Scale(obj, 1.3f, 0.2f)).AppendInterval(0.4f).AppendCallback([] { ... });
//
// Conventions. Durations and delays are seconds. Positions are world units, rotations degrees
// about z (counter-clockwise). An animation made with no easing uses the default easing, OutQuad
// unless SetDefaultEase says otherwise. Every object shortcut is linked to its object: it dies
// silently when the object is destroyed and keeps running while the object is inactive. A tween
// made with To() or a virtual tween touches only what its getter and setter touch; link it
// (SetLink) to the object they capture when that object may be destroyed first.
// Rotations to an angle take the shorter way round (from 350 to 0 turns +10 degrees); relative
// rotations turn by exactly the amount given. Shakes, punches and rotations work on the local
// transform; Move and Jump on the world position, LocalMove and LocalJump on the local one.
//
// Running. Install(world) adds the layer to a world as an after-update system: every frame it
// advances each animation by Time::deltaTime, or by Time::unscaledDeltaTime when it was made with
// SetUpdate(true). An animation made during the layer's own update (in a callback) first advances
// on the next frame. Tests may call Update directly instead.
//
// Pause all. PauseAll holds every running animation on scaled time where it is; PlayAll lets them
// go on. Animations on unscaled time are never held: they are the ones that must keep moving while
// the game is paused (game-over delays, counters, tutorial hands). PauseAll does not touch what is
// made after it, and PlayAll does not resume an animation that its owner paused with Pause().
//
// Capacity. Animations live in recycled slots. SetCapacity(tweens, sequences) makes that many
// ready at once, with room for 12 steps per timeline and 16 waypoints per shake or punch, so that
// running up to that many allocates nothing per frame. Making an animation allocates only for a
// callback whose captures do not fit in a std::function (more than two pointers), once.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/anim/Easing.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class World;

class Tweens {
 public:
  // ---- Values through a getter and a setter. The value type is what the getter returns: float,
  // int, Color, Vec2 or Vec3. The start value is read when the tween starts (after its delay).
  // Int values are rounded to the nearest integer (halves away from zero) on every update.
  template <class Getter, class Setter, class V>
  static Tween To(Getter&& getter, Setter&& setter, V endValue, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Color> ||
                      std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>,
                  "Tweens::To animates float, int, Color, Vec2 or Vec3");
    return ToValue(std::function<T()>(std::forward<Getter>(getter)),
                   std::function<void(T)>(std::forward<Setter>(setter)), T(endValue), duration);
  }
  // The alpha of a colour only (a fade); the other channels keep whatever they hold at the start.
  static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                       float alpha, float duration);

  // ---- Virtual tweens: nothing is animated, `onValue` receives the value each update.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
  // Calls `callback` once after `seconds` (scaled time unless `unscaled`). Its OnComplete, if
  // set, fires right after the callback.
  static Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

  // ---- Timelines.
  static engine::Sequence Sequence();

  // ---- Object shortcuts (linked to the object).
  static Tween Move(Object* obj, Vec3 worldEnd, float duration);
  static Tween MoveX(Object* obj, float worldX, float duration);
  static Tween MoveY(Object* obj, float worldY, float duration);
  static Tween LocalMove(Object* obj, Vec3 localEnd, float duration);
  static Tween LocalMoveX(Object* obj, float x, float duration);
  static Tween LocalMoveY(Object* obj, float y, float duration);
  static Tween LocalMoveZ(Object* obj, float z, float duration);
  static Tween Rotate(Object* obj, float worldDegrees, float duration);
  static Tween LocalRotate(Object* obj, float degrees, float duration);
  static Tween Scale(Object* obj, float uniform, float duration);  // all three axes
  static Tween Scale(Object* obj, Vec3 scale, float duration);
  static Tween ScaleX(Object* obj, float x, float duration);
  static Tween ScaleY(Object* obj, float y, float duration);
  // Moves to `end` while hopping `numJumps` times, each arc rising `jumpPower` units above the
  // straight line (numJumps below 1 counts as 1).
  static Tween Jump(Object* obj, Vec3 worldEnd, float jumpPower, int numJumps, float duration);
  static Tween LocalJump(Object* obj, Vec3 localEnd, float jumpPower, int numJumps, float duration);

  // Shakes: the value jumps between random offsets around its start, about `vibrato` times a
  // second, each offset up to `strength` away (units, or degrees for rotation) and, with
  // `fadeOut`, smaller and smaller; it is back at the start at the end. `randomness` (0..180
  // degrees) is how far each new direction may turn from the exact opposite of the last one; a
  // rotation shake uses it to vary the swing (90: between half and all of the strength).
  // `snapping` rounds the shaken position to whole units. A position or scale shake moves x and y.
  static Tween ShakePosition(Object* obj, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Object* obj, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakeRotation(Object* obj, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Object* obj, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  // Punches: a damped spring. The value swings out by `punch`, back past the start by
  // `elasticity` (0..1) times the remaining swing, `vibrato` times a second, fading out, and ends
  // exactly at the start. Elasticity 0 goes out and comes back without swinging past.
  static Tween PunchPosition(Object* obj, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1, bool snapping = false);
  static Tween PunchRotation(Object* obj, float punchDegrees, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Object* obj, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

  // ---- Control of many at once.
  // Kills every animation (not nested in a timeline) whose target is `target`; complete = true
  // completes them first. Returns how many.
  static int Kill(Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  // True when an animation (not nested in a timeline) with this target is active and playing.
  static bool IsTweening(Object* target);
  static void PauseAll();
  static void PlayAll();
  // Animations alive (not counting those nested in timelines) - for tests and benchmarks.
  static int ActiveCount();

  static void SetCapacity(int tweens = 500, int sequences = 500);
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();
  // How far every shake made from now on moves, as a share of its strength (1 at start; 0 makes
  // shakes hold still for their whole duration, as a player's reduce-motion choice asks).
  static void SetShakeScale(float scale);
  static float ShakeScale();

  // ---- Running.
  // Resets the layer and adds it to `world` as an after-update system; a layer installed earlier
  // into another world stops advancing there. Returns the system's id.
  static int Install(World& world);
  // Advances every animation once: scaled ones by deltaTime, unscaled ones by unscaledDeltaTime
  // (seconds; usually 1/30).
  static void Update(float deltaTime, float unscaledDeltaTime);
  // Kills everything silently (no callbacks), forgets PauseAll and restores the default easing.
  // Storage is kept. Call it between tests, never from inside an animation callback.
  static void Reset();

 private:
  static Tween ToValue(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
  static Tween ToValue(std::function<int()> get, std::function<void(int)> set, int end,
                       float duration);
  static Tween ToValue(std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration);
  static Tween ToValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                       float duration);
  static Tween ToValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                       float duration);
};

}  // namespace engine
