#include "UI/CollectionCard.h"

#include <fmt/format.h>

#include "Game/PieceData.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

void CollectionCard::ToggleLock(bool state) {
  _locked = state;
  if (Button) Button->interactable = !state;
  if (Locked) Locked->SetActive(state);
  if (LockedText && Data)
    LockedText->SetText(
        fmt::format("Unlocked at stage {0}", static_cast<long long>(Data->StageUnlock) + 1));
}
