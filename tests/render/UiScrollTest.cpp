// A scroll view driven by real pointer events: a tap on a card clicks it, a swipe over it
// scrolls instead, the content glides and springs back inside its edges, and switching the
// view off stops scrolling.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastTargetGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// The view is 600 x 400 units (pixels x 120..420, y 380..580); its content is a 1200-unit
// column anchored at the view's top, with a card at the top (centre pixel (270, 530)).
class ScrollScene : public uitest::UiScene {
 public:
  void SetUp() override {
    UiScene::SetUp();
    RectTransform* view =
        UiBuilder::AddElement(root, "Collection", Anchor::Center, {0, 0}, {600, 400});
    view->GetObject()->AddComponent<RectMask>();
    view->GetObject()->AddComponent<RaycastTargetGraphic>();
    scroll = view->GetObject()->AddComponent<ScrollRect>();
    content =
        UiBuilder::AddElement(view->GetObject(), "Content", Anchor::StretchTop, {0, 0}, {0, 1200});
    scroll->SetContent(content);
    card = UiBuilder::AddButton(content->GetObject(), "ShipCard", Anchor::Top, {0, -50}, {500, 100},
                                nullptr, [this] { ++clicks; });
  }
  // Presses at `from`, moves in `steps` frames to `to`, releases there.
  void Swipe(Vec2 from, Vec2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
    Release(to);
  }
  float ContentY() { return content->AnchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* card = nullptr;
  int clicks = 0;
};

constexpr Vec2 k_card{270, 530};

}  // namespace

TEST_F(ScrollScene, TapClicksTheCardSwipeScrollsInstead) {
  Tap(k_card, k_card);
  EXPECT_EQ(clicks, 1);
  // A small wobble under the threshold is still a tap.
  Press(k_card);
  Move(k_card + Vec2{3, 4});
  Release(k_card + Vec2{3, 4});
  EXPECT_EQ(clicks, 2);

  // A slow swipe up by 60 pixels (120 units) over the card: the content follows the finger
  // and the card loses its press.
  Press(k_card);
  for (int i = 1; i <= 6; ++i) Move(k_card + Vec2{0, 10.0f * i});
  EXPECT_NEAR(ContentY(), 120, 0.01f);
  EXPECT_FALSE(card->IsPressed());
  Release(k_card + Vec2{0, 60});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollScene, FlickGlidesThenStopsInsideTheEdges) {
  Swipe(k_card, k_card + Vec2{0, 150}, 3);  // fast: 50 pixels a frame
  float released = ContentY();
  Frames(5);
  EXPECT_GT(ContentY(), released + 10);  // still gliding
  Frames(300);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
  float y = scroll->NormalizedPosition().y;
  EXPECT_GE(y, -1e-3);
  EXPECT_LE(y, 1 + 1e-3);
}

TEST_F(ScrollScene, PullingPastTheEndStretchesThenSpringsBack) {
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4);  // the top is shown
  Press({270, 450});
  Move({270, 400});
  Move({270, 350});  // 100 pixels down = 200 units of pull past the top
  float pulled = -ContentY();
  EXPECT_GT(pulled, 20);
  EXPECT_LT(pulled, 200);  // the rubber band gives less than the finger
  Release({270, 350});
  Frames(60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);

  // Clamped movement never leaves the edge at all.
  scroll->movementType = ScrollRect::Movement::Clamped;
  Swipe({270, 450}, {270, 350}, 2);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
  // The far end: 800 units of spare content, shown at normalised 0.
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(ContentY(), 800, 1e-3);
  Swipe({270, 450}, {270, 550}, 2);
  EXPECT_NEAR(ContentY(), 800, 1e-3);
}

TEST_F(ScrollScene, SwitchedOffViewDoesNotScrollButCardsStillClick) {
  scroll->SetEnabled(false);
  Swipe({270, 450}, {270, 560}, 4);
  EXPECT_EQ(ContentY(), 0);
  Tap(k_card, k_card);
  EXPECT_EQ(clicks, 1);
  // Switched off in the middle of a drag: the drag ends where it is.
  scroll->SetEnabled(true);
  Press({270, 450});
  Move({270, 480});
  Move({270, 500});
  float at = ContentY();
  scroll->SetEnabled(false);
  Move({270, 560});
  Release({270, 560});
  EXPECT_EQ(ContentY(), at);
  EXPECT_EQ(EventSystem::Dragging(), nullptr);
}
