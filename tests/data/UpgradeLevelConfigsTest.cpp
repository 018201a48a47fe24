#include <gtest/gtest.h>

#include <vector>

#include "UI/UpgradeLevelConfigs.h"

namespace {
using U = UpgradeType;
using P = PieceType;
}  // namespace

TEST(UpgradeTree, NineLevelsOfSevenSlots) {
  const auto& levels = UpgradeLevelConfigs::Levels();
  ASSERT_EQ(levels.size(), 9u);
  for (size_t level = 0; level < levels.size(); ++level) {
    SCOPED_TRACE(level);
    const auto& slots = levels[level];
    EXPECT_EQ(slots[0].Type, U::Attack);
    EXPECT_EQ(slots[1].Type, U::Attack);
    EXPECT_EQ(slots[2].Type, U::Health);
    EXPECT_EQ(slots[3].Type, U::Health);
    EXPECT_EQ(slots[5].Type, U::GemBoost);
    EXPECT_EQ(slots[5].BackupType, U::GemBoost);
    EXPECT_EQ(slots[6].BackupType, U::AttackHealth);
    for (int i : {0, 1, 2, 3, 5}) EXPECT_FALSE(slots[i].CurrentReward.has_value()) << i;
    if (level == 0) {
      EXPECT_EQ(slots[4].Type, U::ShipAbility);
      EXPECT_EQ(slots[4].BackupType, U::Luck);
      EXPECT_EQ(slots[4].CurrentReward, std::vector<P>{P::basic_ship_1});
    } else {
      EXPECT_EQ(slots[4].Type, U::Luck);
      EXPECT_EQ(slots[4].BackupType, U::Luck);
      EXPECT_FALSE(slots[4].CurrentReward.has_value());
    }
  }
  const std::vector<std::vector<P>> rewards = {{P::basic_ship_2, P::Rifleman},
                                               {P::Cannon},
                                               {P::defense_ship, P::Sail},
                                               {P::sniper_ship, P::Bomber},
                                               {P::stealth_ship, P::Sawblade},
                                               {},
                                               {P::gold_ship},
                                               {P::ammo_ship}};
  for (size_t level = 0; level < rewards.size(); ++level) {
    EXPECT_EQ(levels[level][6].Type, U::NewUnlock) << level;
    ASSERT_TRUE(levels[level][6].CurrentReward.has_value()) << level;  // level 5: empty, not none
    EXPECT_EQ(*levels[level][6].CurrentReward, rewards[level]) << level;
  }
  EXPECT_EQ(levels[8][6].Type, U::AttackHealth);
  EXPECT_FALSE(levels[8][6].CurrentReward.has_value());
}

TEST(UpgradeTree, LevelDataRepeatsTheLastLevelAndNeverLeavesTheTable) {
  const auto& levels = UpgradeLevelConfigs::Levels();
  EXPECT_EQ(&UpgradeLevelConfigs::GetLevelData(0), &levels[0]);
  EXPECT_EQ(&UpgradeLevelConfigs::GetLevelData(3), &levels[3]);
  EXPECT_EQ(&UpgradeLevelConfigs::GetLevelData(8), &levels[8]);
  EXPECT_EQ(&UpgradeLevelConfigs::GetLevelData(9), &levels[8]);
  EXPECT_EQ(&UpgradeLevelConfigs::GetLevelData(20), &levels[8]);
  EXPECT_EQ(&UpgradeLevelConfigs::GetLevelData(2147483647), &levels[8]);
  EXPECT_EQ(&UpgradeLevelConfigs::GetLevelData(-1), &levels[0]);
}

TEST(UpgradeTree, SlotsDependOnTheirPairs) {
  const auto& deps = UpgradeLevelConfigs::DependenciesByIndex();
  ASSERT_EQ(deps.size(), 7u);
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(deps.at(i).empty()) << i;
  EXPECT_EQ(deps.at(4), (std::vector<int>{0, 1}));
  EXPECT_EQ(deps.at(5), (std::vector<int>{2, 3}));
  EXPECT_EQ(deps.at(6), (std::vector<int>{4, 5}));
}
