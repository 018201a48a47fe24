/*
 * Three independent tests pin the upgrade tables: which slots may hold rewards, which entry a
 * level number resolves to, and which slots each slot depends on. They read the tables directly,
 * with no world or player profile set up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/PieceData.h"
#include "UI/UpgradeLevelConfigs.h"

namespace {
using U = UpgradeType;
using P = PieceType;
}  // namespace

// The slots of every level are held field by field by the catalogue file (DataDumpTest); here
// are the rules the upgrade screen and the reward chest rely on.
TEST(UpgradeTree, OnlyChestSlotsCarryRewardsAndEveryRewardButSailHasARecord) {
  for (const auto& slots : UpgradeLevelConfigs::Levels()) {
    for (const UpgradeSlotData& slot : slots) {
      if (slot.CurrentReward.has_value()) {
        // The rule is one-sided for ShipAbility, which may also come without a reward, whereas a
        // NewUnlock without one fails below.
        EXPECT_TRUE(slot.Type == U::NewUnlock || slot.Type == U::ShipAbility);
        for (P kind : *slot.CurrentReward)
          EXPECT_EQ(PieceData::Find(kind) != nullptr, kind != P::Sail) << ToString(kind);
      } else {
        EXPECT_NE(slot.Type, U::NewUnlock);
      }
    }
  }
}

TEST(UpgradeTree, LevelDataRepeatsTheLastLevelAndNeverLeavesTheTable) {
  const auto& levels = UpgradeLevelConfigs::Levels();
  // Addresses are compared, so GetLevelData must return a reference into the table; an equal copy
  // would fail.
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
  // at() throws on a missing key, so even slots without dependencies need an empty entry.
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(deps.at(i).empty()) << i;
  EXPECT_EQ(deps.at(4), (std::vector<int>{0, 1}));
  EXPECT_EQ(deps.at(5), (std::vector<int>{2, 3}));
  EXPECT_EQ(deps.at(6), (std::vector<int>{4, 5}));
}
