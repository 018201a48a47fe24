// The game-over screen on the battle it ends: the outcome is stored whole the moment the screen
// opens and only once per stage, the presentation follows, the settings stay shut while it is
// up, and a process killed at any moment around the opening keeps all of the outcome or none.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "BattleFixture.h"
#include "UI/Gameover.h"
#include "UI/GameoverConfetti.h"
#include "UI/ReduceMotion.h"
#include "UI/SettingsPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scenes/SettingsScene.h"
#include "store/StoreTestUtil.h"

namespace {

class GameoverTest : public BattleFixture {
 protected:
  // The fleet sinks on the first wave; the screen is due 1 s later.
  void LoseFirstWave(Vector2Int at = {2, 2}) {
    Place(PieceType::basic_ship_1, at);
    HoldWave();
    Launch();
    for (CombatShip* ship : Ships()) ship->TakeDamage(1e6f, DamageType::None);
    Frames(1);
    ASSERT_TRUE(gm->StageEnded());
  }
  Gameover* Screen() { return gameover.gameover; }
};

TEST_F(GameoverTest, TheWholeOutcomeIsStoredWhenTheScreenOpensBeforeItsPresentation) {
  Player::SetStage(3);
  Player::SetGems(40);
  Player::SetGemIncrement(2);
  Build(/*newUser=*/true);  // this battle part has no popup: the tutorial stage starts at once
  ASSERT_TRUE(Player::NewUser());
  Place(PieceType::basic_ship_1, {0, 0}, 3);  // the best merge on the board
  LoseFirstWave({4, 4});
  Seconds(1.05f);
  ASSERT_TRUE(Screen()->IsOpen());
  const int reward = Player::GetStageReward(3, gm->CurrentStageData.Waves(), 0, false);
  EXPECT_EQ(Screen()->Reward(), reward);
  // Read from the store itself, before the presentation's 0.15 s have passed.
  engine::SettingsStore& store = engine::SettingsStore::Get();
  EXPECT_TRUE(store.HasKey(Player::k_newUserKey));
  EXPECT_EQ(store.GetInt(Player::k_gemsKey), 40 + reward);
  EXPECT_EQ(store.GetInt(Player::k_stageKey), 3) << "a loss keeps the stage";
  EXPECT_EQ(store.GetInt(Player::k_maxMergeKey), 3);
  EXPECT_FALSE(store.InBatch());
  EXPECT_FALSE(Screen()->_rewardQty->GetObject()->ActiveSelf()) << "the number comes later";

  // The presentation: loss art, the reward popping up with its number, no confetti.
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Screen()->_title->color.a, 1);
  EXPECT_FLOAT_EQ(Screen()->_extra1->color.a, 1);
  EXPECT_FLOAT_EQ(Screen()->_winImage->color.a, 0);
  EXPECT_NEAR(Screen()->_glow->color.a, Gameover::k_glowAlpha, 1e-4f);
  EXPECT_NEAR(Screen()->_reward->GetObject()->localScale.x, 1, 1e-4f);
  EXPECT_TRUE(Screen()->_rewardQty->GetObject()->ActiveSelf());
  EXPECT_EQ(Screen()->_rewardQty->text, std::to_string(reward));
  EXPECT_FALSE(Screen()->_confetti->IsPlaying());
  EXPECT_TRUE(Screen()->_continueButton->GetObject()->ActiveSelf());
  EXPECT_EQ(Player::Gems(), 40 + reward) << "the presentation pays nothing more";
}

// Both endings in one frame, or a second call for any reason: the first call alone counts.
TEST_F(GameoverTest, OpenActsOncePerStage) {
  struct Case {
    const char* name;
    bool first, second;
  };
  for (const Case c : {Case{"loss then win", false, true}, Case{"win then loss", true, false},
                       Case{"win twice", true, true}}) {
    SCOPED_TRACE(c.name);
    Build();
    Screen()->Open(c.first);
    Screen()->Open(c.second);
    Frames(30);
    const int reward = Player::GetStageReward(0, gm->CurrentStageData.Waves(), 0, c.first);
    EXPECT_EQ(Screen()->Won(), c.first);
    EXPECT_EQ(Player::Gems(), reward);
    EXPECT_EQ(Player::Stage(), c.first ? 1 : 0);
    TearDown();
    SetUp();
  }
}

TEST_F(GameoverTest, TheBestMergeNeverDecreasesAndAWinConfettisAndTurnsTheGlow) {
  Player::SetMaxMerge(4);
  Build();
  Place(PieceType::basic_ship_1, {2, 2}, 1);
  Screen()->Open(true);
  EXPECT_EQ(Player::MaxMerge(), 4);
  EXPECT_EQ(Player::Stage(), 1);
  Seconds(0.5f);
  EXPECT_TRUE(Screen()->_confetti->IsPlaying());
  EXPECT_FLOAT_EQ(Screen()->_winHeader->color.a, 1);
  EXPECT_FLOAT_EQ(Screen()->_title->color.a, 0);
  const float turned = Screen()->_glow->GetObject()->localRotation;
  Seconds(1);
  EXPECT_LT(Screen()->_glow->GetObject()->localRotation, turned) << "clockwise, endlessly";
}

TEST_F(GameoverTest, WithMotionOffAWinHasNoConfettiButTheRestOfItsPresentation) {
  ReduceMotion::Set(true);
  Build();
  Screen()->Open(true);
  Seconds(0.5f);
  EXPECT_FALSE(Screen()->_confetti->IsPlaying());
  EXPECT_FLOAT_EQ(Screen()->_winHeader->color.a, 1);
}

TEST_F(GameoverTest, TheSettingsStayShutFromTheStagesEndAndContinueUnpauses) {
  Build();
  scenes::SettingsSceneParts settings;
  {
    engine::BuildScope scope(*world);
    settings = scenes::BuildSettingsPanel(*world, nullptr, /*inBattle=*/true);
  }
  // In the second before the screen: the stage is over, nothing to abandon.
  LoseFirstWave();
  settings.panel->OpenGame();
  EXPECT_FALSE(settings.panel->IsOpen());
  EXPECT_FALSE(PauseStatus::IsPaused());
  Seconds(1.1f);
  ASSERT_TRUE(Screen()->IsOpen());
  EXPECT_TRUE(PauseStatus::IsPaused());
  settings.panel->OpenGame();
  engine::Input::QueueKey("escape");
  engine::Input::QueueFocusLost();
  Frames(2);
  EXPECT_FALSE(settings.panel->IsOpen());
  Seconds(0.5f);
  Screen()->OnButtonContinue();
  EXPECT_FALSE(PauseStatus::IsPaused());
  EXPECT_FALSE(Screen()->_continueButton->GetObject()->ActiveSelf());
}

// ---- A kill at any moment around the opening.

// The child plays in lockstep with the test: it reports every frame on `up` and steps the next
// one when told on `down`, so the test can kill it after any number of frames, or in the middle
// of one. A kill suite can reuse it with other endings.
class StageEndChild {
 public:
  StageEndChild() {
    if (pipe(_up) != 0 || pipe(_down) != 0) _pid = -1;
  }
  // Forks; the child runs `setUp` and then frames in lockstep until it is killed.
  template <class SetUp, class Frame>
  bool Start(SetUp setUp, Frame frame) {
    if (_pid < 0) return false;
    _pid = fork();
    if (_pid == 0) {
      close(_up[0]);
      close(_down[1]);
      setUp();
      char byte = 1;
      for (;;) {
        if (write(_up[1], &byte, 1) != 1 || read(_down[0], &byte, 1) != 1) _exit(2);
        frame();
      }
    }
    close(_up[1]);
    close(_down[0]);
    char byte = 0;
    return read(_up[0], &byte, 1) == 1;  // set up, before its first frame
  }
  // Lets the child play whole frames.
  void Frames(int n) {
    char byte = 1;
    for (int i = 0; i < n; ++i)
      if (write(_down[1], &byte, 1) != 1 || read(_up[0], &byte, 1) != 1) return;
  }
  // Starts one more frame, waits `micros` and kills the child (in that frame or after it).
  void KillDuringNextFrame(int micros) {
    char byte = 1;
    if (write(_down[1], &byte, 1) != 1) return;
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    kill(_pid, SIGKILL);
  }
  ~StageEndChild() {
    if (_pid > 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    close(_up[0]);
    close(_down[1]);
  }

 private:
  pid_t _pid = 0;
  int _up[2] = {-1, -1}, _down[2] = {-1, -1};
};

TEST_F(GameoverTest, AKillAtAnyMomentAroundTheOpeningKeepsTheWholeOutcomeOrNone) {
  // A new player on stage 2 with 25 gems loses the first wave with a level-2 ship on the board;
  // the screen is due 30 frames after the loss.
  constexpr int k_gemsBefore = 25, k_stageBefore = 2, k_dueFrame = 30;
  const int reward = Player::GetStageReward(k_stageBefore, 2, 0, false);  // the tutorial stage
  // Paint the scene's art once here, so that each child starts at once.
  Build();
  TearDown();
  SetUp();
  int whole = 0, none = 0;
  for (int frames = k_dueFrame - 3; frames <= k_dueFrame + 6; ++frames) {
    const int micros = (frames % 3) * 60;
    SCOPED_TRACE(testing::Message() << frames << " frames after the loss, +" << micros << " us");
    storetest::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
      StageEndChild child;
      ASSERT_TRUE(child.Start(
          [&] {
            engine::SettingsStore::Open(path);
            Player::ClearCache();
            Player::SetGems(k_gemsBefore);
            Player::SetStage(k_stageBefore);
            Build(/*newUser=*/true);
            Place(PieceType::basic_ship_1, {0, 0}, 2);
            LoseFirstWave({4, 4});
          },
          [&] { Frames(1); }));
      child.Frames(frames);
      child.KillDuringNextFrame(micros);
    }
    engine::SettingsStore store(path);
    const bool paid = store.GetInt(Player::k_gemsKey) != k_gemsBefore;
    const bool newUserCleared = store.HasKey(Player::k_newUserKey);
    if (paid) {
      ++whole;
      EXPECT_EQ(store.GetInt(Player::k_gemsKey), k_gemsBefore + reward);
      EXPECT_EQ(store.GetInt(Player::k_maxMergeKey), 2);
      EXPECT_TRUE(newUserCleared);
    } else {
      ++none;
      EXPECT_EQ(store.GetInt(Player::k_gemsKey), k_gemsBefore);
      EXPECT_EQ(store.GetInt(Player::k_maxMergeKey), 0);
      EXPECT_FALSE(newUserCleared) << "the flag cleared without the reward";
    }
    EXPECT_EQ(store.GetInt(Player::k_stageKey), k_stageBefore) << "a loss keeps the stage";
  }
  // Both sides of the opening were reached.
  EXPECT_GT(whole, 0);
  EXPECT_GT(none, 0);
}

}  // namespace
