#include <gtest/gtest.h>

#include "Game/GridSegment.h"
#include "Game/Inventory.h"
#include "Game/PieceGrid.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "content/art/GameArt.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameScene.h"

using namespace engine;

// The build phase must fit every screen shape: the board's top row below the top panel, the strip
// and the board inside the view, the sea behind all of it, on 9:16, tall 19.5:9 phones and 4:3 tablets.
TEST(BuildView, TheBoardAndTheTopPanelFitEveryScreenShape) {
  struct Case {
    int w, h;
    float orthoSize;
  };
  for (Case c : {Case{540, 960, 7.0f}, Case{540, 1170, 0.5625f / (540.0f / 1170.0f) * 7},
                 Case{720, 960, 7.0f}, Case{1080, 1920, 7.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SettingsStore::Open("");
    Player::ClearCache();
    Player::SetNewUser(false);
    Time::Reset();
    Input::Reset();
    EventSystem::Reset();
    Screen::SetSize(c.w, c.h);
    art::RegisterGameArt();
    Audio::SetDevice(AudioDevice::OpenNull());
    {
      World world;
      Tweens::Install(world);
      EventSystem::Install(world);
      world.RegisterScene("Game", scenes::BuildGameScene);
      world.LoadSceneNow("Game");
      for (int i = 0; i < 45; ++i) {
        Input::BeginFrame();
        world.Step(Time::kFrameTime);
      }
      Camera* cam = Camera::Main();
      ASSERT_NE(cam, nullptr);
      EXPECT_NEAR(cam->orthographicSize, c.orthoSize, 1e-3);
      EXPECT_NEAR(Inventory::s_PositionY, -3.2f * c.orthoSize / 7, 1e-3);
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

      // The sea covers the whole view.
      Object* sea = world.Find("Background");
      ASSERT_NE(sea, nullptr);
      Rect b = sea->GetComponent<SpriteRenderer>()->WorldBounds();
      EXPECT_LE(b.x, view.x + 1e-3f);
      EXPECT_LE(b.y, view.y + 1e-3f);
      EXPECT_GE(b.x + b.width, view.x + view.width - 1e-3f);
      EXPECT_GE(b.y + b.height, view.y + view.height - 1e-3f);
    }
    Tweens::Reset();
    Audio::Shutdown();
  }
  Screen::SetSize(540, 960);
}
