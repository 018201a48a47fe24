#include <gtest/gtest.h>

#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "GameSceneFixture.h"
#include "engine/automation/StateDump.h"
#include "scenes/GameSetup.h"
#include "scenes/game/BoardScene.h"

using namespace engine;

// A ship piece merged or sold away while the launched fleet is still listed (between a cleared
// wave and the next build phase) leaves its combat ship without a piece, never pointing at a
// destroyed one.
TEST_F(GameSceneFixture, AShipPieceDestroyedWhileItsFleetIsListedLeavesNoDanglingShip) {
  Open();
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid && !inv->ShopList.empty());
  Piece* ship = inv->ShopList.front();
  inv->RemovePiece(ship);
  grid->Occupy(ship, {3, 3});
  Piece* crew = scenes::CreatePiece(*world, nullptr, *PieceData::Find(PieceType::Swordman));
  grid->Occupy(crew, {3, 4});
  inv->Battle();
  Step(2);
  ASSERT_EQ(ShipManager::s_Instance->Ships.size(), 1u);
  CombatShip* combat = ShipManager::s_Instance->Ships.front();
  EXPECT_EQ(combat->Piece, ship);

  grid->Vacate(ship);
  world->Destroy(ship->GetObject());
  Step();
  EXPECT_EQ(combat->Piece, nullptr);
  StateDump::Build(*world);  // reads every listed ship
  Step(30);
}

// Tearing the battle scene down after a launch (the stage's end loading the menu) destroys the
// ship pool before the board: no piece may then look at its gone combat ship. A sanitizer build
// reports the read; a plain build runs the same path.
TEST_F(GameSceneFixture, TheSceneTornDownAfterALaunchReadsNoGoneShip) {
  Open();
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid && !inv->ShopList.empty());
  Piece* ship = inv->ShopList.front();
  inv->RemovePiece(ship);
  grid->Occupy(ship, {3, 3});
  grid->Occupy(scenes::CreatePiece(*world, nullptr, *PieceData::Find(PieceType::Swordman)), {3, 4});
  inv->Battle();
  Step(2);
  ASSERT_EQ(ShipManager::s_Instance->Ships.size(), 1u);
  world->RegisterScene("Empty", [](World& w) { w.Create("nothing"); });
  world->LoadScene("Empty");
  Step(2);
  EXPECT_EQ(world->ActiveScene(), "Empty");
  EXPECT_EQ(PieceGrid::Instance, nullptr);
}
