/*
 * Checks the easing curves in three ways: rules that hold for all listed curves, exact values at
 * chosen points, and the names. The name lookup also serves the other tests, as the label on a
 * failure and to pick out the in-out curves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

// Kept by hand, so a new curve gets the general checks only once it is added here.
constexpr Ease kAll[] = {Ease::Linear,       Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                         Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
                         Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,
                         Ease::InExpo,       Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                         Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
                         Ease::InOutElastic, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,
                         Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce};

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds) {
  for (Ease e : kAll) {
    SCOPED_TRACE(Easing::Name(e));
    EXPECT_EQ(Easing::Evaluate(e, 0), 0);
    EXPECT_EQ(Easing::Evaluate(e, 1), 1);
    // The tolerance leaves room for steep or slightly broken ends: the usual exponential curve is
    // still at 2^-10, about 0.001, right beside its exact zero.
    EXPECT_NEAR(Easing::Evaluate(e, 1e-6f), 0, 0.01);
    EXPECT_NEAR(Easing::Evaluate(e, 1 - 1e-6f), 1, 0.01);
    // Out of range is clamped.
    EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0);
    EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1);
    // In-out curves are symmetric about the middle.
    std::string name = Easing::Name(e);
    // Matches the name's prefix, so plain In and Out curves are skipped. For InOutQuad, 0.3 gives
    // 0.18 and 0.7 gives 0.82, which add up to 1.
    if (name.rfind("InOut", 0) == 0) {
      EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5);
      EXPECT_NEAR(Easing::Evaluate(e, 0.3f) + Easing::Evaluate(e, 0.7f), 1, 1e-5);
    }
  }
}

TEST(Easing, KnownValuesOfTheCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.785398163f)},
      {Ease::OutSine, 0.5f, std::sin(0.785398163f)},
      {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      // Back with the usual overshoot of 1.70158: OutBack peaks about 10 % past the end.
      {Ease::InBack, 0.5f, 0.125f * (2.70158f) - 0.25f * 1.70158f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Easing::Name(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5);
  }
  // The peak lies inside the range, near t = 0.58, so it is searched for in steps of 0.001.
  float peak = 0;
  for (int i = 0; i <= 1000; ++i)
    peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 0.005f);
  // A smaller overshoot swings out less.
  EXPECT_LT(Easing::Evaluate(Ease::OutBack, 0.6f, 0.5f), Easing::Evaluate(Ease::OutBack, 0.6f));
  // Elastic and bounce: overshoot above one, bounce never does.
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1);
  for (int i = 0; i <= 100; ++i) EXPECT_LE(Easing::Evaluate(Ease::OutBounce, i / 100.0f), 1);
}

// The last check uses a value outside the enum, which must fall back to "Linear".
TEST(Easing, NamesAreTheStandardOnes) {
  EXPECT_STREQ(Easing::Name(Ease::OutBack), "OutBack");
  EXPECT_STREQ(Easing::Name(Ease::InOutSine), "InOutSine");
  EXPECT_STREQ(Easing::Name(Ease::InOutBounce), "InOutBounce");
  EXPECT_STREQ(Easing::Name(Ease(200)), "Linear");
}
