/*
 * Turns the timing of a slot into values on an object or accessor, using up to four floats as the
 * common form. Startup, or ApplyFrom for a tween that runs from a given value, settles the start
 * and end; Apply then blends them each time and hands the result to Write. Shakes and punches
 * instead add an offset along prebuilt points to the start value. Read and Write use the object
 * pointer unchecked, so the links must be tested before either is called.
 */
#include "engine/anim/TweenValue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

// Each overload fills only its own components, so a caller that copies or blends all four floats
// must have set the others beforehand.
void Pack(float v, float out[4]) { out[0] = v; }
void Pack(int v, float out[4]) { out[0] = float(v); }
void Pack(Color c, float out[4]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}
void Pack(Vec2 v, float out[4]) {
  out[0] = v.x;
  out[1] = v.y;
}
void Pack(Vec3 v, float out[4]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

template <class T>
T Unpack(const float v[4]);
template <>
float Unpack<float>(const float v[4]) {
  return v[0];
}
template <>
int Unpack<int>(const float v[4]) {
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return int(std::lround(v[0]));
}
template <>
Color Unpack<Color>(const float v[4]) {
  return {v[0], v[1], v[2], v[3]};
}
template <>
Vec2 Unpack<Vec2>(const float v[4]) {
  return {v[0], v[1]};
}
template <>
Vec3 Unpack<Vec3>(const float v[4]) {
  return {v[0], v[1], v[2]};
}

// Returns a reference so that Write can assign a single component. Any axis other than 0 or 1
// means z.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Its object and its target, where it has them, are still there.
bool LinksAlive(const TweenSlot& s) { return !s.obj.Lost() && !s.target.Lost(); }

// The angle equal to `a` (degrees) that lies in (-180, 180].
float WrapAngle(float a) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace

void TweenValue::Read(const TweenSlot& s, float out[4]) {
  Object* o = s.obj.Get();
  switch (s.property) {
    case TweenProperty::None:
      return;
    case TweenProperty::Accessor:
    case TweenProperty::Virtual:
      std::visit(
          [&](auto& a) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
              // An empty getter leaves `out` as it was.
              if (a.get) Pack(a.get(), out);
            }
          },
          s.access);
      return;
    case TweenProperty::Position:
    case TweenProperty::Jump:
      Pack(o->Position(), out);
      return;
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalJump:
    case TweenProperty::ShakePosition:
    case TweenProperty::PunchPosition:
      Pack(o->localPosition, out);
      return;
    case TweenProperty::PositionAxis: {
      Vec3 p = o->Position();
      out[0] = Axis(p, s.axis);
      return;
    }
    case TweenProperty::LocalPositionAxis: {
      Vec3 p = o->localPosition;
      out[0] = Axis(p, s.axis);
      return;
    }
    case TweenProperty::Rotation:
      out[0] = o->Rotation();
      return;
    case TweenProperty::LocalRotation:
    case TweenProperty::ShakeRotation:
    case TweenProperty::PunchRotation:
      out[0] = o->localRotation;
      return;
    case TweenProperty::Scale:
    case TweenProperty::ShakeScale:
    case TweenProperty::PunchScale:
      Pack(o->localScale, out);
      return;
    case TweenProperty::ScaleAxis: {
      Vec3 sc = o->localScale;
      out[0] = Axis(sc, s.axis);
      return;
    }
  }
}

void TweenValue::Write(const TweenSlot& s, const float v[4]) {
  Object* o = s.obj.Get();
  switch (s.property) {
    case TweenProperty::None:
      return;
    case TweenProperty::Accessor:
    case TweenProperty::Virtual:
      std::visit(
          [&](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
              using T = std::decay_t<decltype(a.get())>;
              if (a.set) a.set(Unpack<T>(v));
            }
          },
          s.access);
      return;
    case TweenProperty::Position:
    case TweenProperty::Jump:
      o->SetPosition(Unpack<Vec3>(v));
      return;
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalJump:
    case TweenProperty::ShakePosition:
    case TweenProperty::PunchPosition:
      o->localPosition = Unpack<Vec3>(v);
      return;
    case TweenProperty::PositionAxis: {
      // Reads the whole position afresh so the other two axes keep whatever they hold now,
      // including changes made by other tweens.
      Vec3 p = o->Position();
      Axis(p, s.axis) = v[0];
      o->SetPosition(p);
      return;
    }
    case TweenProperty::LocalPositionAxis:
      Axis(o->localPosition, s.axis) = v[0];
      return;
    case TweenProperty::Rotation:
      o->SetRotation(v[0]);
      return;
    case TweenProperty::LocalRotation:
    case TweenProperty::ShakeRotation:
    case TweenProperty::PunchRotation:
      o->localRotation = v[0];
      return;
    case TweenProperty::Scale:
    case TweenProperty::ShakeScale:
    case TweenProperty::PunchScale:
      o->localScale = Unpack<Vec3>(v);
      return;
    case TweenProperty::ScaleAxis:
      Axis(o->localScale, s.axis) = v[0];
      return;
  }
}

void TweenValue::Startup(TweenSlot& s) {
  if (s.fromApplied || s.property == TweenProperty::None) return;
  if (!LinksAlive(s)) return;
  if (s.property == TweenProperty::Virtual) {
    // The start of a virtual tween was given, so only a relative end needs work: start 5 and end 3
    // run from 5 to 8.
    if (s.relative)
      for (int i = 0; i < 4; ++i) s.end[i] += s.start[i];
    return;
  }
  Read(s, s.start);
  if (IsShakeOrPunch(s.property)) {
    // The start is the resting value the offsets are added to; with an equal end there is no net
    // movement.
    std::copy(s.start, s.start + 4, s.end);
    return;
  }
  if (s.alphaOnly) {
    // Saved first, because the copy overwrites end[0] with the current red.
    float alpha = s.end[0];
    std::copy(s.start, s.start + 4, s.end);
    s.end[3] = alpha;
  } else if (s.relative) {
    // A relative rotation is not wrapped, so a change of 720 degrees really makes two turns.
    for (int i = 0; i < 4; ++i) s.end[i] += s.start[i];
  } else if (IsRotation(s.property)) {
    // The shorter way round; the end angle stays exactly as given.
    s.start[0] = s.end[0] - WrapAngle(s.end[0] - s.start[0]);
  }
}

// Swaps the roles: the given end value becomes the start and the current value becomes the end.
// With x at 2 and an end of 5, the tween runs from 5 to 2, or from 7 to 2 when relative.
void TweenValue::ApplyFrom(TweenSlot& s, bool relative) {
  if (s.fromApplied || s.startupDone || s.property == TweenProperty::None ||
      IsShakeOrPunch(s.property))
    return;
  if (!LinksAlive(s)) return;
  float current[4] = {0, 0, 0, 0};
  if (s.property == TweenProperty::Virtual)
    std::copy(s.start, s.start + 4, current);
  else
    Read(s, current);
  float from[4];
  if (s.alphaOnly) {
    std::copy(current, current + 4, from);
    from[3] = relative ? current[3] + s.end[0] : s.end[0];
  } else {
    for (int i = 0; i < 4; ++i) from[i] = relative ? current[i] + s.end[i] : s.end[i];
  }
  // Must follow the computation of `from`, which still reads the given value out of s.end.
  std::copy(current, current + 4, s.end);
  std::copy(from, from + 4, s.start);
  // Shifts the start by whole turns to take the shorter way: from 350 to 10 becomes from -10 to
  // 10.
  if (IsRotation(s.property)) s.start[0] = s.end[0] - WrapAngle(s.end[0] - s.start[0]);
  // Keeps Startup from reading again; after the write below it would find the from value instead
  // of the original one.
  s.fromApplied = true;
  s.startupDone = true;
  Write(s, s.start);
}

void TweenValue::Apply(const TweenSlot& s, float eased, float loopOffset) {
  if (s.property == TweenProperty::None) return;
  if (!LinksAlive(s)) return;
  float v[4] = {s.start[0], s.start[1], s.start[2], s.start[3]};
  if (IsShakeOrPunch(s.property)) {
    // A rotation uses x of the offsets only.
    Vec3 off = PathOffset(s.points, eased);
    // Offsets are added to the stored start, not to the current value, so they never accumulate
    // from frame to frame.
    v[0] += off.x;
    v[1] += off.y;
    v[2] += off.z;
  } else {
    // (1 - e) a + e b is exact at both ends, so a finished tween holds exactly its end value.
    for (int i = 0; i < 4; ++i) {
      float change = s.end[i] - s.start[i];
      // Each unit of loopOffset shifts both ends by one full change: 0 to 10 with offset 2 runs
      // from 20 to 30. Offset 0 takes the stored ends directly, avoiding rounding in start +
      // change.
      float from = loopOffset == 0 ? s.start[i] : s.start[i] + change * loopOffset;
      float to = loopOffset == 0 ? s.end[i] : from + change;
      v[i] = (1 - eased) * from + eased * to;
    }
    if (s.property == TweenProperty::Jump || s.property == TweenProperty::LocalJump)
      v[1] += s.jumpPower * JumpArc(eased, s.numJumps);
  }
  if (s.snapping)
    for (float& c : v) c = std::round(c);
  Write(s, v);
}

void TweenValue::BuildShake(std::vector<Vec3>& points, float duration, Vec3 strength, int vibrato,
                            float randomness, bool fadeOut, bool oneDimension) {
  // At least one swing and the closing zero, even for a zero duration. Vibrato 10 over 0.5 seconds
  // gives 5 points.
  int count = std::max(2, int(float(vibrato) * duration));
  randomness = Clamp(randomness, 0, 180);
  Rng& rng = Random::Global();
  points.clear();
  float angle = rng.Range(0.0f, 360.0f);
  float side = rng.Value() < 0.5f ? -1.0f : 1.0f;
  for (int i = 0; i < count - 1; ++i) {
    float fade = fadeOut ? 1 - float(i) / float(count) : 1;
    if (oneDimension) {
      float swing = 1 - randomness / 180 * rng.Value();
      points.push_back({side * strength.x * fade * swing, 0, 0});
      side = -side;
    } else {
      // Half a turn plus a random deviation throws each point to roughly the opposite side;
      // randomness 0 keeps the shake on one line.
      if (i > 0) angle += 180 + rng.Range(-randomness, randomness);
      float rad = angle * kDeg2Rad;
      points.push_back({std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade, 0});
    }
  }
  points.push_back({0, 0, 0});
}

void TweenValue::BuildPunch(std::vector<Vec3>& points, float duration, Vec3 punch, int vibrato,
                            float elasticity) {
  int count = std::max(2, int(float(vibrato) * duration));
  elasticity = Clamp01(elasticity);
  points.clear();
  for (int i = 0; i < count - 1; ++i) {
    // With 5 points, punch 1 and elasticity 0.5, the points are 1, -0.4, 0.6, -0.2 and 0.
    // Elasticity scales only the backward swings.
    float fade = 1 - float(i) / float(count);
    if (i == 0)
      points.push_back(punch);
    else if (i % 2 == 1)
      points.push_back(punch * (-elasticity * fade));
    else
      points.push_back(punch * fade);
  }
  points.push_back({0, 0, 0});
}

Vec3 TweenValue::PathOffset(const std::vector<Vec3>& points, float t) {
  // An ease that overshoots 0..1 gets no offset here.
  if (points.empty() || t <= 0 || t >= 1) return {0, 0, 0};
  // Points are evenly spaced in t, with an implied zero before the first. For 5 points, t = 0.3
  // gives x = 1.5, halfway between points[0] and points[1].
  float x = t * float(points.size());
  size_t i = size_t(x);
  // Rounding can lift x to the point count when t is just below 1.
  if (i >= points.size()) return points.back();
  float f = x - float(i);
  Vec3 from = i == 0 ? Vec3{0, 0, 0} : points[i - 1];
  return Vec3::Lerp(from, points[i], f);
}

float TweenValue::JumpArc(float t, int numJumps) {
  if (t <= 0 || t >= 1) return 0;
  float p = t * float(std::max(1, numJumps));
  float f = p - std::floor(p);
  // A parabola that is 0 at each landing and 1 mid-jump: with two jumps, t = 0.25 gives 1 and t =
  // 0.5 gives 0.
  return 4 * f * (1 - f);
}

}  // namespace engine
