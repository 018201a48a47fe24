// The stat formulas that combat calls every frame must not allocate once the profile is read.
// This file counts every allocation the test program makes, with the benchmarks' counter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "bench/AllocationCounter.h"
#include "devtools/Invariants.h"
#include "devtools/RunRecording.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameSetup.h"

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

// The game's rule checks run after every frame of a window run: once their buffers are warm,
// checking a battle in its build phase and in its fight allocates nothing.
TEST_F(FrameFormulas, TheRuleChecksDoNotAllocateOnceWarm) {
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  StartGame(*rt);
  rt->Wait(1.5f);
  ASSERT_TRUE(rt->Click("FightButton"));
  rt->Wait(2);
  rt->Drag(engine::Vec3{-0.4f, -3.2f, 0}, engine::Vec3{-1.17f, 1.02f, 0});
  rt->Wait(1);
  Invariants rules;
  for (int phase = 0; phase < 2; ++phase) {
    SCOPED_TRACE(phase == 0 ? "build phase" : "fight");
    rules.Check(rt->GetWorld().FrameCount());  // warms the buffers
    const long before = g_allocations.load();
    for (int i = 0; i < 50; ++i) rules.Check(rt->GetWorld().FrameCount());
    EXPECT_EQ(g_allocations.load() - before, 0);
    ASSERT_FALSE(rules.Broken()) << rules.Broken()->Describe();
    if (phase == 0) {
      // A Swordman on the ship's deck, then the wave.
      ASSERT_TRUE(rt->Click("ShopButton"));
      rt->Wait(1);
      ASSERT_TRUE(rt->Click("ShopItem1"));
      rt->Wait(0.5f);
      ASSERT_TRUE(rt->Click("BuyButton"));
      rt->Wait(1);
      rt->Drag(engine::Vec3{0.15f, -3.2f, 0}, engine::Vec3{-1.17f, 1.8f, 0});
      rt->Wait(1);
      ASSERT_TRUE(rt->Click("BattleButton"));
      rt->Wait(5);
      ASSERT_EQ(GameManager::s_Instance->State, GameState::Combat);
    }
  }
}

namespace {

// Marks the allocations of the observers between two of these: the run's recording (its state
// hash and its line) and the rules it checks, on the frames it hashes.
struct HashedFrames {
  class Mark : public engine::Runtime::FrameObserver {
   public:
    Mark(HashedFrames& counts, bool first) : _counts(counts), _first(first) {}
    void AfterFrame(uint64_t frame) override {
      if ((frame + 1) % 30 != 0) return;
      if (_first) {
        _counts.start = g_allocations.load();
        g_recordSites = _counts.counting;
      } else if (_counts.counting) {
        g_recordSites = false;
        _counts.allocations += g_allocations.load() - _counts.start;
        ++_counts.frames;
      }
    }

   private:
    HashedFrames& _counts;
    bool _first;
  };

  long start = 0, allocations = 0;
  int frames = 0;
  bool counting = false;
  Mark before{*this, true}, after{*this, false};
};

}  // namespace

// A window run records itself and hashes its state every second: once its buffers are warm,
// a hashed frame's recording allocates nothing in the menu, the build phase or combat.
TEST_F(FrameFormulas, AHashedFrameOfTheRecordingAllocatesNothingOnceWarm) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("hashed-frames-" + std::to_string(getpid()));
  fs::create_directories(dir);
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  HashedFrames counts;
  rt->AddFrameObserver(&counts.before);
  RunRecording recording;
  std::string error;
  ASSERT_TRUE(recording.Start(*rt, dir.string(), (dir / "run.ffrec").string(), 7, 0, error))
      << error;
  rt->AddFrameObserver(&counts.after);
  StartGame(*rt);
  // Each scene: three seconds to warm, then six hashed frames counted.
  auto count = [&](const char* scene) {
    SCOPED_TRACE(scene);
    rt->Wait(3);
    counts.allocations = 0;
    counts.frames = 0;
    counts.counting = true;
    rt->Wait(6);
    counts.counting = false;
    EXPECT_EQ(counts.frames, 6);
    EXPECT_EQ(counts.allocations, 0);
  };
  count("the menu");
  ASSERT_EQ(rt->GetWorld().ActiveScene(), "Menu");
  ASSERT_TRUE(rt->Click("FightButton"));
  rt->Wait(2);
  rt->Drag(engine::Vec3{-0.4f, -3.2f, 0}, engine::Vec3{-1.17f, 1.02f, 0});
  ASSERT_TRUE(rt->Click("ShopButton"));
  rt->Wait(1);
  ASSERT_TRUE(rt->Click("ShopItem1"));
  rt->Wait(0.5f);
  ASSERT_TRUE(rt->Click("BuyButton"));
  rt->Wait(1);
  rt->Drag(engine::Vec3{0.15f, -3.2f, 0}, engine::Vec3{-1.17f, 1.8f, 0});
  count("the build phase");
  ASSERT_EQ(GameManager::s_Instance->State, GameState::Buy);
  ASSERT_TRUE(rt->Click("BattleButton"));
  count("combat");
  ASSERT_EQ(GameManager::s_Instance->State, GameState::Combat);
  EXPECT_TRUE(recording.EndCleanly());
  rt->RemoveFrameObserver(&counts.before);
  rt->RemoveFrameObserver(&counts.after);
  fs::remove_all(dir);
}
