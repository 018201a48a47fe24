/*
 * Computes eased fractions with closed formulas, without state, so equal inputs give equal
 * results. Evaluate settles both ends first and then picks a formula by enum value. Several in-out
 * curves come from InOut, which plays an "in" curve at double speed and half height and mirrors it
 * for the second half. Name turns the same enum into text and falls back to "Linear", just as
 * Evaluate falls back to the unchanged fraction.
 */
#include "engine/anim/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979324f;
constexpr float kHalfPi = 1.57079632679489662f;
constexpr float kTwoPi = 6.28318530717958648f;

// Four parabolas of equal steepness, each shifted to its own lowest point. The first reaches 1 at
// t = 1/2.75 because n is 2.75 squared. At t = 0.5 the second applies: 0.5 - 0.5455 = -0.0455, so
// the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The ends return exactly, since the decaying sine alone would leave a small remainder at 0. The
// quarter-period shift s puts the sine at its peak at t = 1, so the curve runs into 1 without a
// jump.
float InElastic(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  float s = period / 4;
  float u = t - 1;
  return -(std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / period));
}

float OutElastic(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

// A symmetric in-out curve made from an "in" curve.
template <class In>
float InOut(float t, In in) {
  // Both halves meet at 0.5. With a squared "in" curve, t = 0.25 gives 0.25 * 0.5 = 0.125 and t =
  // 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
  // Clamping here also makes the ends exact for formulas that miss them: InExpo would give 2^-10
  // at 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return InOut(t, [](float u) { return u * u; });
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic:
      return InOut(t, [](float u) { return u * u * u; });
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart:
      return InOut(t, [](float u) { return u * u * u * u; });
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = 1 - t;
      return 1 - u * u * u * u * u;
    }
    case Ease::InOutQuint:
      return InOut(t, [](float u) { return u * u * u * u * u; });
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float u) { return u <= 0 ? 0.0f : std::pow(2.0f, 10 * (u - 1)); });
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc:
      return InOut(t, [](float u) { return 1 - std::sqrt(1 - u * u); });
    case Ease::InElastic:
      return InElastic(t, 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, 0.3f);
    case Ease::InOutElastic:
      return InOut(t, [](float u) { return InElastic(u, 0.45f); });
    case Ease::InBack:
      return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
      // InOut halves the dip below 0, so a larger overshoot is needed: 1.70158 becomes about
      // 2.595, whose dip of 0.2 is halved to about 0.1, the same as InBack's.
      float s = overshoot * 1.525f;
      return InOut(t, [s](float u) { return u * u * ((s + 1) * u - s); });
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float u) { return 1 - OutBounce(1 - u); });
  }
  return t;
}

const char* Easing::Name(Ease ease) {
  static const char* const kNames[] = {
      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
      "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
      "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
      "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
      "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
      "InOutBounce"};
  // The table must keep the order of the enum. The bound comes from the table's own size, so 31,
  // one past InOutBounce, gives "Linear".
  auto i = static_cast<unsigned>(ease);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Linear";
}

}  // namespace engine
