#pragma once
// A CanvasGroup acts on its Object and everything below it: alpha multiplies every graphic's
// alpha (groups nest by multiplying), interactable false makes every button and slider below
// refuse the pointer (they show their disabled look), blocksRaycasts false lets the pointer pass
// through all graphics below as if they were not there. With ignoreParentGroups the groups
// above stop counting from here down. A disabled group does nothing.
#include "engine/core/Component.h"
#include "engine/ui/UiKind.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
 public:
  using UiKindBase = CanvasGroup;  // the class that k_uiKind marks (derived classes share it)
  static constexpr uint16_t k_uiKind = UiKind::k_canvasGroup;
  CanvasGroup() { AddUiKind(k_uiKind); }
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups on and above `object` allow interaction / raycasts.
  static bool GroupsAllowInteraction(const Object* object);

  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
