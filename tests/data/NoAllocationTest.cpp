// The stat formulas that combat calls every frame must not allocate once the profile is read.
// This file counts every allocation the test program makes, with the benchmarks' counter.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Util/DevMode.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchFleet.h"
#include "devtools/Invariants.h"
#include "devtools/RunRecording.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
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

namespace {

// Every frame drawn as a window draws it: the world steps, the renderer builds and submits the
// frame (SDL's software renderer, off-screen, as headless screenshots draw), the driver presents
// it. A frame's count runs from
// its start to the next one's, the present's own allocations left out (the driver's); observed
// first, so the recording's work of the frame (its rule checks, its state hash) is in it.
class DrawnFrames : public engine::Runtime::FrameObserver {
 public:
  DrawnFrames(engine::Runtime& rt, SDL_Renderer* sdl) : _rt(rt), _sdl(sdl), _renderer(sdl) {}

  void BeforeInput(uint64_t frame) override {
    const long now = g_allocations.load();
    if (_open && counting) {
      const long n = now - _start - _present;
      (_hashed ? hashed : plain) += n;
      ++frames;
      allocating += n > 0;
      if (n > worst) worst = n;
    }
    _open = true;
    _start = now;
    _present = 0;
    _hashed = (frame + 1) % 30 == 0;
    g_recordSites = counting;  // FF_ALLOC_SITES=N: the stacks of the first N counted
  }
  void AfterFrame(uint64_t) override {
    _renderer.Draw(_rt.GetWorld());
    g_recordSites = false;
    const long before = g_allocations.load();
    SDL_RenderPresent(_sdl);
    _present = g_allocations.load() - before;
    g_recordSites = counting;
    if (const EnemyManager* em = EnemyManager::s_Instance; em && counting) {
      const size_t alive = em->Enemies.size();
      if (alive < _alive) kills += int(_alive - alive);
      _alive = alive;
    }
  }
  void Start() {
    plain = hashed = frames = allocating = worst = 0;
    kills = 0;
    _alive = EnemyManager::s_Instance ? EnemyManager::s_Instance->Enemies.size() : 0;
    counting = true;
    _open = false;  // from the next frame's start
  }
  void Stop() { counting = g_recordSites = false; }

  bool counting = false;
  long plain = 0, hashed = 0;  // allocations of the counted frames, the hashed ones apart
  long frames = 0, allocating = 0, worst = 0;
  int kills = 0;  // enemies gone while counting

 private:
  engine::Runtime& _rt;
  SDL_Renderer* _sdl;
  engine::Renderer _renderer;
  bool _open = false, _hashed = false;
  long _start = 0, _present = 0;
  size_t _alive = 0;
};

}  // namespace

// A window's frame in the menu, the build phase and combat (enemies sinking, damage numbers and
// counters changing every frame) allocates nothing once its scene is warm: the world's step, the
// recording with its rule checks and state hash, the drawing and its text.
TEST_F(FrameFormulas, ADrawnFrameAllocatesNothingOnceItsSceneIsWarm) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("drawn-frames-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // SDL's draws queued until the present, as the window has them (a renderer named by a hint,
  // as the suites name the software one, would otherwise run each at once).
  const char* batching = SDL_GetHint(SDL_HINT_RENDER_BATCHING);
  const std::string wasBatching = batching ? batching : "";
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  engine::OffscreenTarget target;
  std::string error;
  ASSERT_TRUE(target.Open(540, 960, error)) << error;
  rt.reset();
  rt = scenes::MakeGameRuntime({.seed = 7});
  // A returning player at stage 10, whose fleet the development key sets on the board.
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  Player::SetStage(9);
  Player::SetStageRewardCollected(9);
  DevMode::SetEnabled(true);
  DrawnFrames frames(*rt, target.SdlRenderer());
  rt->AddFrameObserver(&frames);
  RunRecording recording;
  ASSERT_TRUE(recording.Start(*rt, dir.string(), (dir / "run.ffrec").string(), 7, 0, error))
      << error;
  StartGame(*rt);
  auto expectNone = [&](const char* scene) {
    frames.Stop();
    SCOPED_TRACE(scene);
    EXPECT_EQ(frames.plain, 0) << frames.allocating << " of " << frames.frames
                               << " frames allocate, at most " << frames.worst;
    EXPECT_EQ(frames.hashed, 0) << "in the hashed frames";
  };
  auto count = [&](const char* scene, float warm, float seconds) {
    rt->Wait(warm);
    frames.Start();
    rt->Wait(seconds);
    expectNone(scene);
    EXPECT_GE(frames.frames, long(seconds * 30) - 1);
  };
  const auto state = [] { return GameManager::s_Instance->State; };
  auto waitWhile = [&](auto still) {
    for (int i = 0; i < 120 && still(); ++i) rt->Wait(0.5f);
  };

  count("the menu", 3, 4);
  ASSERT_EQ(rt->GetWorld().ActiveScene(), "Menu");
  ASSERT_TRUE(rt->Click("FightButton"));
  rt->Wait(1);
  ASSERT_TRUE(PlaceBenchFleet(rt->GetWorld(), 2));
  // The shop opened and closed, as a player looks in before the fight.
  ASSERT_TRUE(rt->Click("ShopButton"));
  rt->Wait(1);
  ASSERT_TRUE(rt->Click("CloseShopButton"));
  count("the build phase", 2, 4);
  ASSERT_EQ(state(), GameState::Buy);
  // The first waves warm the fight; the next build phase and the wave after are counted.
  for (int wave = 0; wave < 1; ++wave) {
    ASSERT_TRUE(rt->Click("BattleButton"));
    rt->Wait(0.5f);
    ASSERT_EQ(state(), GameState::Combat);
    waitWhile([&] { return state() != GameState::Buy; });
    ASSERT_EQ(GameManager::s_Instance->Wave, wave + 1);
    rt->Wait(2);  // the strip and its buttons back
  }
  count("the next build phase", 0, 3);
  ASSERT_TRUE(rt->Click("BattleButton"));
  rt->Wait(1.5f);
  ASSERT_EQ(state(), GameState::Combat);
  frames.Start();
  waitWhile([&] { return state() == GameState::Combat; });
  expectNone("combat");
  EXPECT_GE(frames.frames, 150);
  EXPECT_GT(frames.kills, 0);
  EXPECT_TRUE(recording.EndCleanly());
  rt->RemoveFrameObserver(&frames);
  if (wasBatching.empty())
    SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
  else
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, wasBatching.c_str());
  fs::remove_all(dir);
}
