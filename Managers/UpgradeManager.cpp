/*
 * Loads the upgrade tree for the player's stored level and carries out purchases in it. LoadLevel
 * fills each slot with its record, its bought state and its dependencies, then
 * UpdateAvailableSlots decides which locked slots may be bought. A click comes back through the
 * callback given to Setup: OnUpgradeClicked takes the gems, records the purchase, applies the
 * effect and re-checks the tree. When the last slot is unlocked, the tree is loaded again at the
 * player's current level.
 */
#include "Managers/UpgradeManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "Managers/FXManager.h"
#include "Managers/MenuManager.h"
#include "Managers/Player.h"
#include "Managers/RewardManager.h"
#include "Managers/SoundManager.h"
#include "UI/UpgradeLevelConfigs.h"
#include "UI/UpgradeSlot.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

void UpgradeManager::Init() { LoadLevel(Player::UpgradeLevel()); }

void UpgradeManager::LoadLevel(int level) {
  // The stored level counts from 0, so level 0 is shown as "Level 1".
  if (LevelText)
    LevelText->SetText(
        fmt::format("Level {0}", static_cast<long long>(Player::UpgradeLevel()) + 1));
  const UpgradeLevelConfigs::LevelSlots& records = UpgradeLevelConfigs::GetLevelData(level);
  const Player::UpgradeCounters bought = Player::Upgrades();
  const auto& dependencies = UpgradeLevelConfigs::DependenciesByIndex();
  for (size_t i = 0; i < UpgradeSlots.size() && i < records.size(); ++i) {
    UpgradeSlot* slot = UpgradeSlots[i];
    if (!slot) continue;
    // A slot counts as bought when its counter is above the tree's level: at level 2, a counter of
    // 3 gives Unlocked and a counter of 2 gives Locked.
    slot->State =
        Player::UpgradeLevel() < bought[i] ? UpgradeState::Unlocked : UpgradeState::Locked;
    slot->Setup(records[i], static_cast<int>(i), [this](UpgradeSlot* s) { OnUpgradeClicked(s); });
    auto it = dependencies.find(static_cast<int>(i));
    slot->Dependencies = it != dependencies.end() ? it->second : std::vector<int>{};
  }
  // Must wait until the loop has finished, because a slot's dependencies are judged by the states
  // of other slots.
  UpdateAvailableSlots();
}

void UpgradeManager::UpdateAvailableSlots() {
  for (UpgradeSlot* slot : UpgradeSlots) {
    if (!slot) continue;
    if (slot->State == UpgradeState::Available) {
      slot->SetAvailable(true);
    } else if (slot->State == UpgradeState::Locked) {
      bool met = true;
      for (int d : slot->Dependencies) {
        // An index out of range or an empty slot pointer counts as an unmet dependency, so the
        // slot stays unavailable. A slot with no dependencies skips this loop and is available.
        const bool ok = d >= 0 && d < static_cast<int>(UpgradeSlots.size()) &&
                        UpgradeSlots[static_cast<size_t>(d)] &&
                        UpgradeSlots[static_cast<size_t>(d)]->State == UpgradeState::Unlocked;
        if (!ok) met = false;
      }
      slot->SetAvailable(met);
    }
  }
}

void UpgradeManager::OnUpgradeClicked(UpgradeSlot* slot) {
  if (!slot || slot->State != UpgradeState::Available) return;
  if (Player::Gems() < slot->Cost) return;
  // The gems, the slot's counter (the tree's level for the seventh slot) and its bonus steps
  // reach the file as one commit, at the end of this block: a kill keeps all of it or none.
  SettingsStore::Batch purchase;
  // Exactly one branch takes the price: with 50 gems and a cost of 30, the fallback stores 20.
  if (MenuManager::s_Instance)
    MenuManager::s_Instance->AddGems(-slot->Cost);
  else
    Player::SetGems(Player::Gems() - slot->Cost);
  // Unlocking comes before UpdateAvailableSlots, so slots that depend on this one are checked with
  // it already bought.
  slot->Unlock();
  Player::Upgrade(slot->Index);
  ApplyUpgradeEffect(slot);
  UpdateAvailableSlots();
  if (AllSlotsUnlocked()) LoadLevel(Player::UpgradeLevel());
  // The other slots' prices turn red or white with the new balance.
  for (UpgradeSlot* s : UpgradeSlots)
    if (s && s->State == UpgradeState::Available) s->SetPriceText();
}

bool UpgradeManager::AllSlotsUnlocked() const {
  for (const UpgradeSlot* s : UpgradeSlots)
    if (!s || s->State != UpgradeState::Unlocked) return false;
  // With no slots the loop above finds nothing to reject; this keeps an empty tree from counting
  // as complete.
  return !UpgradeSlots.empty();
}

void UpgradeManager::ApplyUpgradeEffect(UpgradeSlot* slot) {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ComplimentText, 0.5f, 1);
  Player::AddUpgradeSteps(slot->Data.Type);
  if (FXManager::s_Instance && slot->SlotBackground)
    FXManager::s_Instance->SparkleFX(slot->SlotBackground->GetObject()->Position());
  if (!RewardManager::s_Instance) return;
  // An ability opens the chest without a piece list, while new pieces pass theirs, or an empty
  // list if the record has none.
  if (slot->Data.Type == UpgradeType::ShipAbility)
    RewardManager::s_Instance->Open(std::nullopt);
  else if (slot->Data.Type == UpgradeType::NewUnlock)
    RewardManager::s_Instance->Open(slot->Data.CurrentReward.value_or(std::vector<PieceType>{}));
}
