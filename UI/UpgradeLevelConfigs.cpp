/*
 * Holds the table of upgrade slots by level and the dependencies between the slots. BuildLevels
 * gives each level seven slots that differ only in slot 4 of the first level and in slot 6. Both
 * tables are function-local statics, built on first use, so the references handed out stay valid
 * until the program shuts down.
 */
#include "UI/UpgradeLevelConfigs.h"

namespace {

std::vector<UpgradeLevelConfigs::LevelSlots> BuildLevels() {
  using U = UpgradeType;
  using P = PieceType;
  using Reward = std::vector<PieceType>;
  // Slot 6 of each level: its effect and the kinds it unlocks.
  const std::pair<U, std::optional<Reward>> lastSlots[] = {
      {U::NewUnlock, Reward{P::basic_ship_2, P::Rifleman}},
      {U::NewUnlock, Reward{P::Cannon}},
      {U::NewUnlock, Reward{P::defense_ship, P::Sail}},
      {U::NewUnlock, Reward{P::sniper_ship, P::Bomber}},
      {U::NewUnlock, Reward{P::stealth_ship, P::Sawblade}},
      {U::NewUnlock, Reward{}},
      {U::NewUnlock, Reward{P::gold_ship}},
      {U::NewUnlock, Reward{P::ammo_ship}},
      {U::AttackHealth, std::nullopt},
  };
  std::vector<UpgradeLevelConfigs::LevelSlots> levels;
  levels.reserve(std::size(lastSlots));
  // Each row of lastSlots makes one level, so the nine rows give levels 0 to 8. Row 5 passes a
  // reward list that is present but empty, while row 8 passes no list at all.
  for (size_t level = 0; level < std::size(lastSlots); ++level) {
    const bool first = level == 0;
    levels.push_back({
        UpgradeSlotData(U::Attack, U::Attack),
        UpgradeSlotData(U::Attack, U::Attack),
        UpgradeSlotData(U::Health, U::Health),
        UpgradeSlotData(U::Health, U::Health),
        first ? UpgradeSlotData(U::ShipAbility, U::Luck, Reward{P::basic_ship_1})
              : UpgradeSlotData(U::Luck, U::Luck),
        UpgradeSlotData(U::GemBoost, U::GemBoost),
        UpgradeSlotData(lastSlots[level].first, U::AttackHealth, lastSlots[level].second),
    });
  }
  return levels;
}

}  // namespace

const std::vector<UpgradeLevelConfigs::LevelSlots>& UpgradeLevelConfigs::Levels() {
  static const std::vector<LevelSlots> s_levels = BuildLevels();
  return s_levels;
}

const std::map<int, std::vector<int>>& UpgradeLevelConfigs::DependenciesByIndex() {
  // Keys and values are slot indices. Slot 6 names only 4 and 5, but through them it rests on all
  // of 0 to 3.
  static const std::map<int, std::vector<int>> s_dependencies = {
      {0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {0, 1}}, {5, {2, 3}}, {6, {4, 5}},
  };
  return s_dependencies;
}

const UpgradeLevelConfigs::LevelSlots& UpgradeLevelConfigs::GetLevelData(int level) {
  const std::vector<LevelSlots>& levels = Levels();
  // Levels outside the table are clamped: -1 gives level 0, and 9 or more gives level 8.
  if (level < 0) return levels.front();
  if (level >= static_cast<int>(levels.size())) return levels.back();
  return levels[static_cast<size_t>(level)];
}
