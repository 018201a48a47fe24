#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(GetObject());
}

Selectable* Selectable::HandlerOf(const Object* object) {
  for (const Object* o = object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->UiKinds() & k_uiKind) {
        auto* s = static_cast<Selectable*>(c.get());
        if (s->Enabled()) return s;
      }
  return nullptr;
}

void Selectable::OnDisable() {
  EventSystem::Forget(this);
  _pressed = _inside = false;
}

void Selectable::OnDestroy() { EventSystem::Forget(this); }

Selectable::~Selectable() { EventSystem::Forget(this); }

}  // namespace engine
