/*
 * Walks from the object up through its parents; the first enabled group that forbids interaction,
 * or ignores its parents, settles the answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

bool CanvasGroup::GroupsAllowInteraction(const Object* object) {
  for (const Object* o = object; o; o = o->Parent()) {
    for (auto& c : o->Components()) {
      if (!(c->UiKinds() & k_uiKind)) continue;
      auto* group = static_cast<const CanvasGroup*>(c.get());
      if (!group->Enabled()) continue;
      if (!group->interactable) return false;
      // Tested after interactable, so such a group can still refuse.
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
