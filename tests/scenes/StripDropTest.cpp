#include <gtest/gtest.h>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "GameSceneFixture.h"

using namespace engine;

// A piece taken from the strip while the strip's row is still sliding into place (its move
// waits for its turn) stays where it was dropped.
TEST_F(GameSceneFixture, APieceDroppedWhileTheRowStillSlidesStaysOnItsCell) {
  Open();
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid);
  // Five more pieces: the last one's move waits a quarter of a second.
  for (PieceType t : {PieceType::Swordman, PieceType::Rifleman, PieceType::Bomber,
                      PieceType::Cannon, PieceType::defense_ship})
    inv->AddPiece(inv->CreatePiece(*PieceData::Find(t)));
  Piece* last = inv->ShopList.back();
  ASSERT_EQ(last->Type, PieceType::defense_ship);
  Step();
  Drag(last->Visual->Position(), grid->AnchorWorldPosition({4, 2}, 0));
  ASSERT_EQ(last->Coords, (Vector2Int{4, 2}));
  Vec3 placed = last->GetObject()->Position();
  Step(45);
  Vec3 later = last->GetObject()->Position();
  EXPECT_NEAR(later.x, placed.x, 1e-3);
  EXPECT_NEAR(later.y, placed.y, 1e-3);
  EXPECT_EQ(last->Coords, (Vector2Int{4, 2}));
}
