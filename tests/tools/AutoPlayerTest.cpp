// The automated player on the real game: it plays through the pointer alone, from the menu into
// the battle, through every wave to the game-over screen, back into the menu where it spends
// the gems, and into the next battle; the profile and the dump tell what it achieved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Managers/Player.h"
#include "Tools/AutoPlayer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

namespace {

using json = nlohmann::json;

// A returning player (both tutorials seen) at `stage` with nothing else stored, on the loading
// scene.
std::unique_ptr<engine::Runtime> Boot(int stage, uint64_t seed) {
  auto rt = scenes::MakeGameRuntime({.seed = seed});
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  Player::SetStage(stage);
  Player::SetStageRewardCollected(stage);
  rt->GetWorld().LoadSceneNow(k_LoadingScene);
  return rt;
}

TEST(AutoPlayer, WinsTheFirstStageSpendsItsGemsAndGoesOnToTheNext) {
  auto rt = Boot(0, 1);
  tools::AutoPlayer player(*rt, 1);
  ASSERT_TRUE(player.EnterBattle());
  const tools::StageRecord r = player.PlayStage();
  EXPECT_FALSE(r.stuck);
  EXPECT_TRUE(r.win) << "cleared " << r.wavesCleared << " of " << r.waves;
  EXPECT_EQ(r.waves, 7);
  EXPECT_EQ(r.launches, r.wavesCleared);
  EXPECT_EQ(r.gemsEarned, Player::GetStageReward(0, 7, 6, true));
  // Every payout between the waves: the 10 starting coins and 10 per cleared wave but the last.
  EXPECT_EQ(r.coinsEarned, 10 + 10 * 6);
  int crew = r.fielded[size_t(PieceType::Swordman)] + r.fielded[size_t(PieceType::Bomber)];
  EXPECT_GE(crew, r.launches) << "every wave went out with crew on deck";

  json d = rt->Dump();
  EXPECT_EQ(d["gameOver"]["open"], true);
  EXPECT_EQ(d["profile"]["Player_Stage"], 1);
  EXPECT_EQ(d["profile"]["Player_Gems"], r.gemsEarned);

  // The menu: the 12 gems buy the first collection level of a kind (the cheapest purchase;
  // every tree slot costs 20).
  ASSERT_TRUE(player.Continue());
  const tools::MenuRecord m = player.SpendGems();
  EXPECT_EQ(m.gemsSpent, 12);
  EXPECT_EQ(m.cardLevels, 1);
  EXPECT_EQ(m.treeSlots, 0);
  d = rt->Dump();
  EXPECT_EQ(d["profile"]["Player_Gems"], r.gemsEarned - 12);
  EXPECT_EQ(d["profile"]["Player_basic_ship_1Level"], 1) << "the first card, on equal prices";
  EXPECT_EQ(d["menu"]["page"], "Game");

  // And on into the second stage's battle.
  ASSERT_TRUE(player.EnterBattle());
  d = rt->Dump();
  EXPECT_EQ(d["scene"], "Game");
  EXPECT_EQ(d["battle"]["Wave"], 0);
}

TEST(AutoPlayer, TheSameSeedsPlayTheSameStage) {
  auto play = [](uint64_t seed) {
    auto rt = Boot(2, seed);
    tools::AutoPlayer player(*rt, seed);
    EXPECT_TRUE(player.EnterBattle());
    const tools::StageRecord r = player.PlayStage();
    return json{{"win", r.win}, {"cleared", r.wavesCleared}, {"coins", r.coinsEarned},
                {"gems", r.gemsEarned}, {"fielded", r.fielded}, {"seconds", r.gameSeconds},
                {"frame", rt->Dump()["frame"]}};
  };
  const json first = play(5);
  EXPECT_EQ(play(5), first);
}

}  // namespace
