#pragma once
// The real battle scene "Game" as the game builds it (scenes::BuildGameScene: board, battle,
// strip, shop, onboarding popup and the persistent set with the tutorial overlay and effects),
// on a fresh game runtime (an in-memory profile, a silent audio device). Pointer helpers send real
// events in screen pixels and step frames the way the automation script does; "do what the hand
// shows" reads the overlay's hand.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceDrag.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"

class OnboardingScene : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    world->RegisterScene("Menu", [](engine::World&) {});
  }

  void TearDown() override { rt.reset(); }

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
  void Step(int frames = 1) { rt->Step(frames); }
  void Seconds(float seconds) { Step(int(seconds / engine::Time::kFrameTime + 0.5f)); }
  engine::Vec2 ScreenOf(engine::Vec3 w) const { return rt->ScreenOf(w); }
  void Tap(engine::Vec3 w) { rt->Tap(w); }
  void Drag(engine::Vec3 from, engine::Vec3 to, int steps = 10) {
    const engine::Vec2 a = ScreenOf(from), b = ScreenOf(to);
    rt->Press(a);
    for (int i = 1; i <= steps; ++i) rt->Move(a + (b - a) * (float(i) / float(steps)));
    Step(3);
    rt->Release(b);
  }
  // A tap on a shown button where the automation script's `click NAME` taps it.
  bool Click(const char* name) { return rt->Click(name); }
  bool Shown(const char* buttonName) const { return engine::Button::Find(buttonName) != nullptr; }
  // Active and enabled, though perhaps under an overlay that takes every tap.
  bool Visible(const char* buttonName) const {
    for (engine::Button* b : engine::Button::All())
      if (b->GetObject()->Name() == buttonName && b->IsShown()) return true;
    return false;
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
};
