/*
 * Decides whether a control may respond, finds the control for a hit Object, and makes EventSystem
 * forget it on disabling or destruction.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(GetObject());
}

Selectable* Selectable::HandlerOf(const Object* object) {
  return UiFindEnabledInParents<Selectable>(object);
}

void Selectable::OnDisable() {
  EventSystem::Forget(this);
  // A control disabled while held must not come back still pressed.
  _pressed = _inside = false;
}

void Selectable::OnDestroy() { EventSystem::Forget(this); }

Selectable::~Selectable() { EventSystem::Forget(this); }

}  // namespace engine
