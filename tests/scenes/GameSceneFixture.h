#pragma once
// The real battle scene for a returning player, as the game builds it, on a fresh game runtime
// (a profile in memory, a silent audio device), frames stepped exactly as the automation script
// steps them.
#include <gtest/gtest.h>

#include <memory>

#include "Managers/Player.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"

class GameSceneFixture : public ::testing::Test {
 protected:
  // Opens the battle scene on a w x h screen and steps until the first build phase is open.
  void Open(int w = 540, int h = 960) {
    rt = scenes::MakeGameRuntime({.width = w, .height = h});
    world = &rt->GetWorld();
    Player::SetNewUser(false);
    world->LoadSceneNow("Game");
    Step(45);
  }
  void Close() {
    rt.reset();
    world = nullptr;
  }
  void TearDown() override { Close(); }

  void Step(int frames = 1) { rt->Step(frames); }
  // A drag in world units through real pointer events: press, `moves` steps, release.
  void Drag(engine::Vec3 from, engine::Vec3 to, int moves = 3) {
    rt->Drag(from, to, float(moves) * engine::Time::kFrameTime);
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
};
