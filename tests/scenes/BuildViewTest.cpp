#include <gtest/gtest.h>

#include "Game/GridSegment.h"
#include "Game/Inventory.h"
#include "Game/PieceGrid.h"
#include "GameSceneFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

// The build phase must fit every screen shape: the board's top row below the top panel, the strip
// and the board inside the view, the sea behind all of it, on 9:16, tall 19.5:9 phones and 4:3
// tablets.
TEST_F(GameSceneFixture, TheBoardAndTheTopPanelFitEveryScreenShape) {
  struct Case {
    int w, h;
    float orthoSize;
  };
  for (Case c : {Case{540, 960, 7.0f}, Case{540, 1170, 0.5625f / (540.0f / 1170.0f) * 7},
                 Case{720, 960, 7.0f}, Case{1080, 1920, 7.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Open(c.w, c.h);
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize, c.orthoSize, 1e-3);
    EXPECT_NEAR(Inventory::s_PositionY, -3.2f * c.orthoSize / 7, 1e-3);
    Rect view = cam->ViewRect();

    // The top panel's lowest edge, in world units.
    Object* panel = world->Find("TopPanel");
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

    // The sea covers the whole view.
    Object* sea = world->Find("Background");
    ASSERT_NE(sea, nullptr);
    Rect b = sea->GetComponent<SpriteRenderer>()->WorldBounds();
    EXPECT_LE(b.x, view.x + 1e-3f);
    EXPECT_LE(b.y, view.y + 1e-3f);
    EXPECT_GE(b.x + b.width, view.x + view.width - 1e-3f);
    EXPECT_GE(b.y + b.height, view.y + view.height - 1e-3f);
    Close();
  }
}
