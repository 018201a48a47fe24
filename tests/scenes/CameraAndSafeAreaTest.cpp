/*
 * Checks two components that adapt to the screen's shape: one sets an orthographic camera's size
 * from the aspect, the other fits a panel's anchors to the safe rectangle. Both depend on the
 * static Screen, so each test sets it before adding the component, then steps a World to let it
 * react. SafeArea has static state of its own, which the second test resets before use.
 */
#include <gtest/gtest.h>

#include "Tools/OrthoSizePorAspect.h"
#include "UI/SafeArea.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

TEST(OrthoSizePorAspect, FitsTheReferenceWidthToTheAspect) {
  struct Case {
    int w, h;
    bool keepWidth;
    bool orthographic;
    float expected;
  };
  for (Case c : {Case{540, 960, true, true, 1920.0f / 1080.0f / 0.5625f * 7},  // about 22.12
                 Case{1080, 2340, true, true, 1920.0f / 1080.0f / (1080.0f / 2340.0f) * 7},
                 Case{540, 960, false, true, 7},
                 Case{540, 960, true, false, 5}}) {  // a perspective camera is left alone
    Screen::SetSize(c.w, c.h);
    World w;
    Object* o = w.Create("cam");
    Camera* cam = o->AddComponent<Camera>();
    cam->orthographic = c.orthographic;
    // Starting at 5 tells the outcomes apart: 7 must have been written by the component, while 5
    // means it left the size alone.
    cam->orthographicSize = 5;
    auto* fit = o->AddComponent<OrthoSizePorAspect>();
    fit->mantenerAncho = c.keepWidth;
    w.Step(Time::kFrameTime);
    EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-3) << c.w << "x" << c.h;
  }
  EXPECT_NEAR(1920.0f / 1080.0f / 0.5625f * 7, 22.12f, 0.01f);
}

TEST(SafeArea, PanelsFollowTheSafeRectangleAndChangesReapply) {
  Screen::SetSize(1000, 2000);
  Screen::safeArea = {0, 100, 1000, 1800};
  SafeArea::helpers.clear();
  SafeArea::lastOrientation = SafeArea::Orientation::Unknown;
  World w;
  Canvas* canvas = UiBuilder::AddCanvas(w, "UI", 0);
  RectTransform* panel =
      UiBuilder::AddElement(canvas->GetObject(), "Panel", Anchor::Stretch, {0, 0}, {0, 0});
  panel->GetObject()->SetTag("SafeArea");
  RectTransform* hidden =
      UiBuilder::AddElement(canvas->GetObject(), "Hidden", Anchor::Stretch, {0, 0}, {0, 0});
  hidden->GetObject()->SetActive(false);
  int raised = 0;
  SafeArea::OnResolutionOrOrientationChanged = {[&] { ++raised; }};
  auto* fitter = canvas->GetObject()->AddComponent<SafeArea>();
  (void)fitter;
  // No frame has run yet, so adding the component has already applied the rectangle, as fractions
  // of the screen: 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95.
  EXPECT_FLOAT_EQ(panel->AnchorMin().y, 0.05f);
  EXPECT_FLOAT_EQ(panel->AnchorMax().y, 0.95f);
  EXPECT_FLOAT_EQ(hidden->AnchorMin().y, 0.0f);  // inactive and not listed: left alone

  Screen::safeArea = {50, 0, 900, 2000};
  w.Step(Time::kFrameTime);
  EXPECT_FLOAT_EQ(panel->AnchorMin().x, 0.05f);
  EXPECT_FLOAT_EQ(panel->AnchorMax().x, 0.95f);
  EXPECT_EQ(raised, 0);  // the safe area alone raises nothing

  Screen::width = 1200;  // a resize keeps the safe area: the event only
  w.Step(Time::kFrameTime);
  EXPECT_EQ(raised, 1);
  // The handler captures the local counter by reference and the list is static, so it must be
  // emptied before the test returns.
  SafeArea::OnResolutionOrOrientationChanged.clear();
  Screen::SetSize(540, 960);
}
