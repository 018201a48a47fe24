// The game's rules against real play: a sale paid at once whose piece leaves a moment later,
// with the settings opened in that moment (the pause holds it), breaks no rule.
#include <gtest/gtest.h>

#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "devtools/Invariants.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

namespace {

TEST(Invariants, ASaleHeldByThePauseBreaksNoRule) {
  auto rt = scenes::MakeGameRuntime({.seed = 1});
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  Invariants rules;
  rt->AddFrameObserver(&rules);
  StartGame(*rt);
  rt->Wait(1.5f);
  ASSERT_TRUE(rt->Click("FightButton"));
  rt->Wait(2);
  // The free ship onto the board, a second piece bought into the strip.
  rt->Drag(engine::Vec3{-0.4f, -3.2f, 0}, engine::Vec3{-1.17f, 1.02f, 0});
  rt->Wait(0.6f);
  ASSERT_TRUE(rt->Click("ShopButton"));
  rt->Wait(1);
  ASSERT_TRUE(rt->Click("ShopItem1"));
  rt->Wait(0.5f);
  ASSERT_TRUE(rt->Click("BuyButton"));
  rt->Wait(1);
  const int coins = GameManager::s_Instance->Coins;
  // Into the sell corner, and Escape on the very next frame.
  rt->QueueDrag(rt->ScreenOf(engine::Vec3{0.15f, -3.2f, 0}),
                rt->ScreenOf(engine::Vec3{-2.6f, -5.6f, 0}), 0.25f);
  rt->QueueKey("escape");
  rt->RunQueued();
  EXPECT_GT(GameManager::s_Instance->Coins, coins) << "the piece was sold";
  rt->Wait(3);  // paused behind the settings
  ASSERT_TRUE(rt->Click("SettingsReturn"));
  rt->Wait(2);
  EXPECT_FALSE(rules.Broken()) << rules.Broken()->Describe();
  rt->RemoveFrameObserver(&rules);
}

}  // namespace
