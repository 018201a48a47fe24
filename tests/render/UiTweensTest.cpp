// Interface values animated over real frames: a panel fading in through its group, a loading
// bar filling, a button sliding by its anchored position, and a tween outliving its widget.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
class UiTweenScene : public uitest::UiScene {
 public:
  void SetUp() override {
    UiScene::SetUp();
    Tweens::Install(*world);
  }
  void TearDown() override {
    Tweens::Reset();
    UiScene::TearDown();
  }
};
}  // namespace

TEST_F(UiTweenScene, PanelFadesBarFillsButtonSlides) {
  RectTransform* panel = UiBuilder::AddElement(root, "ShopPanel", Anchor::Stretch, {0, 0}, {0, 0});
  auto* group = panel->GetObject()->AddComponent<CanvasGroup>();
  group->alpha = 0;
  Slider* bar =
      UiBuilder::AddProgressBar(panel->GetObject(), "LoadingBar", Anchor::Center, {0, 0}, {400, 40},
                                nullptr, Color::Black(), nullptr, Color::White());
  Button* sell =
      UiBuilder::AddButton(panel->GetObject(), "Sell", Anchor::Bottom, {0, -520}, {300, 120});

  UiTweens::Fade(group, 1, 0.3f).SetEase(Ease::Linear);
  UiTweens::Value(bar, 1, 0.3f).SetEase(Ease::Linear);
  UiTweens::AnchorPos(sell->GetObject()->GetComponent<RectTransform>(), {0, 20}, 0.3f);
  Frames(3);  // a third of the way: 0.1 s of 0.3
  EXPECT_NEAR(group->alpha, 1.0f / 3, 1e-4);
  EXPECT_NEAR(bar->Value(), 1.0f / 3, 1e-4);
  EXPECT_NEAR(uitest::ScreenRectOf(bar->FillRect()->GetObject()).width, 200.0f / 3, 0.01f);
  Frames(6);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  // The button is where its anchored position says, and a tap there presses it.
  EXPECT_EQ(sell->ScreenCenter(), (Vec2{270, 10 + 30}));
  int clicks = 0;
  sell->AddListener([&clicks] { ++clicks; });
  Tap(sell->ScreenCenter(), sell->ScreenCenter());
  EXPECT_EQ(clicks, 1);

  // A panel destroyed mid-fade takes its tween with it.
  UiTweens::Fade(group, 0, 1.0f);
  Frame();
  world->Destroy(panel->GetObject());
  Frames(40);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}
