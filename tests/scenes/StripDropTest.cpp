#include <gtest/gtest.h>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "GameSceneFixture.h"
#include "Managers/GameManager.h"
#include "engine/ui/Button.h"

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

// A new build phase opens its strip a moment after it begins (the board scales back in first):
// until then the Battle button is neither offered nor answers, so a press in that moment cannot
// launch a fleet the opening strip would clear; once open, the press launches.
TEST_F(GameSceneFixture, ABattlePressAsANewBuildPhaseBeginsIsNotOfferedThenWorks) {
  Open();
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid && GameManager::s_Instance);
  Drag(inv->ShopList.front()->Visual->Position(), grid->AnchorWorldPosition({3, 3}, 0));
  ASSERT_FALSE(grid->ConnectionCells.empty());
  Piece* crew = inv->CreatePiece(*PieceData::Find(PieceType::Swordman));
  inv->AddPiece(crew);
  Step(15);
  const Vector2Int deck = grid->ConnectionCells.front();
  Drag(crew->Visual->Position(), grid->AnchorWorldPosition(deck, 0));
  ASSERT_TRUE(grid->HasDamagePiece());

  inv->Battle();
  ASSERT_EQ(GameManager::s_Instance->State, GameState::Combat);
  Step(5);
  GameManager::s_Instance->InitBuy();  // the wave is over: a new build phase begins
  Step();
  EXPECT_FALSE(inv->BuildPhaseOpen());
  EXPECT_EQ(Button::Find("BattleButton"), nullptr) << "not offered while the strip opens";
  inv->Battle();
  EXPECT_EQ(GameManager::s_Instance->State, GameState::Buy) << "a press does nothing at all";

  Step(45);
  EXPECT_TRUE(inv->BuildPhaseOpen());
  Button* battle = Button::Find("BattleButton");
  ASSERT_NE(battle, nullptr);
  Input::QueuePress(battle->ScreenCenter());
  Step();
  Input::QueueRelease(battle->ScreenCenter());
  Step();
  EXPECT_NE(GameManager::s_Instance->State, GameState::Buy) << "the fleet launched";
}
