#pragma once
// One slot of an upgrade-tree level: the effect bought with it, the second kind shown with it
// (the slot's icon) and, for the slots that open the reward chest, the piece kinds it presents.
//   Attack / Health: +1 attack / health increment; Luck / GemBoost: +1 luck / gem increment;
//   AttackHealth: +2 to both increments; ShipAbility: the reward chest without a list;
//   NewUnlock: the reward chest with CurrentReward.
#include <optional>
#include <vector>

#include "Game/GameTypes.h"

class UpgradeSlotData {
 public:
  UpgradeType Type = UpgradeType::Attack;        // the effect of buying the slot
  UpgradeType BackupType = UpgradeType::Attack;  // the kind shown with the slot (its icon)
  // Kinds a NewUnlock or ShipAbility slot presents; none for the other slots. A list may be
  // empty (a NewUnlock with nothing new) and may name Sail, which has no catalogue record.
  std::optional<std::vector<PieceType>> CurrentReward;

  UpgradeSlotData() = default;
  UpgradeSlotData(UpgradeType type, UpgradeType backupType,
                  std::optional<std::vector<PieceType>> currentReward = std::nullopt);
};
