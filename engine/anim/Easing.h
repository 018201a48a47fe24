#pragma once
// The standard easing curves of the animation layer. A curve maps the played fraction of one loop
// (0 at its start, 1 at its end) to the fraction of the change applied. Every curve gives 0 at 0
// and 1 at 1; Back and Elastic overshoot in between, Bounce stays inside [0, 1].
//
// Back uses an overshoot of 1.70158 unless told otherwise (about 10 % past the end for OutBack);
// Elastic uses an amplitude of 1 and a period of 0.3 of the loop (0.45 for InOutElastic).
#include <cstdint>

namespace engine {

// clang-format off
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

struct Easing {
  static constexpr float kBackOvershoot = 1.70158f;
  // The eased fraction for `t` in [0, 1] (values outside are clamped). `overshoot` only affects
  // the Back curves.
  static float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);
  // "OutBack", "InOutSine", ...; "Linear" for an unknown value.
  static const char* Name(Ease ease);
};

}  // namespace engine
