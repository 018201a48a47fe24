// The automated player on the real game: it plays through the pointer alone, from the menu into
// the battle, through every wave to the game-over screen, back into the menu where it spends
// the gems, and into the next battle; the profile and the dump tell what it achieved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Managers/Player.h"
#include "devtools/AutoPlayer.h"
#include "devtools/SpendingRule.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

namespace {

using json = nlohmann::json;

// A returning player (both tutorials seen) at `stage` with nothing else stored, on the loading
// scene. Nothing is drawn, so the sprites are left unpainted (their sizes are all the game
// reads).
std::unique_ptr<engine::Runtime> Boot(int stage, uint64_t seed) {
  auto rt = scenes::MakeGameRuntime({.seed = seed, .paintSprites = false});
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

// A brand-new player: the intro popup, the first battle's guided steps (the hand's swipes and
// taps), its two waves, then the menu tutorial, which the rule's first purchase (the first
// ship's level) walks through to the fight button.
TEST(AutoPlayer, PlaysANewPlayersGuidedBattleAndTheMenuTutorial) {
  auto rt = scenes::MakeGameRuntime({.seed = 2, .paintSprites = false});
  rt->GetWorld().LoadSceneNow(k_LoadingScene);
  tools::AutoPlayer player(*rt, 2);
  ASSERT_TRUE(player.EnterBattle());
  const tools::StageRecord r = player.PlayStage();
  EXPECT_TRUE(r.win) << "cleared " << r.wavesCleared << " of " << r.waves;
  EXPECT_EQ(r.waves, 2) << "the tutorial stage";
  EXPECT_EQ(r.coinsEarned, 3 + 10) << "a new player's 3 coins and one payout";
  // Both waves launched by the hand's last tap, the second with the Swordmen it merged.
  EXPECT_EQ(r.launches, 2);
  EXPECT_EQ(r.maxLevel, 1) << "the hand's second purchase merged onto the first Swordman";
  json d = rt->Dump();
  EXPECT_FALSE(Player::NewUser()) << "no longer new";
  EXPECT_EQ(d["profile"]["Player_Stage"], 1);

  ASSERT_TRUE(player.Continue());
  // The stage's new pieces come first; the tutorial waits for the chest to close.
  EXPECT_TRUE(rt->Dump()["reward"]["open"]);
  EXPECT_TRUE(rt->Dump()["menu"]["tutorialStep"].is_null());
  const tools::MenuRecord m = player.SpendGems();
  EXPECT_EQ(m.cardLevels, 1);
  d = rt->Dump();
  EXPECT_FALSE(Player::NewUserMenu()) << "the menu tutorial ran to its end";
  EXPECT_EQ(d["profile"]["Player_basic_ship_1Level"], 1);
  ASSERT_TRUE(player.EnterBattle());
  EXPECT_EQ(rt->Dump()["battle"]["Waves"], 7);
}

TEST(AutoPlayer, TheSameSeedsPlayTheSameStage) {
  auto play = [](uint64_t seed) {
    auto rt = Boot(2, seed);
    tools::AutoPlayer player(*rt, seed);
    EXPECT_TRUE(player.EnterBattle());
    const tools::StageRecord r = player.PlayStage();
    return json{{"win", r.win},
                {"cleared", r.wavesCleared},
                {"coins", r.coinsEarned},
                {"gems", r.gemsEarned},
                {"fielded", r.fielded},
                {"seconds", r.gameSeconds},
                {"frame", rt->Dump()["frame"]}};
  };
  const json first = play(5);
  EXPECT_EQ(play(5), first);
}

// The menu's buttons and the rule on the profile agree: the gems a player holds, spent by the
// automated player through the collection (scrolled to its crew and weapon cards), the tree and
// the reward chest, leave the same profile as the rule applied directly.
TEST(AutoPlayer, SpendsGemsInTheMenuExactlyAsTheRuleSays) {
  struct Case {
    int stage, gems;
  };
  for (const Case c : {Case{4, 600}, Case{11, 900}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", " << c.gems << " gems");
    json byRule;
    int purchases = 0;
    {
      auto rt = Boot(c.stage, 1);
      Player::SetGems(c.gems);
      purchases = tools::SpendAll();
      byRule = rt->Dump()["profile"];
    }
    auto rt = Boot(c.stage, 1);
    Player::SetGems(c.gems);
    tools::AutoPlayer player(*rt, 1);
    rt->Wait(2);
    ASSERT_EQ(rt->Dump()["scene"], "Menu");
    const tools::MenuRecord m = player.SpendGems();
    EXPECT_EQ(m.treeSlots + m.cardLevels, purchases);
    EXPECT_GT(m.treeSlots, 0);
    EXPECT_GT(m.cardLevels, 0);
    EXPECT_EQ(m.gemsSpent, c.gems - byRule["Player_Gems"].get<int>());
    json byMenu = rt->Dump()["profile"];
    EXPECT_EQ(byMenu, byRule);
    EXPECT_FALSE(tools::NextPurchase().has_value()) << "nothing affordable is left";
  }
}

// A played profile at stage 2: stage 0's 12 gems bought the first ship card (every tree slot
// costs 20); stage 1's 15 bought the next 12-gem card in the collection's order, the second
// ship's (ships come before crew), leaving 3.
TEST(AutoPlayer, APlayedProfileSpentEachWinsGemsByTheRule) {
  auto rt = scenes::MakeGameRuntime({.seed = 1, .paintSprites = false});
  tools::PlayedProfile(2);
  EXPECT_EQ(Player::Stage(), 2);
  EXPECT_EQ(Player::Gems(), 12 + 15 - 12 - 12);
  EXPECT_EQ(Player::GetPieceLevel(PieceType::basic_ship_1), 1);
  EXPECT_EQ(Player::GetPieceLevel(PieceType::basic_ship_2), 1);
  EXPECT_EQ(Player::GetPieceLevel(PieceType::Swordman), 0);
  EXPECT_EQ(Player::Upgrades(), Player::UpgradeCounters{});
  EXPECT_FALSE(Player::NewUser());
  EXPECT_FALSE(Player::NewUserMenu());
}

}  // namespace
