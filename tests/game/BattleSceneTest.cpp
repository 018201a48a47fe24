// The whole scene "Game" as the game builds it, driven through the Battle button's operation:
// the fleet launches from the board against the wave's formation, the wave is cleared when its
// enemies die, the strip comes back and cleans the fleet away, and the last wave opens the
// game-over screen, whose continue returns to the menu.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Combat.h"
#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/TroopManager.h"
#include "UI/Gameover.h"
#include "Util/PauseStatus.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/game/BoardScene.h"

using namespace engine;

namespace {

class BattleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    Player::SetNewUser(false);
    world->RegisterScene("Menu", [](World&) {});
    world->LoadSceneNow("Game");
    Seconds(1);
    gm = GameManager::s_Instance;
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(Inventory::s_Instance, nullptr);
  }
  void TearDown() override { rt.reset(); }
  // The fleet wins its fight: every enemy of the wave dies at once.
  static void DefeatWave() {
    std::vector<Enemy*> wave = EnemyManager::s_Instance->Enemies;
    for (Enemy* e : wave) e->TakeDamage(1e9f, DamageType::None);
  }
  void Seconds(float s) { rt->Step(int(s / Time::kFrameTime + 0.5f)); }
  // The strip's free ship onto the board, and a swordsman on its deck.
  void Crew() {
    Inventory* inventory = Inventory::s_Instance;
    PieceGrid* grid = PieceGrid::Instance;
    ASSERT_FALSE(inventory->ShopList.empty());
    Piece* ship = inventory->ShopList.front();
    ASSERT_TRUE(ship->IsShip());
    inventory->RemovePiece(ship);
    grid->Occupy(ship, {3, 3});
    ASSERT_FALSE(grid->ConnectionCells.empty());
    Piece* crew = scenes::CreatePiece(*world, nullptr, *PieceData::Find(PieceType::Swordman));
    grid->Occupy(crew, grid->ConnectionCells.front());
    ASSERT_TRUE(grid->HasDamagePiece());
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(BattleSceneTest, TheBattleButtonLaunchesTheFleetAndTheNextBuildPhaseCleansItAway) {
  EXPECT_EQ(gm->State, GameState::Buy);
  EXPECT_EQ(gm->Wave, 0);
  Crew();
  Inventory::s_Instance->Battle();
  auto& ships = ShipManager::s_Instance->Ships;
  ASSERT_EQ(ships.size(), 1u);
  CombatShip* ship = ships.front();
  // A single ship fights at the centre of the fleet's box.
  const Vec3 min = Combat::s_Instance->MinSpawnPos->Position();
  const Vec3 max = Combat::s_Instance->MaxSpawnPos->Position();
  EXPECT_NEAR(ship->GetObject()->Position().x, (min.x + max.x) / 2, 1e-4);
  EXPECT_NEAR(ship->GetObject()->Position().y, (min.y + max.y) / 2, 1e-4);
  Seconds(0.1f);
  EXPECT_EQ(gm->State, GameState::Combat);
  EXPECT_FALSE(EnemyManager::s_Instance->Enemies.empty()) << "the wave's formation came up";
  EXPECT_EQ(ship->Troops.size(), 1u);
  DefeatWave();
  Seconds(0.1f);
  EXPECT_EQ(gm->State, GameState::Gameover);  // cleared: the between-wave payout runs

  Seconds(2.5f);
  EXPECT_EQ(gm->State, GameState::Buy);
  EXPECT_EQ(gm->Wave, 1);
  EXPECT_EQ(gm->Coins, 20);
  EXPECT_TRUE(ships.empty());
  EXPECT_TRUE(TroopManager::s_Instance->Troops.empty());
  EXPECT_FALSE(ship->GetObject()->ActiveSelf());
  EXPECT_NEAR(PieceGrid::Instance->GetObject()->localScale.x, 1, 1e-4);

  // The same fleet goes out again from the same pieces.
  Inventory::s_Instance->Battle();
  EXPECT_EQ(ships.size(), 1u);
}

TEST_F(BattleSceneTest, TheLastWaveOpensTheGameOverScreenWhoseContinueReturnsToTheMenu) {
  Crew();
  const int waves = gm->CurrentStageData.Waves();
  for (int w = 0; w < waves; ++w) {
    SCOPED_TRACE(w);
    ASSERT_EQ(gm->State, GameState::Buy);
    Inventory::s_Instance->Battle();
    Seconds(0.1f);
    DefeatWave();
    Seconds(3);
  }
  EXPECT_EQ(world->ActiveScene(), "Game") << "the game-over screen waits for the player";
  Gameover* screen = gm->Gameover;
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsOpen());
  EXPECT_TRUE(screen->Won());
  EXPECT_TRUE(PauseStatus::IsPaused());
  screen->OnButtonContinue();
  EXPECT_FALSE(PauseStatus::IsPaused());
  Seconds(0.1f);
  EXPECT_EQ(world->ActiveScene(), "Menu");
  EXPECT_EQ(GameManager::s_Instance, nullptr);
}

}  // namespace
