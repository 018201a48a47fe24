#pragma once
// Internal to the animation layer: the record behind one Tween or Sequence handle. Slots live in
// fixed blocks owned by TweenManager and are recycled; a handle is valid while its serial matches
// the slot's. Game code never includes this header.
//
// Time of a slot: `pos` runs from 0 (created) through `delay` (started) to delay + duration x loops
// (finished). A timeline also keeps which loop it is in (`cycle`) and where its steps are in that
// loop (`contentPos`, 0..duration, running backwards in the odd loops of a yoyo).
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

constexpr uint32_t kNoSlot = 0xffffffffu;

// What a value tween writes.
enum class TweenProperty : uint8_t {
  None,      // a delayed call or a timeline: no value
  Accessor,  // a getter and a setter of float, int, Color, Vec2 or Vec3
  Virtual,   // only a setter; the start value is given
  Position,  // world position of `obj`
  LocalPosition,
  PositionAxis,       // one world axis (`axis`)
  LocalPositionAxis,  // one local axis
  Rotation,           // world rotation, degrees
  LocalRotation,
  Scale,      // local scale, three axes
  ScaleAxis,  // one axis of the local scale
  Jump,       // world position with arcs
  LocalJump,
  ShakePosition,  // local position + offsets along `points`
  ShakeRotation,
  ShakeScale,
  PunchPosition,
  PunchRotation,
  PunchScale,
};

template <class T>
struct TweenAccess {
  std::function<T()> get;  // empty for a virtual tween
  std::function<void(T)> set;
};
using TweenAccessor = std::variant<std::monostate, TweenAccess<float>, TweenAccess<int>,
                                   TweenAccess<Color>, TweenAccess<Vec2>, TweenAccess<Vec3>>;

// One step of a timeline: a nested animation (child) or a callback, placed at `at` seconds.
struct TweenStep {
  double at = 0;
  double length = 0;  // the child's delay plus all its loops; 0 for a callback
  uint32_t child = kNoSlot;
  uint32_t childSerial = 0;
  std::function<void()> callback;
};

struct TweenSlot {
  uint32_t serial = 1;
  bool inUse = false;
  bool isSequence = false;  // fixed for the slot's life: timelines come from their own pool

  // Timing.
  float delay = 0;     // seconds, once, before the first loop
  float duration = 0;  // seconds per loop (a timeline: the length of its steps)
  int loops = 1;       // -1: endless
  LoopType loopType = LoopType::Restart;
  double pos = 0;
  int cycle = 0;
  double contentPos = 0;
  bool started = false;      // the delay is over (OnStart fired) on this pass
  bool finished = false;     // reached the end on this pass
  bool startupDone = false;  // start values read
  bool playing = true;       // Pause / Play
  bool held = false;         // held by PauseAll
  bool unscaled = false;
  bool completeRequested = false;  // Complete asked for from inside its own frame
  int busy = 0;                    // > 0 while its frame is being played
  uint32_t parent = kNoSlot;       // the timeline it belongs to

  // Easing.
  Ease ease = Ease::OutQuad;
  float overshoot = Easing::kBackOvershoot;
  std::function<float(float)> curve;

  // Life. `target` is what Kill(object) matches and what the tween dies with; `obj` is the
  // object an object shortcut writes to (both checked before every write).
  Ref<Object> target;
  Ref<Object> obj;

  // Callbacks. `action` is a delayed call's own callback.
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill, action;

  // Values, as up to four floats (x y z w or r g b a).
  TweenProperty property = TweenProperty::None;
  TweenAccessor access;
  float start[4] = {0, 0, 0, 0};
  float end[4] = {0, 0, 0, 0};
  uint8_t axis = 0;
  bool relative = false;
  bool fromApplied = false;  // From() has set the start and end already
  bool alphaOnly = false;    // ToAlpha: end[0] holds the alpha until start-up
  bool snapping = false;
  float jumpPower = 0;
  int numJumps = 1;
  std::vector<Vec3> points;  // shake and punch offsets after the start one; the last is zero

  // Timeline.
  std::vector<TweenStep> steps;  // sorted by `at`, placement order among equals
  double lastAt = 0;             // where the step added last starts (for Join)
};

}  // namespace engine
