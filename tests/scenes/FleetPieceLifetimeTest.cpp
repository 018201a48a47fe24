#include <gtest/gtest.h>

#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "content/art/GameArt.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameScene.h"
#include "scenes/GameSetup.h"
#include "scenes/game/BoardScene.h"

using namespace engine;

// A ship piece merged or sold away while the launched fleet is still listed (between a cleared
// wave and the next build phase) leaves its combat ship without a piece, never pointing at a
// destroyed one.
TEST(FleetPieceLifetime, AShipPieceDestroyedWhileItsFleetIsListedLeavesNoDanglingShip) {
  SettingsStore::Open("");
  Player::ClearCache();
  Player::SetNewUser(false);
  Time::Reset();
  Input::Reset();
  EventSystem::Reset();
  Screen::SetSize(540, 960);
  art::RegisterGameArt();
  Audio::SetDevice(AudioDevice::OpenNull());
  InstallGameDump();
  {
    World world;
    Tweens::Install(world);
    EventSystem::Install(world);
    world.RegisterScene("Game", scenes::BuildGameScene);
    world.LoadSceneNow("Game");
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i) {
        Input::BeginFrame();
        world.Step(Time::kFrameTime);
      }
    };
    step(45);
    Inventory* inv = Inventory::s_Instance;
    PieceGrid* grid = PieceGrid::Instance;
    ASSERT_TRUE(inv && grid && !inv->ShopList.empty());
    Piece* ship = inv->ShopList.front();
    inv->RemovePiece(ship);
    grid->Occupy(ship, {3, 3});
    Piece* crew = scenes::CreatePiece(world, nullptr, *PieceData::Find(PieceType::Swordman));
    grid->Occupy(crew, {3, 4});
    inv->Battle();
    step(2);
    ASSERT_EQ(ShipManager::s_Instance->Ships.size(), 1u);
    CombatShip* combat = ShipManager::s_Instance->Ships.front();
    EXPECT_EQ(combat->Piece, ship);

    grid->Vacate(ship);
    world.Destroy(ship->GetObject());
    step(1);
    EXPECT_EQ(combat->Piece, nullptr);
    EXPECT_NO_FATAL_FAILURE(StateDump::Build(world));  // reads every listed ship
    step(30);
  }
  Tweens::Reset();
  Audio::Shutdown();
}
