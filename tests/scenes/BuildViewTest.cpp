#include <gtest/gtest.h>

#include "Game/GridSegment.h"
#include "Game/Inventory.h"
#include "Game/PieceGrid.h"
#include "GameSceneFixture.h"
#include "engine/backend/GameViewport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The half-height the build phase's camera takes on a w x h screen: 7, or more on screens
// narrower than 9:16 so the board keeps its width.
float FittedOrthoSize(int w, int h) { return std::max(1.0f, 0.5625f / (float(w) / float(h))) * 7; }

// The build phase as it must stand on the current screen: the board's top row below the top
// panel, the strip and the board inside the view, the sea behind all of it, and the SHOP and
// BATTLE buttons side by side about the middle, clear of a phone's rounded corners.
void ExpectBuildPhaseFits(World& world) {
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  const float ortho = FittedOrthoSize(Screen::width, Screen::height);
  EXPECT_NEAR(cam->orthographicSize, ortho, 1e-3);
  EXPECT_NEAR(Inventory::s_PositionY, -3.2f * ortho / 7, 1e-3);
  ASSERT_NE(Inventory::s_Instance, nullptr);
  EXPECT_NEAR(Inventory::s_Instance->GetObject()->localPosition.y, Inventory::s_PositionY, 1e-3);
  Rect view = cam->ViewRect();

  // The top panel's lowest edge, in world units.
  Object* panel = world.Find("TopPanel");
  ASSERT_NE(panel, nullptr);
  Rect px;
  ASSERT_TRUE(panel->GetComponent<RectTransform>()->ScreenRect(px));
  float panelBottom = cam->ScreenToWorldPoint({px.x, px.y}).y;

  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_NE(grid, nullptr);
  float boardTop = grid->SegmentAt({0, grid->LengthY - 1})->GetObject()->Position().y + 0.39f;
  float boardBottom = grid->SegmentAt({0, 0})->GetObject()->Position().y - 0.39f;
  float boardLeft = grid->SegmentAt({0, 0})->GetObject()->Position().x - 0.39f;
  EXPECT_LT(boardTop, panelBottom);
  EXPECT_GT(boardBottom, Inventory::s_Instance->GetObject()->Position().y);
  EXPECT_GT(boardLeft, view.x);
  EXPECT_GT(Inventory::s_Instance->GetObject()->Position().y - 1.0f, view.y);

  // SHOP and BATTLE: centred together, each at least 8% of the screen's width from its side
  // and above its bottom (where a tall phone's corners round off).
  Rect shop = Inventory::s_Instance->SummonButtonImage->WorldBounds();
  Rect battle = Inventory::s_Instance->BattleButtonImage->WorldBounds();
  const float left = shop.x, right = battle.x + battle.width;
  EXPECT_NEAR((left + right) * 0.5f, view.x + view.width * 0.5f, 0.05f);
  EXPECT_GT(left - view.x, 0.08f * view.width);
  EXPECT_GT(view.x + view.width - right, 0.08f * view.width);
  EXPECT_GT(std::min(shop.y, battle.y) - view.y, 0.04f * view.height);

  // The sea covers the whole view.
  Object* sea = world.Find("Background");
  ASSERT_NE(sea, nullptr);
  Rect b = sea->GetComponent<SpriteRenderer>()->WorldBounds();
  EXPECT_LE(b.x, view.x + 1e-3f);
  EXPECT_LE(b.y, view.y + 1e-3f);
  EXPECT_GE(b.x + b.width, view.x + view.width - 1e-3f);
  EXPECT_GE(b.y + b.height, view.y + view.height - 1e-3f);
}

}  // namespace

// The build phase must fit every screen shape: 9:16, tall 19.5:9 and 20:9 phones and 4:3 tablets.
TEST_F(GameSceneFixture, TheBoardAndTheTopPanelFitEveryScreenShape) {
  struct Case {
    int w, h;
    float orthoSize;
  };
  for (Case c : {Case{540, 960, 7.0f}, Case{540, 1170, 0.5625f / (540.0f / 1170.0f) * 7},
                 Case{540, 1200, 0.5625f / (540.0f / 1200.0f) * 7}, Case{720, 960, 7.0f},
                 Case{1080, 1920, 7.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Open(c.w, c.h);
    EXPECT_NEAR(Camera::Main()->orthographicSize, c.orthoSize, 1e-3);
    ExpectBuildPhaseFits(*world);
    Close();
  }
}

// A window resized while the build phase runs re-fits the game as a fresh start at the new size
// would lay it out, through every shape and back, landscape windows holding the portrait game in
// their middle (the screen the game sees is the letterboxed part).
TEST_F(GameSceneFixture, ALiveResizeReFitsTheBuildPhaseAtEveryShape) {
  Open(540, 960);
  struct Size {
    int w, h;
  };
  for (Size s : {Size{540, 1170}, Size{720, 960}, Size{540, 1170}, Size{1280, 720}, Size{960, 540},
                 Size{540, 1300}, Size{540, 960}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const GameViewport fit = GameViewport::Fit(s.w, s.h);
    Screen::SetSize(fit.width, fit.height);
    Step(2);
    ExpectBuildPhaseFits(*world);
  }
}

// Where the portrait game stands in a window of any shape.
TEST(GameViewport, HoldsThePortraitShapesAndLetterboxesTheRest) {
  struct Case {
    int w, h;
    GameViewport expected;
  };
  for (Case c : {Case{540, 960, {0, 0, 540, 960}}, Case{540, 1170, {0, 0, 540, 1170}},
                 Case{720, 960, {0, 0, 720, 960}},
                 Case{1920, 1080, {555, 0, 810, 1080}},  // landscape: bars left and right
                 Case{960, 960, {120, 0, 720, 960}},     // square: the 3:4 game in the middle
                 Case{1080, 2400, {0, 0, 1080, 2400}},   // a 20:9 phone is filled
                 Case{1081, 2401, {0, 0, 1081, 2401}},   // ... at a device scale of 2.625 too
                 Case{540, 1400, {0, 100, 540, 1200}},   // taller than any phone: bars above, below
                 Case{0, 0, {0, 0, 1, 1}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    GameViewport v = GameViewport::Fit(c.w, c.h);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
  }
}
