#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "GameSceneFixture.h"
#include "scenes/game/BoardScene.h"

using namespace engine;

// A two-cell food crate standing on the deck places of two ships falls back to the strip when
// one of the ships leaves, even though the cell under its anchor is still a deck place.
TEST_F(GameSceneFixture, ACrateHalfOffTheDeckPlacesFallsBackToTheStrip) {
  Open();
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid);
  auto make = [&](PieceType t) {
    return scenes::CreatePiece(*world, nullptr, *PieceData::Find(t));
  };
  Piece* left = make(PieceType::basic_ship_1);   // deck places (2, 3) and (3, 3)
  Piece* right = make(PieceType::basic_ship_1);  // deck places (4, 3) and (5, 3)
  grid->Occupy(left, {2, 2});
  grid->Occupy(right, {4, 2});
  Piece* crate = make(PieceType::Food2x1);
  ASSERT_TRUE(grid->CanPlace(crate, {3, 3}));
  grid->Occupy(crate, {3, 3});
  Step();

  grid->Vacate(right);
  grid->RebuildConnectionMap();
  Step(10);
  EXPECT_EQ(crate->Coords, (Vector2Int{-1, -1}));
  EXPECT_NE(std::find(inv->ShopList.begin(), inv->ShopList.end(), crate), inv->ShopList.end());
  EXPECT_EQ(grid->PieceAt({3, 3}), nullptr);
  EXPECT_EQ(grid->PieceAt({4, 3}), nullptr);
}
