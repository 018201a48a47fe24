#pragma once
// A RectMask clips everything below its Object to its rectangle (scroll views, card lists):
// children are drawn only inside it and the pointer cannot hit them outside it. Its own
// Object's graphic is not clipped. Masks nest by intersection. A rotated mask clips to its
// rectangle's bounds on screen. A disabled mask clips nothing.
#include "engine/core/Component.h"
#include "engine/ui/UiKind.h"

namespace engine {

class RectMask : public Component {
 public:
  using UiKindBase = RectMask;  // the class that k_uiKind marks (derived classes share it)
  static constexpr uint16_t k_uiKind = UiKind::k_rectMask;
  RectMask() { AddUiKind(k_uiKind); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
