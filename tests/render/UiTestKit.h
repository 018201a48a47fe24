#pragma once
// A small interface scene for the widget tests: a fresh runtime on a 540 x 960 screen, whose
// frames run the event system first (as the application does), a root canvas, and helpers that send
// real pointer events through Input and step real frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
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
    rt = std::make_unique<engine::Runtime>();
    world = &rt->GetWorld();
    canvas = engine::UiBuilder::AddCanvas(*world, "Canvas");
    root = canvas->GetObject();
  }
  void TearDown() override { rt.reset(); }

  // One frame as the application runs it: input first, then the world.
  void Frame() { rt->StepFrame(); }
  void Frames(int n) { rt->Step(n); }
  void Press(engine::Vec2 p) { rt->Press(p); }
  void Move(engine::Vec2 p) { rt->Move(p); }
  void Release(engine::Vec2 p) { rt->Release(p); }
  void Tap(engine::Vec2 down, engine::Vec2 up) {
    Press(down);
    Release(up);
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Object* root = nullptr;
};

}  // namespace uitest
