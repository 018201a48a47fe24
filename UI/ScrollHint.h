#pragma once
// The signs that a list scrolls: a shade over each end of the viewport behind which more of the
// content lies, and a small arrow bobbing at the foot while there is more below. They follow the
// scroll position every frame; with nothing to scroll they are all hidden.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class RectTransform;
class ScrollRect;
}  // namespace engine

class ScrollHint : public engine::Component {
 public:
  static constexpr float k_bob = 10;      // canvas units
  static constexpr float k_bobSpeed = 4;  // radians per second
  static constexpr float k_end = 0.01f;   // scroll positions this near an end count as there

  // Scene references.
  engine::ScrollRect* Scroll = nullptr;
  engine::Object* TopShade = nullptr;
  engine::Object* BottomShade = nullptr;
  engine::RectTransform* Arrow = nullptr;

  // Whether more of the content lies below / above the viewport.
  bool MoreBelow() const { return _below; }
  bool MoreAbove() const { return _above; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec2 _arrowRest{0, 0};
  bool _below = false, _above = false;
};
