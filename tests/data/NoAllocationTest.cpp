// The stat formulas that combat calls every frame must not allocate once the profile is read.
// This file counts every allocation the test program makes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Managers/Player.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that the replaced operator new above allocates with malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
