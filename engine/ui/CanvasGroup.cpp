#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

bool CanvasGroup::GroupsAllowInteraction(const Object* object) {
  for (const Object* o = object; o; o = o->Parent()) {
    for (auto& c : o->Components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->Enabled()) continue;
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
