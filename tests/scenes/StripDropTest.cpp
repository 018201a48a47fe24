#include <gtest/gtest.h>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Managers/Player.h"
#include "content/art/GameArt.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameScene.h"

using namespace engine;

// A piece taken from the strip while the strip's row is still sliding into place (its move
// waits for its turn) stays where it was dropped.
TEST(StripDrop, APieceDroppedWhileTheRowStillSlidesStaysOnItsCell) {
  SettingsStore::Open("");
  Player::ClearCache();
  Player::SetNewUser(false);
  Time::Reset();
  Input::Reset();
  EventSystem::Reset();
  Screen::SetSize(540, 960);
  art::RegisterGameArt();
  Audio::SetDevice(AudioDevice::OpenNull());
  {
    World world;
    Tweens::Install(world);
    EventSystem::Install(world);
    world.RegisterScene("Game", scenes::BuildGameScene);
    world.LoadSceneNow("Game");
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i) {
        Input::BeginFrame();
        world.Step(Time::kFrameTime);
      }
    };
    step(45);
    Inventory* inv = Inventory::s_Instance;
    PieceGrid* grid = PieceGrid::Instance;
    ASSERT_TRUE(inv && grid);
    // Five more pieces: the last one's move waits a quarter of a second.
    for (PieceType t : {PieceType::Swordman, PieceType::Rifleman, PieceType::Bomber,
                        PieceType::Cannon, PieceType::defense_ship})
      inv->AddPiece(inv->CreatePiece(*PieceData::Find(t)));
    Piece* last = inv->ShopList.back();
    ASSERT_EQ(last->Type, PieceType::defense_ship);
    step(1);

    Camera* cam = Camera::Main();
    Vec2 from = cam->WorldToScreenPoint(last->Visual->Position());
    Vec2 to = cam->WorldToScreenPoint(grid->AnchorWorldPosition({4, 2}, 0));
    Input::QueuePress(from);
    step(1);
    for (int i = 1; i <= 3; ++i) {
      Input::QueueMove(from + (to - from) * (float(i) / 3));
      step(1);
    }
    Input::QueueRelease(to);
    step(1);
    ASSERT_EQ(last->Coords, (Vector2Int{4, 2}));
    Vec3 placed = last->GetObject()->Position();
    step(45);
    Vec3 later = last->GetObject()->Position();
    EXPECT_NEAR(later.x, placed.x, 1e-3);
    EXPECT_NEAR(later.y, placed.y, 1e-3);
    EXPECT_EQ(last->Coords, (Vector2Int{4, 2}));
  }
  Tweens::Reset();
  Audio::Shutdown();
}
