// Dragging between the board and the inventory strip, with the strip built by its own scene
// builder: drops over the strip, its capacity test on a drop aimed at it, and the rule that a
// drop fitting nowhere always ends in the strip.
#include <algorithm>

#include "Game/Inventory.h"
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
  Piece* Bought(PieceType type) {
    Piece* p = inventory->CreatePiece(*PieceData::Find(type));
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

TEST_F(StripDrag, TwoEqualStripPiecesMerge) {
  Piece* a = Bought(PieceType::Swordman);
  Piece* b = Bought(PieceType::Swordman);
  StepSeconds(0.6f);
  auto bAlive = b->GetObject()->AliveFlag();
  Drag(Handle(b), Handle(a));
  EXPECT_FALSE(*bAlive);
  EXPECT_EQ(a->Data.Level, 1);
  EXPECT_EQ(inventory->ShopList, std::vector<Piece*>{a});
}
