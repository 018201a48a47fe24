/*
 * Turns animation requests into filled slots of the one TweenManager, and hands calls that act on
 * many animations straight to it. A creating call takes a slot, writes into it what to animate,
 * where it ends and for how long, and gives the caller a handle rather than the slot itself.
 * Shakes, punches and jumps first make an ordinary object tween, then look its slot up again
 * through the handle to add their extra data. Nothing moves at creation: values advance when the
 * manager's Update runs, either from the system that Install adds to a world or from a direct
 * call.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/anim/TweenValue.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

TweenManager& M() { return TweenManager::Get(); }

// A new value tween of `duration` seconds; returns its slot.
TweenSlot& NewTween(uint32_t& index, float duration) {
  index = M().Create(false);
  TweenSlot& s = M().At(index);
  // A negative duration counts as zero, so -0.5 is stored as 0. Code that needs the length later
  // must read s.duration, not the argument.
  s.duration = std::max(0.0f, duration);
  return s;
}

Tween HandleOf(uint32_t index) { return M().HandleOf(index); }

// T is both the type the getter returns and the one that picks which TweenAccess is stored in the
// slot. The end value comes as four floats whatever T is, with the places T does not use set to
// zero by the callers.
template <class T>
Tween MakeAccessor(std::function<T()> get, std::function<void(T)> set, const float end[4],
                   float duration) {
  // Checked before a slot is taken, so a missing getter or setter gives a default Tween and leaves
  // no half-filled slot with the manager.
  if (!get || !set) return Tween();
  uint32_t index;
  TweenSlot& s = NewTween(index, duration);
  s.property = TweenProperty::Accessor;
  s.access = TweenAccess<T>{std::move(get), std::move(set)};
  std::copy(end, end + 4, s.end);
  return HandleOf(index);
}

// An object shortcut: writes `property` of `obj`, linked to it.
Tween MakeObject(Object* obj, TweenProperty property, Vec3 end, float duration, int axis = 0) {
  // A null or destroyed object also ends here, before a slot is taken. The helpers below rely on
  // it: they add their data only if the returned handle resolves to a slot.
  if (!obj || !obj->Alive()) return Tween();
  uint32_t index;
  TweenSlot& s = NewTween(index, duration);
  s.property = property;
  // obj is the object written to and target the one the animation belongs to; for a shortcut both
  // start out the same.
  s.obj = obj;
  s.target = obj;
  s.end[0] = end.x;
  s.end[1] = end.y;
  s.end[2] = end.z;
  s.axis = uint8_t(axis);
  return HandleOf(index);
}

// The end value stays zero, because the movement lies wholly in the points built here. They are
// made once, at creation, with the shake scale of that moment: strength 2 at a scale of 0.5 builds
// offsets for strength 1, and a later SetShakeScale does not change them.
Tween MakeShake(Object* obj, TweenProperty property, float duration, Vec3 strength, int vibrato,
                float randomness, bool snapping, bool fadeOut) {
  Tween t = MakeObject(obj, property, {}, duration);
  if (TweenSlot* s = M().Resolve(t)) {
    s->snapping = snapping;
    // Takes the slot's duration, already raised to at least zero, since the number of points
    // follows from it. Only a rotation shake is one-dimensional, as it has a single angle to vary.
    TweenValue::BuildShake(s->points, s->duration, strength * M().shakeScale, vibrato, randomness,
                           fadeOut, property == TweenProperty::ShakeRotation);
  }
  return t;
}

// Works like MakeShake, with the swing in the points and a zero end value, but the shake scale is
// not applied, so punches keep their full size when shakes are turned down.
Tween MakePunch(Object* obj, TweenProperty property, Vec3 punch, float duration, int vibrato,
                float elasticity, bool snapping) {
  Tween t = MakeObject(obj, property, {}, duration);
  if (TweenSlot* s = M().Resolve(t)) {
    s->snapping = snapping;
    TweenValue::BuildPunch(s->points, s->duration, punch, vibrato, elasticity);
  }
  return t;
}

// The end value is the landing point and goes through MakeObject like that of a plain move; only
// the hops are added here. A count of 0 or -3 becomes 1, so later code can divide by it.
Tween MakeJump(Object* obj, TweenProperty property, Vec3 end, float power, int numJumps,
               float duration) {
  Tween t = MakeObject(obj, property, end, duration);
  if (TweenSlot* s = M().Resolve(t)) {
    s->jumpPower = power;
    s->numJumps = std::max(1, numJumps);
  }
  return t;
}

}  // namespace

// ---- Values.

Tween Tweens::ToValue(std::function<float()> get, std::function<void(float)> set, float end,
                      float duration) {
  float v[4] = {end, 0, 0, 0};
  return MakeAccessor<float>(std::move(get), std::move(set), v, duration);
}

// The end value is carried as a float, which holds whole numbers exactly up to 16777216 in size;
// beyond that it may land on a neighbouring one.
Tween Tweens::ToValue(std::function<int()> get, std::function<void(int)> set, int end,
                      float duration) {
  float v[4] = {float(end), 0, 0, 0};
  return MakeAccessor<int>(std::move(get), std::move(set), v, duration);
}

Tween Tweens::ToValue(std::function<Color()> get, std::function<void(Color)> set, Color end,
                      float duration) {
  float v[4] = {end.r, end.g, end.b, end.a};
  return MakeAccessor<Color>(std::move(get), std::move(set), v, duration);
}

Tween Tweens::ToValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                      float duration) {
  float v[4] = {end.x, end.y, 0, 0};
  return MakeAccessor<Vec2>(std::move(get), std::move(set), v, duration);
}

Tween Tweens::ToValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                      float duration) {
  float v[4] = {end.x, end.y, end.z, 0};
  return MakeAccessor<Vec3>(std::move(get), std::move(set), v, duration);
}

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                      float duration) {
  // The alpha sits in the first place, where a full colour has its red. alphaOnly, set below, is
  // what tells the two apart, so it has to be set before the tween starts and its end is made
  // absolute.
  float v[4] = {alpha, 0, 0, 0};
  Tween t = MakeAccessor<Color>(std::move(getter), std::move(setter), v, duration);
  if (TweenSlot* s = M().Resolve(t)) s->alphaOnly = true;
  return t;
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  if (!onValue) return Tween();
  uint32_t index;
  TweenSlot& s = NewTween(index, duration);
  s.property = TweenProperty::Virtual;
  s.access = TweenAccess<float>{nullptr, std::move(onValue)};
  // There is no getter to read a start value from, so it is filled in here at creation, unlike in
  // tweens made with To.
  s.start[0] = from;
  s.end[0] = to;
  return HandleOf(index);
}

Tween Tweens::Int(int from, int to, float duration, std::function<void(int)> onValue) {
  if (!onValue) return Tween();
  uint32_t index;
  TweenSlot& s = NewTween(index, duration);
  s.property = TweenProperty::Virtual;
  s.access = TweenAccess<int>{nullptr, std::move(onValue)};
  s.start[0] = float(from);
  s.end[0] = float(to);
  return HandleOf(index);
}

// An empty wait: no property or accessor is set, the duration serves as the delay and the callback
// is kept as the slot's action. Negative seconds count as zero.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  uint32_t index;
  TweenSlot& s = NewTween(index, seconds);
  s.action = std::move(callback);
  s.unscaled = unscaled;
  return HandleOf(index);
}

engine::Sequence Tweens::Sequence() {
  uint32_t index = M().Create(true);
  // Slots are recycled, so the handle carries the slot's serial along with its index.
  return TweenManager::SequenceOf(index, M().At(index).serial);
}

// ---- Object shortcuts.

Tween Tweens::Move(Object* obj, Vec3 worldEnd, float duration) {
  return MakeObject(obj, TweenProperty::Position, worldEnd, duration);
}
// For one-axis shortcuts the end value travels in x whichever axis is meant, and the last argument
// names the axis: MoveY to 3 stores the end {3, 0, 0} with axis 1.
Tween Tweens::MoveX(Object* obj, float worldX, float duration) {
  return MakeObject(obj, TweenProperty::PositionAxis, {worldX, 0, 0}, duration, 0);
}
Tween Tweens::MoveY(Object* obj, float worldY, float duration) {
  return MakeObject(obj, TweenProperty::PositionAxis, {worldY, 0, 0}, duration, 1);
}
Tween Tweens::LocalMove(Object* obj, Vec3 localEnd, float duration) {
  return MakeObject(obj, TweenProperty::LocalPosition, localEnd, duration);
}
Tween Tweens::LocalMoveX(Object* obj, float x, float duration) {
  return MakeObject(obj, TweenProperty::LocalPositionAxis, {x, 0, 0}, duration, 0);
}
Tween Tweens::LocalMoveY(Object* obj, float y, float duration) {
  return MakeObject(obj, TweenProperty::LocalPositionAxis, {y, 0, 0}, duration, 1);
}
Tween Tweens::LocalMoveZ(Object* obj, float z, float duration) {
  return MakeObject(obj, TweenProperty::LocalPositionAxis, {z, 0, 0}, duration, 2);
}
// An angle is a single number and uses only the first place of the end value.
Tween Tweens::Rotate(Object* obj, float worldDegrees, float duration) {
  return MakeObject(obj, TweenProperty::Rotation, {worldDegrees, 0, 0}, duration);
}
Tween Tweens::LocalRotate(Object* obj, float degrees, float duration) {
  return MakeObject(obj, TweenProperty::LocalRotation, {degrees, 0, 0}, duration);
}
Tween Tweens::Scale(Object* obj, float uniform, float duration) {
  return MakeObject(obj, TweenProperty::Scale, {uniform, uniform, uniform}, duration);
}
Tween Tweens::Scale(Object* obj, Vec3 scale, float duration) {
  return MakeObject(obj, TweenProperty::Scale, scale, duration);
}
Tween Tweens::ScaleX(Object* obj, float x, float duration) {
  return MakeObject(obj, TweenProperty::ScaleAxis, {x, 0, 0}, duration, 0);
}
Tween Tweens::ScaleY(Object* obj, float y, float duration) {
  return MakeObject(obj, TweenProperty::ScaleAxis, {y, 0, 0}, duration, 1);
}
Tween Tweens::Jump(Object* obj, Vec3 worldEnd, float jumpPower, int numJumps, float duration) {
  return MakeJump(obj, TweenProperty::Jump, worldEnd, jumpPower, numJumps, duration);
}
Tween Tweens::LocalJump(Object* obj, Vec3 localEnd, float jumpPower, int numJumps, float duration) {
  return MakeJump(obj, TweenProperty::LocalJump, localEnd, jumpPower, numJumps, duration);
}

Tween Tweens::ShakePosition(Object* obj, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
  // The explicit Vec3 selects the other overload; passing the plain float on would call this one
  // again.
  return ShakePosition(obj, duration, Vec3{strength, strength, strength}, vibrato, randomness,
                       snapping, fadeOut);
}
Tween Tweens::ShakePosition(Object* obj, float duration, Vec3 strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
  return MakeShake(obj, TweenProperty::ShakePosition, duration, strength, vibrato, randomness,
                   snapping, fadeOut);
}
Tween Tweens::ShakeRotation(Object* obj, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  // The strength goes in x alone, to match the one-dimensional points that MakeShake asks for with
  // this property.
  return MakeShake(obj, TweenProperty::ShakeRotation, duration, {strength, 0, 0}, vibrato,
                   randomness, false, fadeOut);
}
Tween Tweens::ShakeScale(Object* obj, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
  return MakeShake(obj, TweenProperty::ShakeScale, duration, {strength, strength, strength},
                   vibrato, randomness, false, fadeOut);
}
Tween Tweens::PunchPosition(Object* obj, Vec3 punch, float duration, int vibrato, float elasticity,
                            bool snapping) {
  return MakePunch(obj, TweenProperty::PunchPosition, punch, duration, vibrato, elasticity,
                   snapping);
}
Tween Tweens::PunchRotation(Object* obj, float punchDegrees, float duration, int vibrato,
                            float elasticity) {
  return MakePunch(obj, TweenProperty::PunchRotation, {punchDegrees, 0, 0}, duration, vibrato,
                   elasticity, false);
}
Tween Tweens::PunchScale(Object* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(obj, TweenProperty::PunchScale, punch, duration, vibrato, elasticity, false);
}

// ---- Control of many at once.

int Tweens::Kill(Object* target, bool complete) { return M().KillTarget(target, complete); }
void Tweens::KillAll(bool complete) { M().KillAll(complete); }
bool Tweens::IsTweening(Object* target) { return M().IsTweening(target); }
void Tweens::PauseAll() { M().PauseAll(); }
void Tweens::PlayAll() { M().PlayAll(); }
int Tweens::ActiveCount() { return M().ActiveCount(); }
void Tweens::SetCapacity(int tweens, int sequences) { M().SetCapacity(tweens, sequences); }
void Tweens::SetDefaultEase(Ease ease) { M().defaultEase = ease; }
Ease Tweens::DefaultEase() { return M().defaultEase; }
void Tweens::SetShakeScale(float scale) { M().shakeScale = scale; }
float Tweens::ShakeScale() { return M().shakeScale; }

// ---- Running.

int Tweens::Install(World& world) {
  TweenManager& m = M();
  m.Reset();
  // The new number is copied into the system below and marks it as the current one. If an earlier
  // Install took 1 and this one takes 2, the earlier system finds 2 where it expects 1 and does
  // nothing, even if both are in the same world. Reset must therefore leave the counter alone, or
  // two installs could share a number.
  uint32_t generation = ++m.installGeneration;
  return world.AddAfterUpdate([generation] {
    // An outdated system stays registered in its world and merely skips its work. The frame times
    // are read when the system runs, so each call gets those of the current frame.
    if (TweenManager::Get().installGeneration == generation)
      TweenManager::Get().Update(Time::deltaTime, Time::unscaledDeltaTime);
  });
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  // There is no generation check on this path: calling it while an installed system is also
  // running advances the animations twice in that frame.
  M().Update(deltaTime, unscaledDeltaTime);
}

void Tweens::Reset() { M().Reset(); }

}  // namespace engine
