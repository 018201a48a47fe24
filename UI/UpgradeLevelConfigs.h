#pragma once
// The upgrade tree: a sequence of levels, each with the same seven slots bought with gems in
// dependency order. Slots 0-3 need nothing, slot 4 needs 0 and 1, slot 5 needs 2 and 3, and
// slot 6 (the level's last) needs 4 and 5; buying slot 6 moves the tree to its next level
// (Player::UpgradeLevel counts slot 6's purchases). Built on first use and never changed.
#include <array>
#include <map>
#include <vector>

#include "UI/UpgradeSlotData.h"

class UpgradeLevelConfigs {
 public:
  static constexpr int k_slotCount = 7;
  using LevelSlots = std::array<UpgradeSlotData, k_slotCount>;

  // One array of seven slots per tree level, 9 levels.
  static const std::vector<LevelSlots>& Levels();
  // Slot index -> the slots of the same level that must be bought first.
  static const std::map<int, std::vector<int>>& DependenciesByIndex();

  // The slots of a tree level; beyond the last level the last one repeats, and a level below 0
  // gives the first.
  static const LevelSlots& GetLevelData(int level);
};
