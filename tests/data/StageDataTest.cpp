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

TEST_F(StageTables, StageRowsAndTheBossEveryFifthStage) {
  const int counts[5][3] = {{2, 3, 2}, {2, 2, 3}, {2, 1, 4}, {2, 3, 2}, {2, 1, 4}};
  const auto& stages = StageData::Stages();
  ASSERT_EQ(stages.size(), 5u);
  for (size_t i = 0; i < stages.size(); ++i) {
    EXPECT_EQ(stages[i].GridSize, Vector2Int(8, 8));
    EXPECT_EQ(stages[i].DayTime, DayTime::morning);
    EXPECT_EQ(stages[i].EasyWaves, counts[i][0]);
    EXPECT_EQ(stages[i].MediumWaves, counts[i][1]);
    EXPECT_EQ(stages[i].HardWaves, counts[i][2]);
  }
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

TEST_F(StageTables, FormationPools) {
  const auto& easy = StageData::EasyLayouts();
  const auto& medium = StageData::MediumLayouts();
  const auto& hard = StageData::HardLayouts();
  const auto& boss = StageData::BossLayouts();
  ASSERT_EQ(easy.size(), 4u);
  ASSERT_EQ(medium.size(), 7u);
  ASSERT_EQ(hard.size(), 6u);
  ASSERT_EQ(boss.size(), 1u);

  auto sizes = [](const std::vector<WaveLayout>& pool) {
    std::vector<size_t> out;
    for (const WaveLayout& l : pool) out.push_back(l.Elements.size());
    return out;
  };
  EXPECT_EQ(sizes(easy), (std::vector<size_t>{2, 2, 2, 2}));
  EXPECT_EQ(sizes(medium), (std::vector<size_t>{3, 4, 4, 5, 3, 6, 4}));
  EXPECT_EQ(sizes(hard), (std::vector<size_t>{5, 7, 5, 5, 5, 6}));

  // Thirds and sevenths are exact float quotients; elements keep their order.
  EXPECT_EQ(easy[1].Elements[0].Pos, engine::Vec2(0, 1.0f / 3.0f));
  EXPECT_EQ(easy[1].Elements[1].Pos, engine::Vec2(0, 2.0f / 3.0f));
  EXPECT_EQ(medium[0].Elements[1].Pos, engine::Vec2(2.0f / 3.0f, 0.25f));
  EXPECT_EQ(medium[0].Elements[1].Type, EnemyArchetype::Special);
  EXPECT_EQ(medium[5].Elements[4].Pos, engine::Vec2(0.5f, 2.0f / 7.0f));
  EXPECT_EQ(medium[5].Elements[5].Pos, engine::Vec2(0.5f, 5.0f / 7.0f));
  EXPECT_EQ(medium[6].Elements[3].Type, EnemyArchetype::Special);
  EXPECT_EQ(hard[2].Elements[0].Type, EnemyArchetype::Special);
  EXPECT_EQ(hard[4].Elements[4].Pos, engine::Vec2(0, 0.8f));
  EXPECT_EQ(hard[4].Elements[4].Type, EnemyArchetype::Special);
  // Hard formation 1 stands a Base and a Special on the same spot.
  EXPECT_EQ(hard[1].Elements[1].Pos, hard[1].Elements[5].Pos);
  EXPECT_EQ(hard[1].Elements[1].Type, EnemyArchetype::Base);
  EXPECT_EQ(hard[1].Elements[5].Type, EnemyArchetype::Special);
  EXPECT_EQ(boss[0].Elements[0].Pos, engine::Vec2(0.8f, 3.0f / 7.0f));
  EXPECT_EQ(boss[0].Elements[0].Type, EnemyArchetype::Boss);

  // Only the boss pool holds a boss, and every position lies in the spawn area.
  for (const auto* pool : {&easy, &medium, &hard, &boss}) {
    for (const WaveLayout& l : *pool) {
      for (const WaveElement& e : l.Elements) {
        EXPECT_EQ(e.Type == EnemyArchetype::Boss, pool == &boss);
        EXPECT_TRUE(e.Pos.x >= 0 && e.Pos.x <= 1 && e.Pos.y >= 0 && e.Pos.y <= 1);
      }
    }
  }
  for (const WaveLayout& l : easy) {
    for (const WaveElement& e : l.Elements) EXPECT_EQ(e.Type, EnemyArchetype::Base);
  }
}
