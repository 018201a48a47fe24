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
  Step(10);
  EXPECT_EQ(crate->Coords, (Vector2Int{-1, -1}));
  EXPECT_NE(std::find(inv->ShopList.begin(), inv->ShopList.end(), crate), inv->ShopList.end());
  EXPECT_EQ(grid->PieceAt({3, 3}), nullptr);
  EXPECT_EQ(grid->PieceAt({4, 3}), nullptr);
}

// A ship dragged back into the strip takes its deck places with it in the frame of the drop: its
// crew follows it into the strip behind it, and no cell it offered takes a piece any more.
TEST_F(GameSceneFixture, AShipDroppedInTheStripTakesItsDeckPlacesAtOnce) {
  Open();
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid && !inv->ShopList.empty());
  Piece* ship = inv->ShopList.front();
  const Vec3 strip = ship->Visual->Position();
  Drag(strip, grid->AnchorWorldPosition({3, 3}, 0));
  ASSERT_TRUE(grid->InBounds(ship->Coords));
  Piece* crew = inv->CreatePiece(*PieceData::Find(PieceType::Swordman));
  inv->AddPiece(crew);
  Step(15);
  const Vector2Int deck = grid->ConnectionCells.front();
  Drag(crew->Visual->Position(), grid->AnchorWorldPosition(deck, 0));
  ASSERT_EQ(crew->Coords, deck);
  const Vector2Int free = grid->ConnectionCells.back();
  ASSERT_FALSE(free == deck);
  Step(15);

  Drag(ship->Visual->Position(), strip);
  EXPECT_EQ(ship->Coords, (Vector2Int{-1, -1}));
  EXPECT_TRUE(grid->ConnectionCells.empty());
  EXPECT_EQ(crew->Coords, (Vector2Int{-1, -1}));
  const auto at = [&](const Piece* p) {
    return std::find(inv->ShopList.begin(), inv->ShopList.end(), p) - inv->ShopList.begin();
  };
  ASSERT_LT(at(crew), long(inv->ShopList.size()));
  EXPECT_LT(at(ship), at(crew)) << "the crew follows its ship into the strip";
  Piece* other = inv->CreatePiece(*PieceData::Find(PieceType::Rifleman));
  EXPECT_FALSE(grid->CanPlace(other, free)) << "the sea where the ship's deck was";
}
