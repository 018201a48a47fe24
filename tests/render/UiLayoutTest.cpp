// Layout of interface elements: anchors, pivots and sizes on screens of several shapes, the
// anchored position across resizes and moves, the safe-area fit, and camera-bound canvases.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "UiTestKit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

using namespace engine;
using uitest::ScreenRectOf;
using UiLayout = uitest::UiScene;

namespace {

struct ElementSpec {
  Anchor anchor;
  Vec2 position, size;
  float scale = 1;
  std::optional<Vec2> anchorMin = {}, anchorMax = {};  // raw anchors in place of the preset's
};

struct LayoutCase {
  const char* name;
  int screenW, screenH;
  float match;
  std::optional<ElementSpec> parent;  // else the element sits directly on the canvas
  ElementSpec element;
  Rect expected;  // screen pixels
};

// Scale factor for match 0.5 as the geometric mean of the two ratios (independent of the
// scaler's log/lerp form): 768 x 1024 -> sqrt(768/1080 * 1024/1920).
const float k_tabletScale = std::sqrt(768.0f / 1080.0f * 1024.0f / 1920.0f);

const LayoutCase k_cases[] = {
    {"StretchFillsScreen", 540, 960, 0.5f, {}, {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 540, 960}},
    {"StretchInset", 540, 960, 0.5f, {}, {Anchor::Stretch, {0, 0}, {-40, -40}}, {10, 10, 520, 940}},
    {"TopLeftCorner",
     540,
     960,
     0.5f,
     {},
     {Anchor::TopLeft, {10, -20}, {100, 50}},
     {5, 925, 50, 25}},
    {"Centre", 540, 960, 0.5f, {}, {Anchor::Center, {0, 0}, {200, 100}}, {220, 455, 100, 50}},
    {"BottomRightCorner",
     540,
     960,
     0.5f,
     {},
     {Anchor::BottomRight, {-10, 10}, {100, 100}},
     {485, 5, 50, 50}},
    {"LocalScaleAboutPivot",
     540,
     960,
     0.5f,
     {},
     {Anchor::Center, {0, 0}, {200, 100}, 2},
     {170, 430, 200, 100}},
    {"NestedStretchBottom",
     540,
     960,
     0.5f,
     ElementSpec{Anchor::Center, {100, 0}, {400, 400}},
     {Anchor::StretchBottom, {0, 0}, {0, 100}},
     {220, 380, 200, 50}},
    {"NestedLeftHalfOfTopRightPanel",
     540,
     960,
     0.5f,
     ElementSpec{Anchor::TopRight, {0, 0}, {300, 200}},
     {Anchor::Stretch, {0, 0}, {0, 0}, 1, Vec2{0, 0}, Vec2{0.5f, 1}},
     {390, 860, 75, 100}},
    {"ReferenceScreenIsOneToOne",
     1080,
     1920,
     0.5f,
     {},
     {Anchor::TopLeft, {10, -20}, {100, 50}},
     {10, 1850, 100, 50}},
    {"ReferenceScreenStretchInset",
     1080,
     1920,
     0.5f,
     {},
     {Anchor::Stretch, {0, 0}, {-40, -40}},
     {20, 20, 1040, 1880}},
    {"TabletTopLeft",
     768,
     1024,
     0.5f,
     {},
     {Anchor::TopLeft, {10, -20}, {100, 50}},
     {10 * k_tabletScale, 1024 - 70 * k_tabletScale, 100 * k_tabletScale, 50 * k_tabletScale}},
    {"TabletStretchStillFills",
     768,
     1024,
     0.5f,
     {},
     {Anchor::Stretch, {0, 0}, {0, 0}},
     {0, 0, 768, 1024}},
    {"TabletMatchWidthSpansWidth",
     768,
     1024,
     0.0f,
     {},
     {Anchor::Center, {0, 0}, {1080, 100}},
     {0, 512 - 50 * 768.0f / 1080.0f, 768, 100 * 768.0f / 1080.0f}},
    {"TabletMatchHeightSpansHeight",
     768,
     1024,
     1.0f,
     {},
     {Anchor::Center, {0, 0}, {100, 1920}},
     {384 - 50 * 1024.0f / 1920.0f, 0, 100 * 1024.0f / 1920.0f, 1024}},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UiLayoutTable : public uitest::UiScene, public ::testing::WithParamInterface<LayoutCase> {};

Object* Build(Object* parent, const ElementSpec& entry, const char* name) {
  RectTransform* rt = UiBuilder::AddElement(parent, name, entry.anchor, entry.position, entry.size);
  if (entry.anchorMin) rt->SetAnchors(*entry.anchorMin, *entry.anchorMax);
  rt->GetObject()->localScale = {entry.scale, entry.scale, 1};
  return rt->GetObject();
}

void ExpectRect(const Rect& got, const Rect& want, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.width, want.width, tolerance);
  EXPECT_NEAR(got.height, want.height, tolerance);
}

}  // namespace

TEST_P(UiLayoutTable, ElementLandsOnItsScreenRectangle) {
  const LayoutCase& c = GetParam();
  Screen::SetSize(c.screenW, c.screenH);
  canvas->SetMatchWidthOrHeight(c.match);
  Object* parent = c.parent ? Build(root, *c.parent, "Parent") : root;
  Object* element = Build(parent, c.element, "Element");
  ExpectRect(ScreenRectOf(element), c.expected);

  // The same layout built on the reference screen and then resized to this one: anchored
  // children follow their parents.
  Screen::SetSize(1080, 1920);
  Canvas::RefreshAll();
  Object* parent2 = c.parent ? Build(root, *c.parent, "Parent2") : root;
  Object* element2 = Build(parent2, c.element, "Element2");
  Screen::SetSize(c.screenW, c.screenH);
  Canvas::RefreshAll();
  ExpectRect(ScreenRectOf(element2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiLayoutTable, ::testing::ValuesIn(k_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiLayout, CanvasScalerSizesAndConversions) {
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_EQ(canvas->Size(), (Vec2{1080, 1920}));
  EXPECT_EQ(canvas->ScreenToCanvas({270, 480}), (Vec2{0, 0}));
  EXPECT_EQ(canvas->ScreenToCanvas({0, 960}), (Vec2{-540, 960}));
  EXPECT_EQ(canvas->CanvasToScreen({540, -960}), (Vec2{540, 0}));
  // A 19.5:9 phone keeps the reference scale between its width and height ratios.
  Screen::SetSize(1170, 2532);
  float k = canvas->ScaleFactor();
  EXPECT_GT(k, 1170.0f / 1080.0f);
  EXPECT_LT(k, 2532.0f / 1920.0f);
  EXPECT_NEAR(canvas->Size().x * k, 1170, 0.01f);
}

TEST_F(UiLayout, PlainObjectsFillTheirParentAndRotationTurnsAboutThePivot) {
  RectTransform* panel = UiBuilder::AddElement(root, "Panel", Anchor::Center, {0, 0}, {400, 200});
  Object* plain = world->Create("Plain", panel->GetObject());
  Object* inner =
      UiBuilder::AddElement(plain, "Inner", Anchor::Stretch, {0, 0}, {0, 0})->GetObject();
  ExpectRect(ScreenRectOf(inner), {170, 430, 200, 100});

  // 90 degrees about a bottom-left pivot swings the box to the left of its anchor point.
  RectTransform* bar = UiBuilder::AddElement(root, "Bar", Anchor::Center, {0, 0}, {200, 40});
  bar->SetPivot({0, 0});
  bar->SetAnchoredPosition({0, 0});
  bar->GetObject()->localRotation = 90;
  ExpectRect(ScreenRectOf(bar->GetObject()), {250, 480, 20, 100});
}

TEST_F(UiLayout, AnchoredPositionAndLocalPositionStayOneTruth) {
  RectTransform* rt = UiBuilder::AddElement(root, "Badge", Anchor::TopRight, {-20, -30}, {80, 80});
  Object* o = rt->GetObject();
  // The pivot sits at the canvas's top-right corner, moved by the anchored position.
  EXPECT_EQ(o->localPosition.xy(), (Vec2{540 - 20, 960 - 30}));
  // A tween moving the object (local position) is an anchored move.
  o->localPosition.x -= 100;
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-120, -30}));
  // Changing anchors keeps the anchored position: the badge jumps to the new corner.
  rt->SetAnchor(Anchor::BottomLeft);
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-120, -30}));
  EXPECT_EQ(o->localPosition.xy(), (Vec2{-540 - 120, -960 - 30}));

  // Offsets of a stretched element are its insets.
  RectTransform* panel = UiBuilder::AddElement(root, "Panel", Anchor::Stretch, {0, 0}, {0, 0});
  panel->SetOffsetMin({10, 20});
  panel->SetOffsetMax({-30, -40});
  EXPECT_EQ(panel->OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(panel->OffsetMax(), (Vec2{-30, -40}));
  ExpectRect(ScreenRectOf(panel->GetObject()), {5, 10, 520, 930});

  // Re-parenting with the world position kept keeps the place on screen, and the anchored
  // position is read afresh against the new parent.
  RectTransform* holder =
      UiBuilder::AddElement(root, "Holder", Anchor::Center, {200, 0}, {300, 300});
  RectTransform* chip = UiBuilder::AddElement(root, "Chip", Anchor::Center, {-100, 50}, {50, 50});
  Rect before = ScreenRectOf(chip->GetObject());
  chip->GetObject()->SetParent(holder->GetObject(), true);
  Canvas::RefreshAll();
  ExpectRect(ScreenRectOf(chip->GetObject()), before);
  EXPECT_EQ(chip->AnchoredPosition(), (Vec2{-300, 50}));
  // A parent that grows moves the child pinned to its corner.
  chip->Place(Anchor::TopLeft, {0, 0}, {50, 50});
  holder->SetSizeDelta({500, 300});
  ExpectRect(ScreenRectOf(chip->GetObject()), {270 + 100 - 125, 480 + 75 - 25, 25, 25});
}

TEST_F(UiLayout, SafeAreaAnchorsKeepPanelsOutOfTheNotch) {
  Screen::safeArea = {0, 40, 540, 880};  // 40 px off the bottom, 40 off the top
  RectTransform* safe = UiBuilder::AddElement(root, "SafeArea", Anchor::Stretch, {0, 0}, {0, 0});
  safe->FitToSafeArea();
  EXPECT_NEAR(safe->AnchorMin().x, 0, 1e-6);
  EXPECT_NEAR(safe->AnchorMin().y, 40.0f / 960.0f, 1e-6);
  EXPECT_NEAR(safe->AnchorMax().x, 1, 1e-6);
  EXPECT_NEAR(safe->AnchorMax().y, 920.0f / 960.0f, 1e-6);
  Object* topBar =
      UiBuilder::AddElement(safe->GetObject(), "TopBar", Anchor::StretchTop, {0, 0}, {0, 100})
          ->GetObject();
  ExpectRect(ScreenRectOf(topBar), {0, 920 - 50, 540, 50});
  // A safe area that shrinks later re-fits on the next call.
  Screen::safeArea = {20, 0, 500, 960};
  safe->FitToSafeArea();
  ExpectRect(ScreenRectOf(safe->GetObject()), {20, 0, 500, 960});
  ExpectRect(ScreenRectOf(topBar), {20, 910, 500, 50});
}

TEST_F(UiLayout, CameraCanvasPutsElementsInTheCamerasWorld) {
  Object* camObject = world->Create("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->localPosition = {3, -2, -10};
  auto* camera = camObject->AddComponent<Camera>();
  camera->orthographicSize = 8;
  canvas->SetWorldCamera(camera);
  EXPECT_EQ(canvas->renderMode, CanvasRenderMode::Camera);

  Button* coin = UiBuilder::AddButton(root, "CoinCounter", Anchor::TopLeft, {40, -60}, {200, 80});
  Vec2 screen = coin->ScreenCenter();
  EXPECT_NEAR(screen.x, (40 + 100) * 0.5f, 1e-3);
  EXPECT_NEAR(screen.y, 960 - (60 + 40) * 0.5f, 1e-3);
  // Its world position is where the camera shows that screen point.
  Vec3 at = coin->WorldCenter();
  Vec3 expected = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(at.x, expected.x, 1e-3);
  EXPECT_NEAR(at.y, expected.y, 1e-3);

  // The camera moves: the canvas follows at the start of the next frame.
  camObject->localPosition = {-5, 1, -10};
  Frame();
  at = coin->WorldCenter();
  expected = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(at.x, expected.x, 1e-3);
  EXPECT_NEAR(at.y, expected.y, 1e-3);

  // The scene's camera goes away: the binding reads as none and the canvas draws as overlay
  // (world positions become screen pixels) until it is bound again.
  world->DestroyImmediate(camObject);
  EXPECT_EQ(canvas->WorldCamera(), nullptr);
  Frame();
  at = coin->WorldCenter();
  EXPECT_NEAR(at.x, screen.x, 1e-3);
  EXPECT_NEAR(at.y, screen.y, 1e-3);

  // The next scene's camera: bound again, world positions are that camera's.
  Object* next = world->Create("Main Camera");
  next->SetTag("MainCamera");
  next->localPosition = {0, 10, -10};
  Camera* nextCamera = next->AddComponent<Camera>();
  canvas->BindToMainCamera();
  EXPECT_EQ(canvas->WorldCamera(), nextCamera);
  at = coin->WorldCenter();
  expected = nextCamera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(at.x, expected.x, 1e-3);
  EXPECT_NEAR(at.y, expected.y, 1e-3);
}
