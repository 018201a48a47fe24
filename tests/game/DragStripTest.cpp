// Dragging between the board and the inventory strip, with the strip built by its own scene
// builder: drops over the strip, its capacity test on a drop aimed at it, the rule that a drop
// fitting nowhere always ends in the strip, and merges on the board and in the strip.
#include <algorithm>

#include "Game/GridSegment.h"
#include "Game/Inventory.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/game/InventoryScene.h"
#include "tests/game/BoardTestScene.h"

using namespace engine;

namespace {

class StripDrag : public BoardTestScene {
 protected:
  void SetUp() override {
    BoardTestScene::SetUp();
    {
      BuildScope scope(*world);
      strip = scenes::BuildInventory(*world, nullptr);
    }
    inventory = strip.inventory;
    inventory->PieceTemplate = board.pieceTemplate;
    Step();
  }
  bool InStrip(const Piece* p) const {
    return std::find(inventory->ShopList.begin(), inventory->ShopList.end(), p) !=
           inventory->ShopList.end();
  }
  Piece* Bought(PieceType type, int level = 0) {
    PieceData data(*PieceData::Find(type));
    data.Level = level;
    Piece* p = inventory->CreatePiece(data);
    inventory->AddPiece(p);
    return p;
  }
  // Anywhere over the strip, clear of its pieces.
  static Vec3 OverStrip() { return {2.9f, -3.4f, 0}; }

  scenes::InventorySceneParts strip;
  Inventory* inventory = nullptr;
};

}  // namespace

TEST_F(StripDrag,
       AStripPieceDroppedOnTheBoardLeavesTheStripAndABoardPieceDroppedOnTheStripJoinsIt) {
  Piece* ship = Bought(PieceType::basic_ship_1);
  StepSeconds(0.5f);  // the row lays itself out
  Drag(Handle(ship), CellWorld({3, 3}));
  EXPECT_EQ(ship->Coords, (Vector2Int{3, 3}));
  EXPECT_FALSE(InStrip(ship));

  Piece* spare = Bought(PieceType::basic_ship_1);
  (void)spare;
  StepSeconds(0.5f);
  Drag(CellWorld({3, 3}), OverStrip());
  EXPECT_FALSE(OnBoard(ship));
  EXPECT_TRUE(InStrip(ship));
  EXPECT_EQ(ship->GetObject()->Parent(), strip.strip);
  EXPECT_TRUE(grid->ShipPieces.empty());
}

TEST_F(StripDrag, AFullStripRefusesADropAimedAtItAndThePieceGoesBack) {
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  Piece* crew = PlaceNew(PieceType::Swordman, {2, 3});
  Bought(PieceType::Cannon);  // two columns
  for (int i = 0; i < 6; ++i) Bought(PieceType::Bomber);
  StepSeconds(0.6f);
  ASSERT_EQ(inventory->CurrentInventorySize(), 8);
  const Color rest = strip.background->color;

  Press(CellWorld({2, 3}));
  MoveTo(OverStrip());
  Step(3);
  Release();
  Step(2);
  EXPECT_NE(strip.background->color, rest) << "the strip flashes red";
  StepSeconds(1);
  EXPECT_EQ(crew->Coords, (Vector2Int{2, 3})) << "back on its deck place";
  EXPECT_FALSE(InStrip(crew));
  EXPECT_EQ(inventory->CurrentInventorySize(), 8);
}

TEST_F(StripDrag, ADropThatFitsNowhereEndsInTheStripEvenWhenItIsFull) {
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  Piece* cannon = Bought(PieceType::Cannon);
  for (int i = 0; i < 6; ++i) Bought(PieceType::Bomber);
  StepSeconds(0.6f);
  ASSERT_EQ(inventory->CurrentInventorySize(), 8);

  // From the strip onto a cell off every deck: it had no cell to go back to.
  Drag(Handle(cannon), CellWorld({6, 6}));
  EXPECT_FALSE(OnBoard(cannon));
  EXPECT_TRUE(InStrip(cannon));
  EXPECT_EQ(inventory->CurrentInventorySize(), 8);

  // A crew piece whose ship has left is sent to the strip over its capacity.
  Piece* crew = PlaceNew(PieceType::Swordman, {2, 3});
  grid->PieceAt({2, 2})->PieceDrag->MoveToInventory();
  StepSeconds(0.5f);
  EXPECT_TRUE(InStrip(crew));
  EXPECT_EQ(inventory->CurrentInventorySize(), 8 + 2 + 1);
}

// A piece released on an equal piece merges into it, wherever the two stand: the target takes
// the next level and keeps its place, and the dragged piece is gone from the board, the strip
// and the list of pieces. Merging never leaves the board's cells catching the pointer.
TEST_F(StripDrag, ReleasingOnAnEqualPieceMergesIntoItOnTheBoardOrInTheStrip) {
  constexpr Vector2Int inStrip{-1, -1};
  struct Case {
    const char* what;
    PieceType type;
    int level;
    Vector2Int target, dragged;  // board anchors, or inStrip
    bool onDeck;                 // a ship at (2, 2) first, decks (2, 3) and (3, 3)
    bool crewAboard;             // a Swordman at (2, 3) after the target is placed
  };
  const Case cases[] = {
      {"crew onto crew on a deck", PieceType::Swordman, 0, {2, 3}, {3, 3}, true, false},
      {"a strip ship onto a ship on the board",
       PieceType::basic_ship_1,
       0,
       {2, 2},
       inStrip,
       false,
       true},
      {"two level-2 cannons in the strip", PieceType::Cannon, 2, inStrip, inStrip, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.onDeck) PlaceNew(PieceType::basic_ship_1, {2, 2});
    auto make = [&](Vector2Int at) {
      return at == inStrip ? Bought(c.type, c.level) : PlaceNew(c.type, at, c.level);
    };
    Piece* target = make(c.target);
    Piece* crew = c.crewAboard ? PlaceNew(PieceType::Swordman, {2, 3}) : nullptr;
    Piece* dragged = make(c.dragged);
    StepSeconds(0.6f);
    const size_t pieces = Piece::s_AllPieces.size();
    const size_t stripped = inventory->ShopList.size() - (c.dragged == inStrip ? 1 : 0);
    auto alive = dragged->GetObject()->AliveFlag();

    // Lifted first: the strip closes its row around the gap, and the release is aimed at where
    // the target then stands.
    Press(Handle(dragged));
    MoveTo(Handle(dragged) + Vec3{0, 0.5f, 0});
    StepSeconds(0.3f);
    MoveTo(Handle(target));
    Step(3);
    Release();
    StepSeconds(0.5f);
    EXPECT_FALSE(*alive) << "the dragged piece is merged away";
    EXPECT_EQ(target->Data.Level, c.level + 1);
    EXPECT_EQ(target->Coords, c.target) << "the target keeps its place";
    EXPECT_EQ(InStrip(target), c.target == inStrip);
    EXPECT_EQ(inventory->ShopList.size(), stripped);
    EXPECT_EQ(Piece::s_AllPieces.size(), pieces - 1);
    if (c.dragged != inStrip) {
      EXPECT_EQ(grid->PieceAt(c.dragged), nullptr);
    }
    if (crew) {
      EXPECT_EQ(crew->Coords, (Vector2Int{2, 3})) << "its crew keeps its deck place";
    }
    EXPECT_FALSE(grid->SegmentAt({0, 0})->Collider->Enabled());
  }
  // Equal kinds of different levels do not merge: the dragged piece goes back to its place.
  TearDown();
  SetUp();
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  Piece* one = PlaceNew(PieceType::Swordman, {2, 3}, 1);
  Piece* zero = PlaceNew(PieceType::Swordman, {3, 3}, 0);
  Drag(CellWorld({3, 3}), CellWorld({2, 3}));
  EXPECT_EQ(one->Data.Level, 1);
  EXPECT_EQ(zero->Data.Level, 0);
  EXPECT_EQ(zero->Coords, (Vector2Int{3, 3}));
}
