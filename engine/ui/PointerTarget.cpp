/*
 * Both lifecycle hooks drop a held gesture through Forget, which compares pointers, so another
 * target's gesture stays untouched.
 */
#include "engine/ui/PointerTarget.h"

#include "engine/ui/EventSystem.h"

namespace engine {

PointerTarget* PointerTarget::Of(const Object* object) {
  return UiFindEnabledInParents<PointerTarget>(object);
}

void PointerTarget::OnDisable() { EventSystem::Forget(this); }

void PointerTarget::OnDestroy() { EventSystem::Forget(this); }

}  // namespace engine
