// The world's pointer targets, driven by real pointer events: they get only the presses the
// interface leaves them, a press they take is theirs until the release (a tap, or a drag), and
// a press becomes a drag at the same distance for a scroll view and a world target, whatever
// the screen's density.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RaycastTargetGraphic.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

class Recorder : public PointerTarget {
 public:
  bool OnPointerPress(Vec2, Collider2D*) override {
    ++presses;
    return true;
  }
  void OnPointerBeginDrag(Vec2) override { ++begins; }
  void OnPointerDrag(Vec2) override { ++drags; }
  void OnPointerEndDrag(Vec2) override { ++ends; }
  void OnPointerTap(Vec2) override { ++taps; }
  int presses = 0, begins = 0, drags = 0, ends = 0, taps = 0;
};

// A 540 x 960 screen (half the canvas reference: a pixel is two canvas units) under a camera
// showing 10 world units top to bottom (96 pixels a unit), centred on the origin. A crate of
// 2 x 2 units stands at world (0, 2), pixels 174..366 x 576..768; a button lies over its middle
// (pixels 220..320 x 647..697); a scroll view fills pixels 120..420 x 180..380.
class PointerScene : public uitest::UiScene {
 public:
  void SetUp() override {
    UiScene::SetUp();
    Object* cam = world->Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    Object* crate = world->Create("Crate");
    crate->SetPosition({0, 2, 0});
    crate->AddComponent<BoxCollider2D>()->size = {2, 2};
    target = crate->AddComponent<Recorder>();
    lid = UiBuilder::AddButton(root, "Lid", Anchor::Center, {0, 384}, {200, 100}, nullptr,
                               [this] { ++clicks; });
    RectTransform* view =
        UiBuilder::AddElement(root, "List", Anchor::Center, {0, -400}, {600, 400});
    view->GetObject()->AddComponent<RaycastTargetGraphic>();
    scroll = view->GetObject()->AddComponent<ScrollRect>();
    scroll->SetContent(
        UiBuilder::AddElement(view->GetObject(), "Content", Anchor::StretchTop, {0, 0}, {0, 1200}));
  }

  Recorder* target = nullptr;
  Button* lid = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

constexpr Vec2 k_lid{270, 672};
constexpr Vec2 k_crate{340, 672};  // on the crate, beside the button
constexpr Vec2 k_list{270, 280};

}  // namespace

TEST_F(PointerScene, AButtonOverATargetTakesThePressAloneBesideItTheTargetDoes) {
  Press(k_lid);
  Move(k_lid + Vec2{20, 0});
  Release(k_lid + Vec2{20, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(target->presses, 0) << "the crate under the button gets nothing of that press";

  // A press that barely moves is a tap.
  Press(k_crate);
  Move(k_crate + Vec2{4, 3});
  Release(k_crate + Vec2{4, 3});
  EXPECT_EQ(target->presses, 1);
  EXPECT_EQ(target->taps, 1);
  EXPECT_EQ(target->begins, 0);

  // A drag: it begins once, comes every frame held (the pointer still or not), ends once, and
  // the button it crosses is not pressed.
  Press(k_crate);
  Move(k_crate + Vec2{0, 30});
  Move(k_lid);
  Frames(3);
  Release(k_lid);
  EXPECT_EQ(target->presses, 2);
  EXPECT_EQ(target->begins, 1);
  EXPECT_GE(target->drags, 4);
  EXPECT_EQ(target->ends, 1);
  EXPECT_EQ(target->taps, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerScene, ADragBeginsAtOneDistanceForScrollViewsAndTargetsOnEveryDensity) {
  struct Case {
    float dpi, threshold;  // the pixels a press moves before it drags
  };
  for (const Case& c : {Case{96, 10}, Case{160, 10 * 160 / 96.0f}, Case{288, 30}}) {
    SCOPED_TRACE(c.dpi);
    Screen::dpi = c.dpi;
    EXPECT_FLOAT_EQ(EventSystem::DragThreshold(), c.threshold);
    for (float moved : {c.threshold - 1, c.threshold + 1}) {
      const bool drags = moved > c.threshold;
      const int begins = target->begins;
      Press(k_crate);
      Move(k_crate + Vec2{0, -moved});
      EXPECT_EQ(target->begins - begins, drags ? 1 : 0) << "the crate, moved " << moved;
      Release(k_crate + Vec2{0, -moved});

      Press(k_list);
      Move(k_list + Vec2{0, moved});
      EXPECT_EQ(EventSystem::Dragging() == scroll, drags) << "the list, moved " << moved;
      Release(k_list + Vec2{0, moved});
      Frames(60);  // the list settles back
    }
  }
}

TEST_F(PointerScene, ATargetSwitchedOffMidDragLosesTheGesture) {
  Press(k_crate);
  Move(k_crate + Vec2{0, -40});
  ASSERT_EQ(target->begins, 1);
  target->SetEnabled(false);
  Move(k_crate + Vec2{0, -60});
  Release(k_crate + Vec2{0, -60});
  EXPECT_EQ(EventSystem::Target(), nullptr);
  const int drags = target->drags;
  target->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(target->drags, drags);
  EXPECT_EQ(target->ends, 0) << "no call after it was switched off";
}
