// The board: cells, the placement rule and its colours, deck places, crew falling off, income
// labels, deck-place hints and obstacles, on a real board built by the scene builder.
#include <set>

#include "Game/Obstacle.h"
#include "engine/automation/StateDump.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/game/BoardTestScene.h"

using namespace engine;

namespace {

// Checks the board's rules on a real 8 x 8 board that the base fixture builds afresh for each
// test. Pieces come from Make, which creates one without placing it, or from PlaceNew, which drops
// one at an anchor without asking CanPlace, so a test of the placement rule has to call CanPlace
// itself. CanPlace leaves its verdict in the grid's caches and in the cells' feedback colours,
// which the tests read back. Some effects of a change, such as crew falling off or hints popping
// in, come later, so frames must be stepped before they are checked.
class BoardGrid : public BoardTestScene {
 protected:
  // The segment is dereferenced without a null check, so pass only cells that lie on the board.
  Color FeedbackAt(Vector2Int c) const { return grid->SegmentAt(c)->Feedback->color; }
};

// Comparing sets makes the order of the cells irrelevant. It also merges duplicates, so a cell
// listed twice goes unnoticed here. Pairs are used because std::set needs an ordering, which
// std::pair brings along.
std::set<std::pair<int, int>> Cells(const std::vector<Vector2Int>& cells) {
  std::set<std::pair<int, int>> out;
  for (Vector2Int c : cells) out.insert({c.x, c.y});
  return out;
}

}  // namespace

TEST_F(BoardGrid, InitLaysOutNamedCellsAtTheCellPitch) {
  EXPECT_EQ(PieceGrid::Instance, grid);
  ASSERT_EQ(grid->LengthX, 8);
  ASSERT_EQ(grid->LengthY, 8);
  EXPECT_FALSE(grid->_fauxGrid->ActiveSelf());
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      // Segments is indexed by column first, then by row.
      GridSegment* s = grid->Segments[size_t(x)][size_t(y)];
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->GetObject()->Name(), "S [" + std::to_string(x) + ", " + std::to_string(y) + "]");
      EXPECT_EQ(s->Coords, (Vector2Int{x, y}));
      Vec3 local = s->GetObject()->localPosition;
      // Column 0 lies at -3.12 + 0.39 = -2.73 and column 7 at 2.34 + 0.39 = 2.73, so the columns
      // are centred on their container.
      EXPECT_NEAR(local.x, (x - 4) * 0.78f + 0.39f, 1e-5f);
      EXPECT_NEAR(local.y, y * 0.78f - 2.725f, 1e-5f);
      EXPECT_FALSE(s->Collider->Enabled()) << "cell hit areas are on only during a drag";
      // The hit area is as large as the cell pitch, so neighbouring areas meet without a gap.
      EXPECT_EQ(s->Collider->size, (Vec2{0.78f, 0.78f}));
    }
  // Under the board container at (0, 1.4): the bottom-left cell is at (-2.73, -1.325).
  EXPECT_NEAR(CellWorld({0, 0}).x, -2.73f, 1e-4f);
  EXPECT_NEAR(CellWorld({0, 0}).y, -1.325f, 1e-4f);
  // With no piece placed the labels show the base income; IncomeLabelsCountEachPieceOnce builds
  // its sums on these two numbers.
  EXPECT_EQ(grid->AmmoLabel->text, "3 / Wave");
  EXPECT_EQ(grid->CoinLabel->text, "10 / Wave");
}

TEST_F(BoardGrid, TheFrameRunsAroundTheCellsNotUnderThem) {
  // The frame is nine-sliced to the grid plus FrameMargin on every side, its borders drawn at the
  // sprite's own density: the wood (and its outline) must end within that margin, or the outer
  // cells are drawn over the wood and the board's water looks shrunk inside its frame.
  ASSERT_NE(grid->Frame, nullptr);
  SpriteRef frame = grid->Frame->sprite;
  ASSERT_NE(frame, nullptr);
  const Image& img = frame->texture->GetImage();
  const RectInt& r = frame->rect;
  const int midY = r.y + r.h / 2, midX = r.x + r.w / 2;
  // The scan runs inwards along the middle row and the middle column, away from the corners. A
  // fourth channel above 32 counts as rim, so a faint edge does not, and the scan stops at half
  // the sprite even if no clear pixel turns up.
  int rimX = 0, rimY = 0;  // pixels from the edge to the first clear one (the open water)
  while (rimX < r.w / 2 && img.At(r.x + rimX, midY)[3] > 32) ++rimX;
  while (rimY < r.h / 2 && img.At(midX, r.y + rimY)[3] > 32) ++rimY;
  const float allowed = grid->FrameMargin + 0.035f;  // a cell tile keeps 1.5 px clear itself
  // Dividing by the sprite's density turns pixels into world units, the unit of FrameMargin.
  EXPECT_LE(float(rimX) / frame->pixelsPerUnit, allowed);
  EXPECT_LE(float(rimY) / frame->pixelsPerUnit, allowed);
  // Without this lower limit a sprite with a clear edge would give a rim of 0 and pass the two
  // checks above.
  EXPECT_GT(rimX, 0) << "the frame has a rim";
}

TEST_F(BoardGrid, PlacementRuleColoursTheCellsItTests) {
  // Ship A covers (2,2),(3,2) and offers (2,3),(3,3). The taunter B covers (4,2),(5,2),(5,3)
  // and offers (3,2) (A's hull), (4,3) and (3,3).
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  PlaceNew(PieceType::defense_ship, {4, 2});
  // (3,2) is listed although A's hull lies on it: an offered cell stays in the list when it is
  // occupied, and CanPlace has to refuse it. (3,3) is offered by both ships.
  EXPECT_EQ(Cells(grid->ConnectionCells),
            (std::set<std::pair<int, int>>{{2, 3}, {3, 2}, {3, 3}, {4, 3}}));
  struct Case {
    const char* what;
    PieceType type;
    Vector2Int anchor;
    bool ok;
    std::vector<Vector2Int> tested;  // cells that get a colour
  };
  // One bad cell condemns the whole footprint: the cannon at (4,3) has a deck place there but B's
  // hull at (5,3), and both cells turn bad. Cells off the board get no colour, so the ship at
  // (7,0), which also needs (8,0), colours one cell. Deck places off the board do not count
  // against a ship: at (6,7) it would offer (6,8) and (7,8) and is still accepted.
  const std::vector<Case> cases = {
      {"crew on a deck place", PieceType::Swordman, {2, 3}, true, {{2, 3}}},
      {"crew off every deck", PieceType::Swordman, {6, 6}, false, {{6, 6}}},
      {"crew on a hull that is another ship's deck place",
       PieceType::Swordman,
       {3, 2},
       false,
       {{3, 2}}},
      {"two-cell weapon on two deck places", PieceType::Cannon, {3, 3}, true, {{3, 3}, {4, 3}}},
      {"two-cell weapon half off the deck", PieceType::Cannon, {4, 3}, false, {{4, 3}, {5, 3}}},
      {"ship on free water", PieceType::basic_ship_1, {0, 5}, true, {{0, 5}, {1, 5}}},
      {"ship half off the board", PieceType::basic_ship_1, {7, 0}, false, {{7, 0}}},
      {"ship over another ship", PieceType::basic_ship_1, {1, 2}, false, {{1, 2}, {2, 2}}},
      {"ship whose deck places fall off the board",
       PieceType::basic_ship_1,
       {6, 7},
       true,
       {{6, 7}, {7, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Piece* p = Make(c.type);
    EXPECT_EQ(grid->CanPlace(p, c.anchor), c.ok);
    EXPECT_EQ(Cells(grid->FeedbackCache), Cells(c.tested));
    for (Vector2Int cell : c.tested)
      EXPECT_EQ(FeedbackAt(cell), c.ok ? PieceGrid::kOk : PieceGrid::kBad);
    grid->ClearFeedback();
    // Cleared feedback is fully transparent, and it must be gone before the next case or old
    // colours would mix with new ones.
    for (Vector2Int cell : c.tested) EXPECT_EQ(FeedbackAt(cell), (Color{0, 0, 0, 0}));
    // The candidate was never placed, so it is destroyed here to keep it out of the cases that
    // follow.
    world->DestroyImmediate(p->GetObject());
  }
}

TEST_F(BoardGrid, AShipPreviewsOnlyTheDeckPlacesOnTheBoard) {
  Piece* ship = Make(PieceType::basic_ship_1);
  // The ship covers (3,3) and (4,3), so its deck places are the two cells above them.
  ASSERT_TRUE(grid->CanPlace(ship, {3, 3}));
  EXPECT_EQ(Cells(grid->ConnectionCache), (std::set<std::pair<int, int>>{{3, 4}, {4, 4}}));
  EXPECT_EQ(FeedbackAt({3, 4}), PieceGrid::kConnection);
  // ClearFeedback is not called between the two tests, so the empty cache also shows that CanPlace
  // drops the preview of the call before.
  ASSERT_TRUE(grid->CanPlace(ship, {6, 7}));
  EXPECT_TRUE(grid->ConnectionCache.empty());

  // The taunter at the left edge offers (0,1) only: (-1,0) and (-1,1) are off the board.
  PlaceNew(PieceType::defense_ship, {0, 0});
  EXPECT_EQ(Cells(grid->ConnectionCells), (std::set<std::pair<int, int>>{{0, 1}}));
  // The taunter's shape would offer (-1,1), but crew must be refused there because the cell is not
  // on the board.
  EXPECT_FALSE(grid->CanPlace(Make(PieceType::Swordman), {-1, 1}));
}

TEST_F(BoardGrid, FoodMayStraddleTheDeckPlacesOfTwoShips) {
  PlaceNew(PieceType::basic_ship_1, {0, 0});  // offers (0,1), (1,1)
  PlaceNew(PieceType::basic_ship_1, {2, 0});  // offers (2,1), (3,1)
  Piece* food = Make(PieceType::Food2x1);
  // The food covers (1,1) and (2,1), one deck place from each ship.
  EXPECT_TRUE(grid->CanPlace(food, {1, 1}));
  food->PieceDrag->Place({1, 1});
  // Place does not test the rule, so the proof lies in the wait: it outlasts the delayed rebuild
  // of the deck places, after which a piece without support falls off.
  StepSeconds(0.2f);
  EXPECT_EQ(food->Coords, (Vector2Int{1, 1}));
}

TEST_F(BoardGrid, CrewLeavesWithItsShipUnlessAnotherShipOffersItsCell) {
  Piece* a = PlaceNew(PieceType::basic_ship_1, {2, 2});
  PlaceNew(PieceType::defense_ship, {4, 2});
  Piece* alone = PlaceNew(PieceType::Swordman, {2, 3});  // on A's deck only
  Piece* shared = PlaceNew(PieceType::Bomber, {3, 3});   // on A's and B's decks
  EXPECT_EQ(shared->PieceRenderer->color, Color::White()) << "touches A's hull";

  a->PieceDrag->MoveToInventory();
  StepSeconds(0.2f);  // the board rebuilds its deck places 0.05 s later

  // OnBoard looks at the piece's own Coords, so a piece that fell off must have had them moved off
  // the grid; the next line checks the cell's side of the same link.
  EXPECT_FALSE(OnBoard(alone)) << "its deck place left with the ship";
  EXPECT_EQ(grid->PieceAt({2, 3}), nullptr);
  EXPECT_EQ(shared->Coords, (Vector2Int{3, 3})) << "still a deck place of the taunter";
  // The cells beside (3,3) are (2,3), (4,3), (3,2) and (3,4). A's hull was at (3,2), while B's
  // hull covers (4,2), (5,2) and (5,3), none of them a direct neighbour.
  EXPECT_EQ(shared->PieceRenderer->color, (Color{1, 0, 0, 1}))
      << "on a deck place but touching no hull: drawn red";
  EXPECT_EQ(grid->ShipCount(), 1);
}

TEST_F(BoardGrid, IncomeLabelsCountEachPieceOnce) {
  Piece* gold = PlaceNew(PieceType::gold_ship, {0, 0}, 1);  // four cells, 3 coins at level 1
  PlaceNew(PieceType::Ammo1x1, {0, 2}, 1);                  // 6 ammunition at level 1
  PlaceNew(PieceType::Food2x1, {1, 2});                     // no income, two cells
  // The base 10 plus 3 gives 13; counting the gold ship once per cell would give 10 + 4 * 3 = 22.
  // The ammunition is 3 + 6 = 9.
  EXPECT_EQ(grid->CoinLabel->text, "13 / Wave");
  EXPECT_EQ(grid->AmmoLabel->text, "9 / Wave");
  // Just the ship is moved. The crate stood on its deck, so its 6 ammunition must go without a
  // call of its own.
  gold->PieceDrag->MoveToInventory();
  StepSeconds(0.2f);
  EXPECT_EQ(grid->CoinLabel->text, "10 / Wave");
  EXPECT_EQ(grid->AmmoLabel->text, "3 / Wave") << "the crate fell off with the ship";
}

TEST_F(BoardGrid, DeckHintsPopInOneAfterAnotherAndLeaveTogether) {
  PlaceNew(PieceType::basic_ship_1, {3, 3});
  SpriteRenderer* first = grid->SegmentAt({3, 4})->EmptyHint;
  SpriteRenderer* second = grid->SegmentAt({4, 4})->EmptyHint;
  // The cell becomes active at once, before any frame has run; the hint's picture follows with a
  // delay.
  EXPECT_TRUE(grid->SegmentAt({3, 4})->Active);
  Step(1);  // first hint waits 0.05 s, the second 0.1 s
  EXPECT_FLOAT_EQ(second->color.a, 0);
  // Long enough for both delays and both pop-in animations to end.
  StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(first->color.a, 1);
  EXPECT_FLOAT_EQ(second->GetObject()->localScale.x, 1);

  grid->Vacate(grid->PieceAt({3, 3}));
  StepSeconds(0.2f);
  EXPECT_FALSE(grid->SegmentAt({3, 4})->Active);
  EXPECT_FLOAT_EQ(first->color.a, 0);
  // A hidden hint is both transparent and shrunk to nothing, so the next pop-in starts from zero
  // size.
  EXPECT_FLOAT_EQ(first->GetObject()->localScale.x, 0);
}

TEST_F(BoardGrid, AHintOfferedAndWithdrawnAtOnceEndsHidden) {
  Piece* ship = PlaceNew(PieceType::basic_ship_1, {3, 3});
  grid->Vacate(ship);  // same frame: the delayed pop-in must not win
  // The wait outlasts both pop-in delays, 0.05 s and 0.1 s, so a pop-in that survived the
  // withdrawal would show by now.
  StepSeconds(0.5f);
  for (Vector2Int c : {Vector2Int{3, 4}, Vector2Int{4, 4}}) {
    EXPECT_FALSE(grid->SegmentAt(c)->Active);
    EXPECT_FLOAT_EQ(grid->SegmentAt(c)->EmptyHint->color.a, 0);
  }
}

TEST_F(BoardGrid, FindValidInnerAreaFallsBackOnNarrowBoards) {
  // The area is drawn at random, so the range is checked over 50 draws. A 3 x 3 area on 8 cells
  // can start at 8 - 3 = 5 at the latest.
  for (int i = 0; i < 50; ++i) {
    Vector2Int a = grid->FindValidInnerArea(3, 3);
    EXPECT_TRUE(a.x >= 0 && a.x <= 5 && a.y >= 0 && a.y <= 5);
  }
  struct Case {
    Vector2Int size, expected;
  };
  // The fallback centres the area with (size - 3) / 2. For 2 x 8 that is -1 / 2 = 0 and 5 / 2 = 2;
  // for 1 x 1 it is -2 / 2 = -1; for 0 x 0 it is -3 / 2 = -1. Rounding down instead would change
  // the first and last results.
  for (Case c : {Case{{2, 8}, {0, 2}}, Case{{1, 1}, {-1, -1}}, Case{{0, 0}, {-1, -1}}}) {
    StageData stage;
    stage.GridSize = c.size;
    // The same grid is initialised again with another size, so Init must cope with a board that
    // already exists.
    grid->Init(stage);
    EXPECT_EQ(grid->FindValidInnerArea(3, 3), c.expected)
        << c.size.x << " x " << c.size.y << ": integer division toward zero";
  }
}

TEST_F(BoardGrid, ObstaclesBlockEverythingOutsideAFreeBlockWhenTooManyAreAsked) {
  // Far more than the 64 cells, so the request has to be cut down to what leaves the free block.
  grid->GenerateObstacles(1000);
  int blocked = 0;
  for (auto& column : grid->Segments)
    for (GridSegment* s : column) {
      if (!s->HasObstacle) continue;
      ++blocked;
      EXPECT_TRUE(s->Obstacle->IsActive);
      EXPECT_TRUE(s->Obstacle->GetObject()->ActiveInHierarchy());
    }
  EXPECT_EQ(blocked, 64 - 9);
  // The free cells form one 3 x 3 block.
  int minX = 8, minY = 8, maxX = -1, maxY = -1;
  for (auto& column : grid->Segments)
    for (GridSegment* s : column)
      if (!s->HasObstacle) {
        minX = std::min(minX, s->Coords.x), maxX = std::max(maxX, s->Coords.x);
        minY = std::min(minY, s->Coords.y), maxY = std::max(maxY, s->Coords.y);
      }
  // Nine free cells within a span of three columns and three rows must fill that square
  // completely, so the two spans are enough to prove the block.
  EXPECT_EQ(maxX - minX, 2);
  EXPECT_EQ(maxY - minY, 2);
  // A blocked cell takes no piece.
  Piece* ship = Make(PieceType::basic_ship_1);
  for (auto& column : grid->Segments)
    for (GridSegment* s : column) {
      // The ship also needs the cell to the right of its anchor. Leaving out column 7 keeps both
      // cells on the board, so a refusal comes from an obstacle and not from the edge.
      if (s->HasObstacle && s->Coords.x < 7) {
        EXPECT_FALSE(grid->CanPlace(ship, s->Coords));
      }
    }
}

TEST_F(BoardGrid, ObstaclesPreferTheBorder) {
  // The expected share is 28 * 5 = 140 out of 140 + 36 = 176, about 80 %, or 239 of 300 runs. An
  // even draw would give 28 of 64, about 131 runs. The limit of 210 lies well between them, so
  // chance hardly decides the result.
  int border = 0, total = 0;
  for (int run = 0; run < 300; ++run) {
    // The flags are reset before each draw; otherwise obstacles of earlier runs would be counted
    // again and use up the border.
    for (auto& column : grid->Segments)
      for (GridSegment* s : column) s->HasObstacle = false;
    grid->GenerateObstacles(1);
    for (auto& column : grid->Segments)
      for (GridSegment* s : column)
        if (s->HasObstacle) {
          ++total;
          Vector2Int c = s->Coords;
          if (c.x == 0 || c.y == 0 || c.x == 7 || c.y == 7) ++border;
        }
  }
  ASSERT_EQ(total, 300);
  // 28 border cells weighted 5 against at most 36 inner ones: well over 70 % land on the border
  // (an unweighted draw would give under 50 %).
  EXPECT_GT(border, 210);
}

TEST_F(BoardGrid, TheDumpListsCellsDeckPlacesAndEachPieceOnce) {
  scenes::InstallBoardDump();
  scenes::InstallBoardDump();  // once per process, however often it is asked
  Piece* ship = PlaceNew(PieceType::basic_ship_1, {3, 3});
  Piece* crew = PlaceNew(PieceType::Swordman, {4, 4}, 2);
  nlohmann::json dump = StateDump::Build(*world);
  ASSERT_TRUE(dump.contains("board"));
  const nlohmann::json& b = dump["board"];
  EXPECT_EQ(b["LengthX"], 8);
  EXPECT_EQ(b["LengthY"], 8);
  EXPECT_EQ(b["cellPitch"], 0.78);
  ASSERT_EQ(b["cells"].size(), 64u);
  // World positions are dumped to two decimals, so -1.325 appears as -1.33. The braces with a
  // string first become a JSON object, while pairs of numbers, as in the next check, become
  // arrays.
  EXPECT_EQ(b["cells"][0], (nlohmann::json{{"x", 0}, {"y", 0}, {"world", {-2.73, -1.33}}}));
  // (4,4) stays listed although the crew member stands on it.
  EXPECT_EQ(b["connectionCells"], (nlohmann::json{{3, 4}, {4, 4}}));
  ASSERT_EQ(b["pieces"].size(), 2u) << "a two-cell ship is listed once";
  const nlohmann::json& first = b["pieces"][0];
  EXPECT_EQ(first["id"], ship->Id);
  EXPECT_EQ(first["Type"], "basic_ship_1");
  EXPECT_EQ(first["Level"], 0);
  EXPECT_EQ(first["Coords"], (nlohmann::json{3, 3}));
  EXPECT_EQ(b["pieces"][1]["Type"], "Swordman");
  EXPECT_EQ(b["pieces"][1]["Level"], 2);
  EXPECT_EQ(b["pieces"][1]["id"], crew->Id);

  // From here on grid points to a destroyed component, so this must remain the last step that
  // touches the board.
  world->DestroyImmediate(grid->GetObject());
  // Indexing a JSON object with a missing key yields null, so this holds whether the key is absent
  // or present without data.
  EXPECT_TRUE(StateDump::Build(*world)["board"].is_null()) << "no board, no data";
}

TEST_F(BoardGrid, ATapOnAnObstacleBuysTheCellFreeWhenThePlayerCanPay) {
  // The battle's first frame initialises the board again, so the obstacles are generated after
  // this call.
  GameManager* gm = AddBattle();
  ASSERT_EQ(gm->Coins, 10);
  grid->GenerateObstacles(3);
  // The cells are collected before the first tap, because a paid tap clears HasObstacle and a
  // later search would miss them.
  std::vector<GridSegment*> blocked;
  for (auto& column : grid->Segments)
    for (GridSegment* s : column)
      if (s->HasObstacle) blocked.push_back(s);
  ASSERT_EQ(blocked.size(), 3u);
  // The tap goes through the real pointer input at the cell's world position, and the extra frame
  // lets its result settle.
  auto tap = [&](GridSegment* s) {
    Press(CellWorld(s->Coords));
    Release();
    Step();
  };
  // Each cleared cell costs 5 coins, so the starting 10 pay for exactly two: 10, 5, 0.
  tap(blocked[0]);
  EXPECT_FALSE(blocked[0]->HasObstacle);
  EXPECT_FALSE(blocked[0]->Obstacle->IsActive);
  EXPECT_FALSE(blocked[0]->Obstacle->ObstacleRender->Enabled());
  EXPECT_FALSE(blocked[0]->Obstacle->ObstacleCollider->Enabled());
  EXPECT_EQ(gm->Coins, 5);
  tap(blocked[1]);
  EXPECT_EQ(gm->Coins, 0);
  EXPECT_EQ(blocked[2]->Obstacle->ObstacleRender->sprite, blocked[2]->Obstacle->_obstacleRedSprite)
      << "shown red while it cannot be paid";
  tap(blocked[2]);
  EXPECT_TRUE(blocked[2]->HasObstacle) << "with fewer than 5 coins nothing happens";
  EXPECT_EQ(gm->Coins, 0);
  // Any balance of at least 5 makes the cell payable again, and the sprite must follow without
  // another tap.
  gm->UpdateCoins(7);
  Step();
  EXPECT_EQ(blocked[2]->Obstacle->ObstacleRender->sprite, blocked[2]->Obstacle->_obstacleSprite);
}
