#pragma once
// A small interface scene for the widget tests: a 540 x 960 screen, a fresh world whose frames
// run the event system first (as the application does), a root canvas, and helpers that send
// real pointer events through Input and step real frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace uitest {

inline engine::Rect ScreenRectOf(const engine::Object* o) {
  engine::Rect r{-1, -1, -1, -1};
  if (auto* rt = o->GetComponent<engine::RectTransform>()) rt->ScreenRect(r);
  return r;
}

class UiScene : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(540, 960);
    world = std::make_unique<engine::World>();
    engine::EventSystem::Install(*world);
    canvas = engine::UiBuilder::AddCanvas(*world, "Canvas");
    root = canvas->GetObject();
  }
  void TearDown() override {
    world.reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(540, 960);
  }

  // One frame as the application runs it: input first, then the world.
  void Frame() {
    engine::Input::BeginFrame();
    world->Step(engine::Time::kFrameTime);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Press(engine::Vec2 p) {
    engine::Input::QueuePress(p);
    Frame();
  }
  void Move(engine::Vec2 p) {
    engine::Input::QueueMove(p);
    Frame();
  }
  void Release(engine::Vec2 p) {
    engine::Input::QueueRelease(p);
    Frame();
  }
  void Tap(engine::Vec2 down, engine::Vec2 up) {
    Press(down);
    Release(up);
  }

  std::unique_ptr<engine::World> world;
  engine::Canvas* canvas = nullptr;
  engine::Object* root = nullptr;
};

}  // namespace uitest
