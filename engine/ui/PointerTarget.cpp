#include "engine/ui/PointerTarget.h"

#include "engine/ui/EventSystem.h"

namespace engine {

PointerTarget* PointerTarget::Of(const Object* object) {
  for (const Object* o = object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->UiKinds() & k_uiKind) {
        auto* t = static_cast<PointerTarget*>(c.get());
        if (t->Enabled()) return t;
      }
  return nullptr;
}

void PointerTarget::OnDisable() { EventSystem::Forget(this); }

void PointerTarget::OnDestroy() { EventSystem::Forget(this); }

}  // namespace engine
