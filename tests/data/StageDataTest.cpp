#include <gtest/gtest.h>

#include <vector>

#include "FreshProfile.h"
#include "Game/StageData.h"
#include "Managers/Player.h"

namespace {

using StageTables = FreshProfile;

// Which pool each wave of a stage draws from: 'E', 'M', 'H', 'X' (boss) or '-' (none).
std::string PoolsOf(const StageData& stage, int waves, int bossWave) {
  std::string out;
  for (int w = 0; w < waves; ++w) {
    const std::vector<WaveLayout>* pool = stage.PoolForWave(w, w == bossWave);
    out += pool == &StageData::EasyLayouts()     ? 'E'
           : pool == &StageData::MediumLayouts() ? 'M'
           : pool == &StageData::HardLayouts()   ? 'H'
           : pool == &StageData::BossLayouts()   ? 'X'
                                                 : '-';
  }
  return out;
}

}  // namespace

// The rows and formations themselves are held field by field by the catalogue file
// (DataDumpTest); here are the rules the battle and the spawner rely on.
TEST_F(StageTables, TheBossEveryFifthStage) {
  const auto& stages = StageData::Stages();
  ASSERT_FALSE(stages.empty());
  for (int stage = 0; stage <= 15; ++stage) {
    Player::SetStage(stage);
    const bool boss = stage == 4 || stage == 9 || stage == 14;
    EXPECT_EQ(stages[0].Boss(), boss) << stage;
    EXPECT_EQ(stages[0].Waves(), boss ? 8 : 7) << stage;
  }
  // The tutorial stage: the parameterless row.
  const StageData tutorial;
  EXPECT_EQ(tutorial.GridSize, Vector2Int(8, 8));
  EXPECT_EQ(tutorial.Waves(), 0);
}

TEST_F(StageTables, WavesDrawFromTheirPoolsInTurn) {
  Player::SetStage(0);
  const StageData& first = StageData::Stages()[0];
  EXPECT_EQ(PoolsOf(first, 9, -1), "EEMMMHH--");
  EXPECT_EQ(PoolsOf(StageData::Stages()[2], 8, -1), "EEMHHHH-");

  // A boss stage: waves 0-6 as on any stage, wave 7 the boss.
  Player::SetStage(4);
  EXPECT_EQ(PoolsOf(first, first.Waves(), first.Waves() - 1), "EEMMMHHX");

  // Only the counts above 0 take part: two easy waves and nothing else.
  StageData tutorial;
  tutorial.EasyWaves = 2;
  EXPECT_EQ(PoolsOf(tutorial, 4, -1), "EE--");
  StageData hardOnly;
  hardOnly.HardWaves = 2;
  EXPECT_EQ(PoolsOf(hardOnly, 3, -1), "HH-");
}

TEST_F(StageTables, EveryPoolHasFormationsWithinTheSpawnAreaAndOnlyTheBossPoolABoss) {
  const auto& easy = StageData::EasyLayouts();
  const auto& boss = StageData::BossLayouts();
  for (const auto* pool : {&easy, &StageData::MediumLayouts(), &StageData::HardLayouts(), &boss}) {
    ASSERT_FALSE(pool->empty());
    for (const WaveLayout& l : *pool) {
      EXPECT_FALSE(l.Elements.empty());
      for (const WaveElement& e : l.Elements) {
        EXPECT_EQ(e.Type == EnemyArchetype::Boss, pool == &boss);
        EXPECT_TRUE(e.Pos.x >= 0 && e.Pos.x <= 1 && e.Pos.y >= 0 && e.Pos.y <= 1);
      }
    }
  }
  // The first waves meet only the plainest enemies.
  for (const WaveLayout& l : easy) {
    for (const WaveElement& e : l.Elements) EXPECT_EQ(e.Type, EnemyArchetype::Base);
  }
}
