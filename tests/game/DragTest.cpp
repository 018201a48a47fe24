// Dragging pieces with real pointer events on a real board: the press threshold, following the
// pointer, the previews, and the five outcomes of a release (merge, place, return, to the strip,
// sell), with the sell corner's stricter release line. Merges of equal pieces on the board and
// in the strip are one table in DragStripTest; the last ship that is never sold is held with the
// strip's sell button in InventoryTest.
#include <cmath>

#include "Managers/GameManager.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/game/BattleScene.h"
#include "tests/game/BoardTestScene.h"

using namespace engine;

namespace {

constexpr Vec3 k_strip{0, -3.2f, 0};  // where the inventory strip holds its pieces

class Dragging : public BoardTestScene {
 protected:
  // A piece waiting off the board at `at` (world), as if in the strip.
  Piece* Waiting(PieceType type, Vec3 at = k_strip, int level = 0) {
    Piece* p = Make(type, level);
    p->GetObject()->SetPosition(at);
    return p;
  }
  bool CellCollidersOn() const { return grid->SegmentAt({0, 0})->Collider->Enabled(); }
  int Layer(const Piece* p) const { return p->PieceDrag->SortingGroup->SortingLayerIndex(); }
};

}  // namespace

TEST_F(Dragging, AShipDroppedOnTheBoardIsPlacedAndSnappedOntoItsAnchor) {
  Piece* ship = Waiting(PieceType::basic_ship_1);
  Press(Handle(ship));
  MoveTo(CellWorld({3, 3}));
  Step(6);

  EXPECT_TRUE(PieceDrag::IsDragging);
  EXPECT_TRUE(CellCollidersOn());
  EXPECT_EQ(Layer(ship), SortingLayer::IndexOf("PieceDrag"));
  EXPECT_EQ(ship->GetObject()->Parent(), nullptr) << "detached while dragged";
  EXPECT_EQ(grid->SegmentAt({3, 3})->Feedback->color, PieceGrid::kOk);
  EXPECT_EQ(grid->SegmentAt({4, 3})->Feedback->color, PieceGrid::kOk);
  EXPECT_EQ(grid->SegmentAt({3, 4})->Feedback->color, PieceGrid::kConnection);
  // Not by colour alone: the deck places it would offer take the deck places' own look.
  EXPECT_EQ(grid->SegmentAt({3, 4})->Feedback->sprite->name, "board_deck_hint");
  EXPECT_EQ(grid->SegmentAt({3, 3})->Feedback->sprite->name, "board_feedback");

  Release();
  StepSeconds(0.4f);
  EXPECT_FALSE(PieceDrag::IsDragging);
  EXPECT_EQ(ship->Coords, (Vector2Int{3, 3}));
  EXPECT_EQ(grid->PieceAt({4, 3}), ship);
  EXPECT_EQ(grid->ShipPieces, std::vector<Piece*>{ship});
  EXPECT_EQ(ship->GetObject()->Parent(), board.board);
  EXPECT_FALSE(CellCollidersOn());
  EXPECT_EQ(grid->SegmentAt({3, 3})->Feedback->color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(Layer(ship), SortingLayer::IndexOf("Grid"));
  EXPECT_EQ(ship->PieceDrag->SortingGroup->sortingOrder, 10 - 3);
  // Two columns, one row: half a unit right of the anchor cell, 0.05 up.
  Vec3 p = ship->GetObject()->Position(), anchor = CellWorld({3, 3});
  EXPECT_NEAR(p.x, anchor.x + 0.5f, 1e-4f);
  EXPECT_NEAR(p.y, anchor.y + 0.05f, 1e-4f);
  EXPECT_NEAR(ship->GetObject()->localScale.x, 1, 1e-4f);
}

// A refused cell is crossed as well as red, and the refusal says why.
TEST_F(Dragging, ARefusedCellIsCrossedAndTheDropSaysWhy) {
  Piece* crew = Waiting(PieceType::Swordman);
  Press(Handle(crew));
  MoveTo(CellWorld({6, 6}));
  Step(6);
  GridSegment* cell = grid->SegmentAt({6, 6});
  EXPECT_EQ(cell->Feedback->color, PieceGrid::kBad);
  EXPECT_EQ(cell->Feedback->sprite->name, "board_feedback_refused");
  Release();
  StepSeconds(0.4f);
  EXPECT_EQ(DropNotice::Current(), "No deck place here");
  StepSeconds(DropNotice::k_showTime + DropNotice::k_fadeTime);
  EXPECT_EQ(DropNotice::Current(), "");
}

TEST_F(Dragging, APieceFollowsThePointerSmoothly) {
  // A one-cell piece is held at its own position: the pointer's moves are the piece's.
  Piece* crew = Waiting(PieceType::Swordman);
  Press(k_strip);
  MoveTo(k_strip + Vec3{0, 2, 0}, 2);
  StepSeconds(1);
  Vec3 settled = crew->GetObject()->Position();
  EXPECT_NEAR(settled.y, k_strip.y + 2, 1e-3f);

  // One jump of the pointer: each frame closes 20 x 1/30 = two thirds of the gap.
  Input::QueueMove(Screen(settled + Vec3{0, 0.9f, 0}));
  Step();
  EXPECT_NEAR(crew->GetObject()->Position().y, settled.y + 0.6f, 1e-3f);
  Step();
  EXPECT_NEAR(crew->GetObject()->Position().y, settled.y + 0.8f, 1e-3f);
  Release();
}

TEST_F(Dragging, ATapNeverLiftsAPiece) {
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  Piece* crew = PlaceNew(PieceType::Swordman, {2, 3});
  Press(CellWorld({2, 3}));
  Step(3);
  Release();
  Step(3);
  EXPECT_FALSE(PieceDrag::IsDragging);
  EXPECT_EQ(crew->Coords, (Vector2Int{2, 3}));
  EXPECT_EQ(crew->GetObject()->Parent(), board.board);
}

TEST_F(Dragging, ReleasesThatFitNowhereReturnThePieceOrSendItToTheStrip) {
  PlaceNew(PieceType::basic_ship_1, {2, 2});  // deck (2,3), (3,3)
  PlaceNew(PieceType::basic_ship_1, {5, 5});  // deck (5,6), (6,6)
  Piece* crew = PlaceNew(PieceType::Swordman, {2, 3});
  Piece* other = PlaceNew(PieceType::Bomber, {3, 3});

  // Off every deck: back to its own cell.
  Drag(CellWorld({2, 3}), CellWorld({6, 2}));
  EXPECT_EQ(crew->Coords, (Vector2Int{2, 3}));
  EXPECT_EQ(crew->GetObject()->Position().x, CellWorld({2, 3}).x);

  // Onto an occupied cell whose piece cannot merge with it: back to its own cell.
  Drag(CellWorld({2, 3}), CellWorld({3, 3}));
  EXPECT_EQ(crew->Coords, (Vector2Int{2, 3}));
  EXPECT_EQ(other->Coords, (Vector2Int{3, 3}));

  // Onto another deck: it moves there.
  Drag(CellWorld({2, 3}), CellWorld({6, 6}));
  EXPECT_EQ(crew->Coords, (Vector2Int{6, 6}));

  // A waiting piece that fits nowhere stays off the board.
  Piece* waiting = Waiting(PieceType::Rifleman);
  Drag(Handle(waiting), CellWorld({0, 0}));
  EXPECT_FALSE(OnBoard(waiting));
  EXPECT_EQ(grid->PieceAt({0, 0}), nullptr);
  EXPECT_FALSE(PieceDrag::IsDragging);
}

TEST_F(Dragging, MergingStopsAtTheCap) {
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  Piece* four = PlaceNew(PieceType::Swordman, {2, 3}, 4);
  Piece* otherFour = PlaceNew(PieceType::Swordman, {3, 3}, 4);
  Drag(CellWorld({3, 3}), CellWorld({2, 3}));
  EXPECT_EQ(four->Data.Level, 5);

  Piece* five = PlaceNew(PieceType::Swordman, {3, 3}, 5);
  (void)otherFour;
  EXPECT_FALSE(five->PieceDrag->CanFuseWith(four));
  Drag(CellWorld({3, 3}), CellWorld({2, 3}));
  EXPECT_EQ(four->Data.Level, 5);
  EXPECT_EQ(five->Data.Level, 5);
  EXPECT_EQ(five->Coords, (Vector2Int{3, 3})) << "not merged: back to its cell";
  EXPECT_FALSE(four->Arrow->ActiveSelf());
  EXPECT_FALSE(five->Arrow->ActiveSelf());
}

TEST_F(Dragging, MergingTwoShipsKeepsTheSurvivorOnItsAnchorWithNewDeckPlaces) {
  Piece* target = PlaceNew(PieceType::basic_ship_1, {2, 2});
  Piece* dragged = PlaceNew(PieceType::basic_ship_1, {5, 5});
  auto alive = dragged->GetObject()->AliveFlag();
  Drag(CellWorld({5, 5}), CellWorld({2, 2}));
  StepSeconds(0.3f);
  EXPECT_FALSE(*alive);
  EXPECT_EQ(target->Data.Level, 1);
  EXPECT_EQ(target->Coords, (Vector2Int{2, 2}));
  EXPECT_EQ(grid->ShipPieces, std::vector<Piece*>{target});
  EXPECT_EQ(grid->ConnectionCells, (std::vector<Vector2Int>{{2, 3}, {3, 3}}));
  EXPECT_FALSE(grid->SegmentAt({5, 6})->Active);
}

TEST_F(Dragging, AShipWhoseDeckPlacesFallOffTheBoardIsStillPlaced) {
  Piece* ship = Waiting(PieceType::basic_ship_1);
  Drag(Handle(ship), CellWorld({6, 7}));
  EXPECT_EQ(ship->Coords, (Vector2Int{6, 7}));
  EXPECT_TRUE(grid->ConnectionCells.empty());
}

TEST_F(Dragging, ADropNearTheBoardEdgeSnapsToTheNearestCell) {
  Piece* crew = Waiting(PieceType::Swordman);
  PlaceNew(PieceType::defense_ship, {0, 0});  // offers (0,1) on the left edge
  // Half a cell beyond the board's left edge, level with (0,1): no cell under the circle, the
  // nearest cell is within 1.2 units.
  Drag(Handle(crew), CellWorld({0, 1}) + Vec3{-0.95f, 0, 0});
  EXPECT_EQ(crew->Coords, (Vector2Int{0, 1}));
}

class SellCorner : public Dragging {
 protected:
  void SetUp() override {
    Dragging::SetUp();
    gm = AddBattle();
  }
  GameManager* gm = nullptr;
};

TEST_F(SellCorner, APreviewBetweenTheTwoLinesDoesNotSellButAReleaseBeyondThemDoes) {
  ASSERT_EQ(gm->Coins, 10);
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  Piece* spare = PlaceNew(PieceType::basic_ship_1, {4, 5});
  auto alive = spare->GetObject()->AliveFlag();

  Press(CellWorld({4, 5}));
  MoveTo({-1.8f, -5.0f, 0});
  Step(10);
  EXPECT_NEAR(spare->GetObject()->localScale.x, PieceDrag::k_SellScale, 1e-3f) << "grows";
  EXPECT_TRUE(Tweens::IsTweening(spare->GetObject())) << "and shakes";
  Release();
  StepSeconds(0.5f);
  EXPECT_TRUE(*alive) << "x = -1.8 is inside the preview, not past the release line";
  EXPECT_EQ(spare->Coords, (Vector2Int{4, 5}));
  EXPECT_FLOAT_EQ(spare->GetObject()->localRotation, 0) << "the shake stopped";
  EXPECT_NEAR(spare->GetObject()->localScale.x, 1, 1e-3f);
  EXPECT_EQ(gm->Coins, 10);

  const int value = spare->Data.Value();
  EXPECT_EQ(value, 3) << "half of 6 coins, rounded up";
  Drag(CellWorld({4, 5}), {-2.6f, -5.4f, 0});
  EXPECT_FALSE(*alive) << "sold";
  EXPECT_EQ(gm->Coins, 10 + value);
  EXPECT_EQ(grid->ShipPieces.size(), 1u);
  EXPECT_EQ(grid->PieceAt({4, 5}), nullptr);
}

using FoodOnBoard = SellCorner;

TEST_F(FoodOnBoard, OnlyFoodStandingOnTheBoardHeals) {
  Piece* ship = PlaceNew(PieceType::basic_ship_1, {2, 2});  // deck (2,3), (3,3)
  PlaceNew(PieceType::basic_ship_1, {5, 5});
  Piece* food = Waiting(PieceType::Food2x1);
  Drag(Handle(food), CellWorld({2, 3}));
  ASSERT_EQ(food->Coords, (Vector2Int{2, 3}));
  EXPECT_EQ(gm->FoodPieces, std::vector<Piece*>{food});

  // Lifted and put back: listed once.
  Drag(CellWorld({2, 3}), CellWorld({2, 3}) + Vec3{0.1f, 0.1f, 0});
  EXPECT_EQ(gm->FoodPieces, std::vector<Piece*>{food});

  // The ship moves away; the crate loses its deck places and falls off the board.
  Drag(CellWorld({2, 2}), CellWorld({0, 0}));
  EXPECT_EQ(ship->Coords, (Vector2Int{0, 0}));
  EXPECT_FALSE(OnBoard(food));
  EXPECT_TRUE(gm->FoodPieces.empty());
}
