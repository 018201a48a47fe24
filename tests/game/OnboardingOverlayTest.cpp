// The tutorial overlay built from its persistent-set template, and the hand cursor, in a real
// World stepped frame by frame: hand loops on unscaled time, circle, text, focus frames, closing
// and the camera binding across scene changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Managers/TutorialManager.h"
#include "Tools/HandFollow.h"
#include "Util/PauseStatus.h"
#include "content/art/GameArt.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scenes/GameRuntime.h"
#include "scenes/SceneKit.h"
#include "scenes/game/OnboardingScene.h"

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks the tutorial overlay and the hand cursor by calling them directly in a small world with
// two bare scenes, then stepping frames and reading positions, scales and alphas at chosen
// moments. SetUp loads scene A, creates the overlay from its template and keeps it in t; the tests
// then drive t, except the last, which builds a cursor of its own. Expected values depend on
// elapsed frames, so the order and length of the Step and Seconds calls are part of what is
// checked. An added or removed step shifts the later readings in that test.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    world->RegisterScene("A",
                         [](engine::World& w) { scenes::AddMainCamera(w, 7, Color::Black()); });
    // A scene with its own interface camera beside the main one.
    world->RegisterScene("B", [](engine::World& w) {
      scenes::AddMainCamera(w, 7, Color::Black());
      Object* ui = w.Create("UICamera");
      ui->AddComponent<engine::Camera>()->orthographicSize = 3;
    });
    // The scene is loaded before the overlay is created so that a main camera already exists; the
    // first test checks the canvas's camera binding before any frame has run.
    world->LoadSceneNow("A");
    // Surviving a scene load matters to the camera test, which goes from A to B and back with this
    // same overlay.
    world->Instantiate(TutorialManagerTemplate)->MarkDontDestroyOnLoad();
    t = TutorialManager::s_Instance;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null t.
    ASSERT_NE(t, nullptr);
  }
  void TearDown() override { rt.reset(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt->StepFrame();
    }
  }
  // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose a frame when the
  // division lands just under an integer.
  void Seconds(float s) { Step(int(s / engine::Time::kFrameTime + 0.5f)); }
  Object* Hand() const { return t->swipeImage->GetObject(); }

  // Owns the runtime. The two raw pointers below are borrowed from it and must not be used once
  // TearDown has reset it.
  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  TutorialManager* t = nullptr;
};

TEST_F(Overlay, StartsClosedWithNothingCatchingThePointer) {
  EXPECT_EQ(t->canvasGroup->alpha, 0);
  EXPECT_EQ(t->swipeImage->color.a, 0);
  EXPECT_FALSE(t->blockPanel1->ActiveSelf());
  EXPECT_FALSE(t->blockPanel2->ActiveSelf());
  EXPECT_FALSE(t->TextOpen());
  EXPECT_EQ(t->canvas->WorldCamera(), engine::Camera::Main());
  // Shown in full, the hand, text and circle must not swallow a tap meant for the game.
  t->ShowHandTap({0, 0, 0});
  t->Text("Tap here", 0);
  t->Circle({0, 0, 0});
  // Long enough for the delayed fade and growth to finish, so the raycast below misses because
  // these elements let the pointer through, not because they are still invisible.
  Seconds(1.0f);
  engine::UiHit hit;
  EXPECT_FALSE(t->canvas->Raycast(t->canvas->CanvasToScreen({0, 0}), hit));
}

// The marker is the control: its tween stands still under the same pause, which shows that the
// hand moves because it runs on unscaled time and not because the pause failed.
TEST_F(Overlay, TheTapHandKeepsMovingWhileTheGameIsPaused) {
  Object* marker = world->Create("Marker");
  const Vec3 p{1, -2, 0};
  t->ShowHandTap(p);
  engine::Tweens::MoveY(marker, 5, 1.0f);  // an ordinary animation, held by the pause
  PauseStatus::Pause();
  EXPECT_EQ(Hand()->Position(), p);
  EXPECT_FLOAT_EQ(Hand()->localRotation, 120);

  Seconds(0.4f);
  EXPECT_NEAR(Hand()->Position().y, p.y + 1, 0.02f);  // up one unit in 0.4 s
  EXPECT_NEAR(t->swipeImage->color.a, 1, 1e-4f);      // faded in over 0.2 s
  EXPECT_EQ(t->canvasGroup->alpha, 0);                // the overlay waits half a second
  Seconds(0.4f);
  EXPECT_NEAR(Hand()->Position().y, p.y, 0.02f);  // and back down
  EXPECT_NEAR(t->canvasGroup->alpha, 1, 0.12f);
  // One second in total. A rise and fall takes 0.8 s, so this is 0.2 s into the second rise, half
  // of its 0.4 s, where a sine ease stands at sin(45 deg) = 0.707.
  Seconds(0.2f);
  EXPECT_NEAR(Hand()->Position().y, p.y + 0.707f, 0.03f);  // the loop goes on: sin(45 deg)
  EXPECT_EQ(t->canvasGroup->alpha, 1);
  EXPECT_EQ(marker->Position().y, 0);  // the pause did hold the game
}

// One pass lasts 1.4 s: 0.2 s fading in at the start point, 1.0 s crossing, 0.2 s fading out at
// the end point. The readings fall at 0.2, 0.7, 1.2, 1.4 and 1.5 s.
TEST_F(Overlay, TheSwipeFadesInCrossesFadesOutAndStartsAgain) {
  // Leaves a tap hand behind, turned by 120 degrees and placed elsewhere, so the swipe has to
  // replace the rotation and position at once.
  t->ShowHandTap({3, 3, 0});
  const Vec3 a{0, -3, 0}, b{2, 1, 0};
  t->ShowHandSwipe(a, b, 1.0f);
  EXPECT_EQ(Hand()->localRotation, 0);
  EXPECT_EQ(Hand()->Position(), a);
  Seconds(0.2f);
  EXPECT_NEAR(t->swipeImage->color.a, 1, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(Hand()->Position(), a), 0, 1e-3f);
  Seconds(0.5f);  // halfway, at an even pace
  // Halfway from (0, -3) to (2, 1) is (1, -1). The y tolerance is double because y covers 4 units
  // while x covers 2.
  EXPECT_NEAR(Hand()->Position().x, 1, 0.04f);
  EXPECT_NEAR(Hand()->Position().y, -1, 0.08f);
  Seconds(0.5f);
  EXPECT_NEAR(Vec3::Distance(Hand()->Position(), b), 0, 1e-3f);
  Seconds(0.2f);
  EXPECT_NEAR(t->swipeImage->color.a, 0, 1e-4f);
  Seconds(0.1f);  // the next pass, from the start again
  EXPECT_NEAR(Vec3::Distance(Hand()->Position(), a), 0, 1e-3f);
  EXPECT_GT(t->swipeImage->color.a, 0.2f);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::Swipe);
  EXPECT_EQ(t->HandFrom(), a);
  EXPECT_EQ(t->HandTo(), b);
}

TEST_F(Overlay, TheCircleGrowsAfterItsDelayAndAHiddenCircleStaysHidden) {
  t->Circle({1, 2, 0});
  EXPECT_EQ(t->attentionTransform->Position().xy(), (Vec2{1, 2}));
  Seconds(0.25f);
  EXPECT_EQ(t->attentionTransform->localScale.x, 0);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(t->attentionTransform->localScale.x, TutorialManager::k_circleScale);
  EXPECT_EQ(t->canvasGroup->alpha, 1);

  t->Circle({0, 0, 0});
  Step(3);
  // Hiding must also cancel the waiting growth, otherwise the circle would appear by itself during
  // the next second.
  t->HideCircle();  // while the growth still waits for its delay
  Seconds(1.0f);
  EXPECT_EQ(t->attentionTransform->localScale.x, 0);
}

TEST_F(Overlay, TextPopsInPulsesAndHides) {
  t->Text("Drag your ship\nonto the board", 500);
  EXPECT_EQ(t->tutorialText->text, "Drag your ship\nonto the board");
  EXPECT_TRUE(t->tutorialTextParent->GetObject()->ActiveSelf());
  EXPECT_EQ(t->tutorialTextParent->AnchoredPosition(), (Vec2{0, 500}));
  // Read before any frame has run, so the box must already be sized for the two-line text when
  // Text returns.
  EXPECT_GT(t->textLayout->Size().y, t->tutorialText->Measure().height);  // the box fits it
  Seconds(0.1f);
  EXPECT_TRUE(t->TextOpen());
  Seconds(0.2f);
  // Two objects scale separately: the parent pops in and settles at 1, while the text inside it
  // swells and comes back.
  EXPECT_GT(t->tutorialText->GetObject()->localScale.x, 1.05f);  // the pulse
  EXPECT_NEAR(t->tutorialTextParent->GetObject()->localScale.x, 1, 1e-3f);
  Seconds(0.3f);
  EXPECT_NEAR(t->tutorialText->GetObject()->localScale.x, 1, 1e-3f);

  t->HideText();
  EXPECT_FALSE(t->tutorialTextParent->GetObject()->ActiveSelf());
  Seconds(0.15f);
  EXPECT_FALSE(t->TextOpen());
  // The text was the only thing shown, so hiding it takes the whole overlay down as well.
  EXPECT_EQ(t->canvasGroup->alpha, 0);
}

TEST_F(Overlay, CloseTurnsEverythingOffForGood) {
  t->ShowHandSwipe({0, 0, 0}, {1, 1, 0}, 1);
  t->Circle({0, 1, 0});
  t->Text("Hello", 0);
  t->blockPanel1->SetActive(true);
  t->blockPanel2->SetActive(true);
  // Two frames are too few for the delayed fade and circle growth to begin, so Close meets them
  // while they still wait.
  Step(2);
  t->Close();
  Seconds(1.5f);  // nothing delayed comes back
  EXPECT_EQ(t->canvasGroup->alpha, 0);
  EXPECT_EQ(t->swipeImage->color.a, 0);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::None);
  EXPECT_EQ(t->attentionTransform->localScale.x, 0);
  EXPECT_FALSE(t->blockPanel1->ActiveSelf());
  EXPECT_FALSE(t->blockPanel2->ActiveSelf());
  EXPECT_EQ(t->tutorialText->text, "");
  EXPECT_FALSE(t->TextOpen());
}

TEST_F(Overlay, FocusFramesShrinkOntoTheirPlaceAndHide) {
  struct Case {
    const char* name;
    engine::RectTransform* rect;
    void (TutorialManager::*focus)();
    void (TutorialManager::*hide)();
    float time;
  };
  const Case cases[] = {
      {"piece", t->pieceRect, &TutorialManager::FocusPiece, &TutorialManager::HidePiece, 0.4f},
      {"board", t->boardRect, &TutorialManager::FocusBoard, &TutorialManager::HideBoard, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = c.rect->GetObject();
    // std::invoke rather than (t->*c.focus)(): GCC 12's vptr check of a member-function pointer
    // called on a fixture member tests the wrong address and reports a fault that is not there.
    std::invoke(c.focus, t);
    EXPECT_TRUE(o->ActiveSelf());
    // Read before any frame: the focus call itself sets the scale to 20, and the tween then brings
    // it down to 1 within the case's time.
    EXPECT_EQ(o->localScale.x, 20);
    Seconds(c.time);
    EXPECT_NEAR(o->localScale.x, 1, 1e-3f);
    std::invoke(c.hide, t);
    Seconds(0.15f);
    EXPECT_FALSE(o->ActiveSelf());
  }
  EXPECT_EQ(t->pieceRect->AnchoredPosition(), (Vec2{0, TutorialManager::k_pieceFocusY}));
}

TEST_F(Overlay, SwitchToRectTransformMapsACentreThroughTheScreen) {
  t->FocusPiece();
  // Lets the frame finish its 0.4 s shrink before its centre is measured.
  Seconds(0.5f);
  const Vec2 local = TutorialManager::SwitchToRectTransform(t->pieceRect, t->canvasRectTransform);
  EXPECT_NEAR(local.x, 0, 0.5f);
  EXPECT_NEAR(local.y, TutorialManager::k_pieceFocusY, 0.5f);
  // A null on either side gives the zero vector instead of a dereference.
  EXPECT_EQ(TutorialManager::SwitchToRectTransform(nullptr, t->canvasRectTransform), (Vec2{}));
  EXPECT_EQ(TutorialManager::SwitchToRectTransform(t->pieceRect, nullptr), (Vec2{}));
}

// Scene B holds both cameras, so it shows the preference; going back to A removes the interface
// camera, and the canvas must return to the main one.
TEST_F(Overlay, ItFollowsTheSceneCameraPreferringTheInterfaceCamera) {
  world->LoadScene("B");
  Step(2);
  Object* ui = world->Find("UICamera");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(t->canvas->WorldCamera(), ui->GetComponent<engine::Camera>());
  EXPECT_EQ(t->canvas->planeDistance, 1);
  world->LoadScene("A");
  Step(2);
  // Without this check the comparison below would also pass if both sides were null.
  ASSERT_NE(t->canvas->WorldCamera(), nullptr);
  EXPECT_EQ(t->canvas->WorldCamera(), engine::Camera::Main());
  EXPECT_EQ(TutorialManager::s_Instance, t);
}

TEST_F(Overlay, ASecondOverlayStaysUnregisteredAndLeavesTheFirstAlone) {
  t->ShowHandTap({0, 0, 0});
  Object* second = world->Instantiate(TutorialManagerTemplate);
  Step();
  EXPECT_TRUE(second->Alive());
  EXPECT_EQ(TutorialManager::s_Instance, t);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);
  // Destroying the unregistered copy must not clear the instance pointer, which still belongs to
  // the first overlay.
  world->DestroyImmediate(second);
  EXPECT_EQ(TutorialManager::s_Instance, t);
}

TEST_F(Overlay, TheHandCursorGlidesToThePointerAndDipsOnAPress) {
  HandFollow* follow = scenes::BuildHandCursor(*world, nullptr);
  Step();
  Object* hand = follow->hand;
  const engine::Canvas* canvas = follow->canvas;
  ASSERT_EQ(canvas->WorldCamera(), engine::Camera::Main());
  hand->localPosition = {0, 0, 0};
  // Position and counter are set by hand because the frame above has already run the cursor, and
  // the distances below assume a start at 0.
  follow->clickCounter = 0;
  // 400 canvas units to the right of the centre.
  engine::Input::QueueMove(canvas->CanvasToScreen({400, 0}));
  Step();
  // speed min(400 / 20, 10) + 5 = 15, slowed by 0.45 while the counter is still at 0: 0.225.
  EXPECT_NEAR(hand->localPosition.x, 90, 0.5f);
  Step();
  // The gap is now 310, and min(310 / 20, 10) + 5 is still 15; without the slowdown the hand
  // covers half of it, 155, and reaches 245.
  EXPECT_NEAR(hand->localPosition.x, 90 + 310 * 0.5f, 0.5f);  // 15 / 30 of the gap
  EXPECT_NEAR(follow->objectivePosition.x, 400, 0.5f);

  engine::Input::QueuePress(canvas->CanvasToScreen({400, 0}));
  Step();
  EXPECT_EQ(follow->clickCounter, 19);
  // The first frame takes the scale 65% of the way from 1 to its pressed size of 0.9, giving
  // 0.935.
  EXPECT_NEAR(hand->localScale.x, 1 - 0.1f * 0.65f, 1e-4f);
  Step(10);
  EXPECT_NEAR(hand->localScale.x, 0.9f, 1e-3f);
  engine::Input::QueueRelease(canvas->CanvasToScreen({400, 0}));
  Step(25);
  EXPECT_NEAR(hand->localScale.x, 1, 1e-3f);
  EXPECT_NEAR(hand->localPosition.x, 400, 1);
}

}  // namespace
