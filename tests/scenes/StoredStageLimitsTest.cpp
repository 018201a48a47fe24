// A stored stage at the very end of the int range (a hand-edited or damaged profile): the menu
// and the battle still run, on the numbers the game would show for it. (Built with
// -fsanitize=undefined, this is where the stage arithmetic used to overflow.)
#include <climits>

#include "Game/StageData.h"
#include "PlaythroughRun.h"

namespace playthrough {
namespace {

class StoredStageLimits : public PlaythroughRun {};

TEST_F(StoredStageLimits, TheMenuAndTheBattleRunWithTheLastStagesOfTheIntRange) {
  struct Case {
    int stage;
    bool boss;  // every fifth stage (the 5th, 10th, ...: index 4, 9, ...) ends in a boss wave
  };
  const StageData& row = StageData::Stages().front();
  const int plainWaves = row.EasyWaves + row.MediumWaves + row.HardWaves;
  for (Case c :
       {Case{INT_MAX, false}, Case{INT_MAX - 3, true}, Case{INT_MAX - 4, false}, Case{-1, true}}) {
    SCOPED_TRACE(c.stage);
    // The menu: it shows the stage, and its fight button takes the player into the battle.
    Start(Profile::Returning, 0);
    Player::SetStage(c.stage);
    world->LoadSceneNow("Menu");
    Play("wait 1.5");
    json d = Dump();
    ASSERT_EQ(d["scene"], "Menu");
    EXPECT_EQ(d["menu"]["stage"], c.stage);
    EXPECT_EQ(d["menu"]["stageText"],
              "Stage " + std::to_string(static_cast<long long>(c.stage) + 1));
    Play("click FightButton\nwait 2");
    d = Dump();
    ASSERT_EQ(d["scene"], "Game");
    EXPECT_EQ(d["battle"]["Waves"], plainWaves + (c.boss ? 1 : 0));
    FightWave();  // the first wave and its payout
    d = Dump();
    EXPECT_EQ(d["scene"], "Game");
    EXPECT_GE(Coins(d), 0);
    TearDown();
  }
}

}  // namespace
}  // namespace playthrough
