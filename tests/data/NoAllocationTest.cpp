// The stat formulas that combat calls every frame must not allocate once the profile is read.
// This file counts every allocation the test program makes, with the benchmarks' counter.
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Managers/Player.h"
#include "bench/AllocationCounter.h"

using FrameFormulas = FreshProfile;

TEST_F(FrameFormulas, StatsAndTotalsDoNotAllocateOnceTheProfileIsRead) {
  Player::SetPieceLevel(PieceType::Cannon, 2);
  Player::SetAttackIncrement(1);
  std::vector<PieceData> board;
  for (const PieceData& t : PieceData::PieceList()) board.emplace_back(t);
  const EnemyData enemy(EnemyData::Enemies()[3]);
  // Warm every cache the formulas read.
  for (const PieceData& p : board) (void)p.GetAttack(-1), (void)p.GetHealth(-1);
  (void)enemy.Power();
  (void)Player::GetStageReward(0, 7, 0, false);

  const long before = g_allocations.load();
  float sink = 0;
  for (int frame = 0; frame < 100; ++frame) {
    for (PieceData& p : board) {
      p.Level = frame % 6;
      sink += p.GetAttack(-1) + p.GetHealth(-1) + p.GetShotCooldown() + p.GetAttack(frame % 4);
      sink += static_cast<float>(p.Price() + p.Value() + p.AmmoGen() + p.GoldCoinGen());
    }
    sink += enemy.TotalHealth() + enemy.TotalAttack() + enemy.Power();
    sink += static_cast<float>(Player::GetStageReward(frame, 7, frame % 8, frame % 2 == 0));
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(sink, 0);
}
