// The end of a stage and the settings, played through the automation script on the real game:
// stages won and lost from a fresh and from upgraded profiles, the gems, stage and best merge
// they store compared with Player::GetStageReward; a stage abandoned through the settings, which
// stores nothing; the settings' toggles, Escape and a lost window focus, in both scenes.
#include "Game/CombatShip.h"
#include "Game/EnemyData.h"
#include "Game/ShipManager.h"
#include "Managers/EnemyManager.h"
#include "Managers/SoundManager.h"
#include "UI/SettingsPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;

namespace {

class StageEnd : public PlaythroughRun {
 protected:
  // An enemy that never attacks, standing in the wave's box, so the wave stays open.
  static void HoldTheWave() {
    ASSERT_NE(EnemyManager::s_Instance, nullptr);
    EnemyData quiet = EnemyData::Enemies().front();
    quiet.AttackCooldown = 1e6f;
    EnemyManager::s_Instance->SpawnFromBoss(quiet, {0.5f, 0.5f});
  }
  // The sea takes the whole fleet at once: every ship of the launched wave sinks.
  static void SinkTheFleet() {
    ASSERT_NE(ShipManager::s_Instance, nullptr);
    for (CombatShip* ship : ShipManager::s_Instance->Ships)
      ship->TakeDamage(1e6f, DamageType::None);
  }

  // The free ship on the board with a Swordman on its deck.
  void Crew() {
    json d = Dump();
    Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));  // deck places (2,4) and (3,4)
    ASSERT_TRUE(Buy("Swordman"));
    Play(DragLine(Strip(Dump(), "Swordman"), Cell(Dump(), 2, 4)));
  }
  // A second ship bought and merged into the board's: a level-1 piece.
  void MergeShips() {
    ASSERT_TRUE(Buy("basic_ship_1"));
    json d = Dump();
    Play(DragLine(Strip(d, "basic_ship_1", 0), Cell(d, 2, 3)));
    ASSERT_FALSE(OnBoard(Dump(), "basic_ship_1", 1).is_null()) << "the two merged";
  }

  // Fights wave after wave until the game-over screen opens; the fleet sinks on `lossWave`
  // (-1: never) and wins every other wave's formation once it has arrived; before the second wave,
  // with `merge`, two ships merge. Returns the wave index the stage ended on.
  int PlayToTheEnd(int lossWave, bool merge) {
    for (int step = 0; step < 200; ++step) {
      json d = Dump();
      if (d["gameOver"]["open"] == true) return d["battle"]["Wave"].get<int>();
      if (d["battle"]["State"] == "Buy" && Shown(d, "BattleButton")) {
        const int wave = d["battle"]["Wave"].get<int>();
        if (merge && wave == 1) MergeShips();
        if (wave == lossWave) HoldTheWave();
        Play("click BattleButton\nwait 1.2");  // the fleet has arrived
        if (wave == lossWave)
          SinkTheFleet();
        else
          DefeatWave();  // the fleet wins this wave's fight
      }
      Play("wait 0.5");
    }
    ADD_FAILURE() << "the stage did not end";
    return -1;
  }
};

// What a profile holds before the stage, and how the stage ends.
struct Ending {
  const char* name;
  int stage;
  int gems, gemIncrement, maxMerge;  // stored before the battle
  int lossWave;                      // the wave the fleet sinks on; -1 for a win
  bool merge;                        // two Swordmen merged on the board: a level-1 piece
};

TEST_F(StageEnd, AWonOrLostStagePaysGetStageRewardAndStoresStageAndBestMerge) {
  const Ending endings[] = {
      {"a first stage won, a merge made", 0, 0, 0, 0, -1, true},
      {"a first stage lost on its third wave", 0, 0, 0, 0, 2, false},
      {"an upgraded profile wins", 3, 50, 2, 2, -1, false},
      {"an upgraded profile loses on its third wave after a merge", 6, 120, 3, 1, 2, true},
      {"an upgraded profile loses on its first wave", 6, 120, 3, 1, 0, false},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    beforeLoading = [e] {
      Player::SetGems(e.gems);
      Player::SetGemIncrement(e.gemIncrement);
      Player::SetMaxMerge(e.maxMerge);
    };
    Start(Profile::Returning, e.stage);
    ASSERT_EQ(Dump()["scene"], "Game");
    Crew();
    const int waves = Dump()["battle"]["Waves"].get<int>();
    const int endWave = PlayToTheEnd(e.lossWave, e.merge);
    const bool win = e.lossWave < 0;
    EXPECT_EQ(endWave, win ? waves - 1 : e.lossWave);
    Play("wait 1");
    json d = Dump();
    const int reward = Player::GetStageReward(e.stage, waves, endWave, win);
    EXPECT_EQ(d["gameOver"]["win"], win);
    EXPECT_EQ(d["gameOver"]["reward"], reward);
    EXPECT_EQ(d["paused"], true);
    EXPECT_EQ(d["profile"]["Player_Gems"], e.gems + reward);
    EXPECT_EQ(d["profile"]["Player_Stage"], win ? e.stage + 1 : e.stage);
    EXPECT_EQ(d["profile"]["MaxMerge"], std::max(e.maxMerge, e.merge ? 1 : 0));
    EXPECT_EQ(d["profile"]["NEWUSER"], false);
    EXPECT_FALSE(SoundManager::s_Instance->MusicSource->IsPlaying()) << "the screen stops it";

    // Continue: the menu, unpaused, the music back, and nothing more paid.
    Play("click ContinueButton\nwait 1");
    d = Dump();
    EXPECT_EQ(d["scene"], "Menu");
    EXPECT_EQ(d["paused"], false);
    EXPECT_TRUE(SoundManager::s_Instance->MusicSource->IsPlaying());
    EXPECT_EQ(d["profile"]["Player_Gems"], e.gems + reward);
    TearDown();
  }
}

// A new player's very first battle lost: the tutorial is over for good, the loss paid, the stage
// kept; the next fight is an ordinary battle.
TEST_F(StageEnd, ANewPlayerWhoLosesTheFirstBattleIsNoLongerNew) {
  Start(Profile::New);
  Play("click OnboardingClose\nwait 2");
  auto followHand = [this] {
    const json hand = Dump()["tutorial"]["hand"];
    ASSERT_EQ(hand["mode"], "swipe");
    Play(DragLine(At(hand["from"]), At(hand["to"]), 0.5f) + "\nwait 0.9");
  };
  followHand();
  Play("click ShopButton\nwait 1\nclick ShopItem0\nwait 1\nclick BuyButton\nwait 1.5");
  followHand();
  HoldTheWave();
  Play("click BattleButton\nwait 1.2");
  SinkTheFleet();
  Play("wait 1.5");
  json d = Dump();
  ASSERT_EQ(d["gameOver"]["open"], true);
  const int reward = Player::GetStageReward(0, 2, 0, false);  // the tutorial stage's two waves
  EXPECT_EQ(d["gameOver"]["win"], false);
  EXPECT_EQ(d["gameOver"]["reward"], reward);
  EXPECT_EQ(d["profile"]["Player_Gems"], reward);
  EXPECT_EQ(d["profile"]["Player_Stage"], 0);
  EXPECT_EQ(d["profile"]["NEWUSER"], false);
  Play("click ContinueButton\nwait 1.5\nclick FightButton\nwait 2");
  d = Dump();
  EXPECT_EQ(d["scene"], "Game");
  EXPECT_EQ(d["tutorial"]["popup"], false) << "no tutorial again";
  EXPECT_EQ(d["battle"]["Coins"], 10) << "a returning player's coins";
}

TEST_F(StageEnd, AbandoningAStageThroughTheSettingsStoresNothing) {
  beforeLoading = [] {
    Player::SetGems(30);
    Player::SetMaxMerge(1);
  };
  Start(Profile::Returning, 2);
  const json before = Dump()["profile"];
  Crew();
  FightWave();
  Play("wait 0.4");
  ASSERT_EQ(Dump()["battle"]["Wave"], 1);
  MergeShips();  // a better merge than the stored one, never recorded
  Play("click SettingsButton\nwait 0.3");
  json d = Dump();
  EXPECT_EQ(d["settings"]["open"], true);
  EXPECT_EQ(d["paused"], true);
  EXPECT_TRUE(Shown(d, "SettingsExit"));
  EXPECT_TRUE(Shown(d, "SettingsReturn"));
  EXPECT_FALSE(Shown(d, "SettingsClose"));
  Play("click SettingsExit\nwait 1");
  d = Dump();
  EXPECT_EQ(d["scene"], "Menu");
  EXPECT_EQ(d["paused"], false);
  EXPECT_EQ(d["gameOver"]["open"], false);
  EXPECT_EQ(d["profile"], before);
}

TEST_F(StageEnd, TheBattleSettingsOpenByGearEscapeOrLostFocusAndHoldTheFight) {
  Start(Profile::Returning);
  json d = Dump();
  EXPECT_EQ(d["settings"], json({{"open", false},
                                 {"music", true},
                                 {"sound", true},
                                 {"vibration", true},
                                 {"reduceMotion", false}}))
      << "a fresh install has everything on";
  Crew();
  HoldTheWave();
  Play("click BattleButton\nwait 1.2");
  ASSERT_EQ(Dump()["battle"]["State"], "Combat");

  // Escape opens and pauses; a second Escape closes and the fight goes on.
  Play("key escape\nwait 0.2");
  d = Dump();
  EXPECT_EQ(d["settings"]["open"], true);
  EXPECT_EQ(d["paused"], true);
  Play("key escape\nwait 0.2");
  d = Dump();
  EXPECT_EQ(d["settings"]["open"], false);
  EXPECT_EQ(d["paused"], false);

  // The window loses the focus mid-fight: the panel opens and nothing moves until Return.
  ASSERT_EQ(Dump()["battle"]["State"], "Combat");
  engine::Input::QueueFocusLost();
  Play("wait 0.1");
  d = Dump();
  EXPECT_EQ(d["settings"]["open"], true);
  EXPECT_EQ(d["paused"], true);
  const json enemies = d["enemies"], ships = d["ships"];
  Play("wait 3");
  d = Dump();
  EXPECT_EQ(d["enemies"], enemies) << "the enemies wait";
  EXPECT_EQ(d["ships"], ships) << "the fleet waits";
  EXPECT_EQ(d["battle"]["State"], "Combat");

  // The toggles: each switches its own setting and back, and vibration is stored.
  Play("click SoundToggle\nclick MusicToggle\nclick VibrationToggle\nwait 0.1");
  d = Dump();
  EXPECT_EQ(d["settings"], json({{"open", true},
                                 {"music", false},
                                 {"sound", false},
                                 {"vibration", false},
                                 {"reduceMotion", false}}));
  EXPECT_EQ(engine::SettingsStore::Get().GetInt(SettingsPanel::k_VibrationKey, -1), 0);
  Play("click SoundToggle\nwait 0.1");
  EXPECT_EQ(Dump()["settings"]["sound"], true) << "the second press restores the sound";
  Play("click SettingsReturn\nwait 0.2");
  d = Dump();
  EXPECT_EQ(d["settings"]["open"], false);
  EXPECT_EQ(d["paused"], false);
  EXPECT_EQ(d["scene"], "Game");

  // The switches outlive the game.
  Restart();
  d = Dump();
  EXPECT_EQ(d["settings"]["music"], false);
  EXPECT_EQ(d["settings"]["sound"], true);
  EXPECT_EQ(d["settings"]["vibration"], false);
}

TEST_F(StageEnd, TheMenuSettingsOfferTheTogglesAndAClose) {
  Start(Profile::Menu);
  Play("wait 1.5\nclick SettingsButton\nwait 0.3");
  json d = Dump();
  EXPECT_EQ(d["settings"]["open"], true);
  EXPECT_EQ(d["paused"], true);
  EXPECT_TRUE(Shown(d, "SettingsClose"));
  EXPECT_TRUE(Shown(d, "VibrationToggle"));
  EXPECT_FALSE(Shown(d, "SettingsExit"));
  EXPECT_FALSE(Shown(d, "SettingsReturn"));
  Play("click VibrationToggle\nwait 0.1\nclick SettingsClose\nwait 0.3");
  d = Dump();
  EXPECT_EQ(d["settings"]["open"], false);
  EXPECT_EQ(d["settings"]["vibration"], false);
  EXPECT_EQ(d["paused"], false);
  // Escape opens it in the menu too; losing the focus there opens nothing.
  engine::Input::QueueFocusLost();
  Play("wait 0.2");
  EXPECT_EQ(Dump()["settings"]["open"], false);
  Play("key escape\nwait 0.2");
  EXPECT_EQ(Dump()["settings"]["open"], true);
  EXPECT_TRUE(Shown(Dump(), "SettingsClose"));
}

}  // namespace
