#pragma once
// The real battle scene "Game" as the game builds it (scenes::BuildGameScene: board, battle,
// strip, shop, onboarding popup and the persistent set with the tutorial overlay and effects),
// on a fresh in-memory profile, with the animation layer, the interface event system and a
// silent audio device. Pointer helpers send real events in screen pixels and step frames the
// way the automation script does; "do what the hand shows" reads the overlay's hand.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceDrag.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/TutorialManager.h"
#include "Util/PauseStatus.h"
#include "content/art/GameArt.h"
#include "content/sound/SoundLibrary.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameScene.h"

class OnboardingScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::Open("");
    Player::ClearCache();
    engine::Tweens::Reset();
    engine::Input::Reset();
    engine::Time::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(540, 960);
    PauseStatus::UnPause();
    PieceDrag::ResetRouting();
    Piece::ResetIds();
    Inventory::s_PositionY = -3.2f;
    art::RegisterGameArt();
    sound::RegisterSounds();
    engine::Audio::SetDevice(engine::AudioDevice::OpenNull());
    world = std::make_unique<engine::World>();
    engine::Tweens::Install(*world);
    engine::Audio::Install(*world);
    engine::EventSystem::Install(*world);
    world->RegisterScene("Game", scenes::BuildGameScene);
    world->RegisterScene("Menu", [](engine::World&) {});
  }

  void TearDown() override {
    world.reset();
    engine::Tweens::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Audio::Shutdown();
    PieceDrag::ResetRouting();
    PauseStatus::UnPause();
    engine::SettingsStore::Close();
    Player::ClearCache();
  }

  // Loads "Game" for a new or a returning player and lets the first frames run.
  void Load(bool newPlayer) {
    // A fresh profile is a new player; any stored flag ends that state.
    if (!newPlayer) Player::SetNewUser(false);
    world->LoadSceneNow("Game");
    Seconds(1.0f);
  }

  GameManager* Gm() const { return GameManager::s_Instance; }
  TutorialManager* Tutorial() const { return TutorialManager::s_Instance; }
  OnboardingPhases Phase() const { return Gm()->onboardingPhase; }

  // ---- Frames and the pointer (world points).
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::Input::BeginFrame();
      world->Step(engine::Time::kFrameTime);
    }
  }
  void Seconds(float seconds) { Step(int(seconds / engine::Time::kFrameTime + 0.5f)); }
  engine::Vec2 ScreenOf(engine::Vec3 w) const {
    return engine::Camera::Main()->WorldToScreenPoint(w);
  }
  void Tap(engine::Vec3 w) {
    engine::Input::QueuePress(ScreenOf(w));
    Step();
    engine::Input::QueueRelease(ScreenOf(w));
    Step();
  }
  void Drag(engine::Vec3 from, engine::Vec3 to, int steps = 10) {
    engine::Input::QueuePress(ScreenOf(from));
    Step();
    const engine::Vec2 a = ScreenOf(from), b = ScreenOf(to);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::QueueMove(a + (b - a) * (float(i) / float(steps)));
      Step();
    }
    Step(3);
    engine::Input::QueueRelease(b);
    Step();
  }
  // A tap on a shown button where the automation script's `click NAME` taps it.
  bool Click(const char* name) {
    engine::Button* b = engine::Button::Find(name);
    if (!b) return false;
    engine::Input::QueuePress(b->ScreenCenter());
    Step();
    engine::Input::QueueRelease(b->ScreenCenter());
    Step();
    return true;
  }
  bool Shown(const char* buttonName) const { return engine::Button::Find(buttonName) != nullptr; }
  // Active and enabled, though perhaps under an overlay that takes every tap.
  bool Visible(const char* buttonName) const {
    for (engine::Button* b : engine::Button::All())
      if (b->GetObject()->Name() == buttonName && b->IsShown()) return true;
    return false;
  }

  std::unique_ptr<engine::World> world;
};
