#pragma once
// The real battle scene for a returning player, as the game builds it, in a fresh World with a
// profile in memory: the animation layer, pointer routing and a silent audio device installed,
// frames stepped exactly as the automation script steps them.
#include <gtest/gtest.h>

#include <memory>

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

class GameSceneFixture : public ::testing::Test {
 protected:
  // Opens the battle scene on a w x h screen and steps until the first build phase is open.
  void Open(int w = 540, int h = 960) {
    engine::SettingsStore::Open("");
    Player::ClearCache();
    Player::SetNewUser(false);
    engine::Time::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(w, h);
    art::RegisterGameArt();
    engine::Audio::SetDevice(engine::AudioDevice::OpenNull());
    world = std::make_unique<engine::World>();
    engine::Tweens::Install(*world);
    engine::EventSystem::Install(*world);
    world->RegisterScene("Game", scenes::BuildGameScene);
    world->LoadSceneNow("Game");
    Step(45);
  }
  void Close() {
    world.reset();
    engine::Tweens::Reset();
    engine::Audio::Shutdown();
    engine::Screen::SetSize(540, 960);
  }
  void TearDown() override { Close(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::Input::BeginFrame();
      world->Step(engine::Time::kFrameTime);
    }
  }
  // A drag in world units through real pointer events: press, `moves` steps, release.
  void Drag(engine::Vec3 from, engine::Vec3 to, int moves = 3) {
    engine::Camera* cam = engine::Camera::Main();
    engine::Vec2 a = cam->WorldToScreenPoint(from), b = cam->WorldToScreenPoint(to);
    engine::Input::QueuePress(a);
    Step();
    for (int i = 1; i <= moves; ++i) {
      engine::Input::QueueMove(a + (b - a) * (float(i) / float(moves)));
      Step();
    }
    engine::Input::QueueRelease(b);
    Step();
  }

  std::unique_ptr<engine::World> world;
};
