// Buttons driven by real pointer events through Input and the event system, frame by frame:
// what clicks, what blocks a click, the pressed look, the shown-button registry.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastTargetGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

// On the 540 x 960 screen the button covers pixels x 220..320, y 455..505.
constexpr Vec2 k_onButton{270, 480};
constexpr Vec2 k_offButton{270, 700};

class ButtonScene : public uitest::UiScene {
 public:
  void SetUp() override {
    UiScene::SetUp();
    button = UiBuilder::AddButton(root, "BattleButton", Anchor::Center, {0, 0}, {200, 100}, nullptr,
                                  [this] { ++clicks; });
  }
  Button* button = nullptr;
  int clicks = 0;
};

struct ClickCase {
  const char* name;
  std::function<void(ButtonScene&, Button*, Object* root)> setup;
  Vec2 press, release;
  int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ButtonClickTable : public ButtonScene, public ::testing::WithParamInterface<ClickCase> {};

Object* Cover(Object* parent, const char* name) {
  return UiBuilder::AddImage(parent, name, Anchor::Center, {0, 0}, {400, 400})->GetObject();
}

const ClickCase k_clickCases[] = {
    {"PressAndReleaseOverIt", [](auto&, auto*, auto*) {}, k_onButton, k_onButton, 1},
    {"ReleaseElsewhereOnIt", [](auto&, auto*, auto*) {}, k_onButton, {225, 460}, 1},
    {"ReleaseOutside", [](auto&, auto*, auto*) {}, k_onButton, k_offButton, 0},
    {"PressOutsideReleaseOver", [](auto&, auto*, auto*) {}, k_offButton, k_onButton, 0},
    {"CoveringImageBlocks", [](auto&, auto*, Object* r) { Cover(r, "Veil"); }, k_onButton,
     k_onButton, 0},
    {"CoveringImageWithoutRaycastTargetLetsThrough",
     [](auto&, auto*, Object* r) {
       Cover(r, "Veil")->GetComponent<UIImage>()->raycastTarget = false;
     },
     k_onButton, k_onButton, 1},
    {"CoveringLabelLetsThrough",
     [](auto&, auto*, Object* r) {
       UiBuilder::AddText(r, "Caption", Anchor::Center, {0, 0}, {400, 400}, "Hello");
     },
     k_onButton, k_onButton, 1},
    {"CoveringPanelNotBlockingRaycastsLetsThrough",
     [](auto&, auto*, Object* r) {
       Cover(r, "Veil")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     k_onButton, k_onButton, 1},
    {"InvisibleTouchAreaBlocks",
     [](auto&, auto*, Object* r) {
       UiBuilder::AddElement(r, "Blocker", Anchor::Stretch, {0, 0}, {0, 0})
           ->GetObject()
           ->AddComponent<RaycastTargetGraphic>();
     },
     k_onButton, k_onButton, 0},
    {"GroupNotInteractable",
     [](auto&, auto*, Object* r) { r->AddComponent<CanvasGroup>()->interactable = false; },
     k_onButton, k_onButton, 0},
    {"GroupIgnoringParentsIsInteractable",
     [](auto&, Button* b, Object* r) {
       r->AddComponent<CanvasGroup>()->interactable = false;
       b->GetObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     k_onButton, k_onButton, 1},
    {"NotInteractable", [](auto&, Button* b, auto*) { b->interactable = false; }, k_onButton,
     k_onButton, 0},
    {"Inactive", [](auto&, Button* b, auto*) { b->GetObject()->SetActive(false); }, k_onButton,
     k_onButton, 0},
    {"DisabledButtonComponent", [](auto&, Button* b, auto*) { b->SetEnabled(false); }, k_onButton,
     k_onButton, 0},
    {"IconInsideTheButtonPressesIt",
     [](auto&, Button* b, auto*) {
       // An icon that sticks out of the button's top edge.
       UiBuilder::AddImage(b->GetObject(), "Icon", Anchor::Top, {0, 40}, {60, 60});
     },
     {270, 515},
     {270, 515},
     1},
    {"HigherCanvasOnTopBlocks",
     [](ButtonScene& s, auto*, auto*) {
       Cover(UiBuilder::AddCanvas(*s.world, "Popup", 5)->GetObject(), "PopupVeil");
     },
     k_onButton, k_onButton, 0},
    {"LowerCanvasBelowDoesNotBlock",
     [](ButtonScene& s, auto*, auto*) {
       Cover(UiBuilder::AddCanvas(*s.world, "Backdrop", -5)->GetObject(), "BackdropVeil");
     },
     k_onButton, k_onButton, 1},
    {"EarlierSiblingBelowDoesNotBlock",
     [](auto&, Button* b, Object* r) {
       Cover(r, "Under");
       b->GetObject()->SetAsLastSibling();
     },
     k_onButton, k_onButton, 1},
    {"MaskedOutButtonCannotBePressed",
     [](auto&, Button* b, Object* r) {
       // A scroll view whose content has scrolled the button out of the visible window.
       RectTransform* view = UiBuilder::AddElement(r, "View", Anchor::Center, {0, 300}, {600, 200});
       view->GetObject()->AddComponent<RectMask>();
       b->GetObject()->SetParent(view->GetObject(), true);
     },
     k_onButton, k_onButton, 0},
};

}  // namespace

TEST_P(ButtonClickTable, TapThroughInput) {
  const ClickCase& c = GetParam();
  c.setup(*this, button, root);
  Frame();
  Tap(c.press, c.release);
  Frames(2);
  EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTable, ::testing::ValuesIn(k_clickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonScene, ClickRunsOnTheReleaseFrameBeforeUpdate) {
  struct Watcher : Component {
    int* clicks;
    int seenAtUpdate = -1;
    explicit Watcher(int* c) : clicks(c) {}
    void Update() override {
      if (Input::GetMouseButtonUp()) seenAtUpdate = *clicks;
    }
  };
  auto* watcher = world->Create("Watcher")->AddComponent<Watcher>(&clicks);
  Press(k_onButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Release(k_onButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(watcher->seenAtUpdate, 1);  // the game's Update of that frame sees the click done
}

TEST_F(ButtonScene, PressedLookWhileHeldOverIt) {
  auto* image = button->GetObject()->GetComponent<UIImage>();
  ASSERT_EQ(button->TargetGraphic(), image);
  image->color = Color(1, 0.5f, 0.5f, 1);  // the game's own colour is never overwritten
  Frame();
  EXPECT_EQ(image->Tint(), button->normalColor);

  Press(k_onButton);
  Frames(3);  // fadeDuration 0.1 s = 3 frames
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(image->Tint(), button->pressedColor);
  EXPECT_FLOAT_EQ(button->PressScale(), 0.95f);
  EXPECT_EQ(image->color, Color(1, 0.5f, 0.5f, 1));
  // Drawn smaller about the pivot, children too; hits keep the full rectangle.
  Affine2 drawn, laidOut;
  ASSERT_TRUE(Canvas::ObjectToScreen(button->GetObject(), drawn, true));
  ASSERT_TRUE(Canvas::ObjectToScreen(button->GetObject(), laidOut, false));
  EXPECT_NEAR(drawn.Apply({100, 50}).x, 270 + 50 * 0.95f, 1e-3);
  EXPECT_NEAR(laidOut.Apply({100, 50}).x, 320, 1e-3);

  // Dragged off it: back to normal while still held; back on: pressed again.
  Move(k_offButton);
  Frames(3);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_FALSE(button->IsPointerInside());
  EXPECT_EQ(image->Tint(), button->normalColor);
  EXPECT_FLOAT_EQ(button->PressScale(), 1);
  Move(k_onButton);
  Frames(3);
  EXPECT_EQ(image->Tint(), button->pressedColor);

  Release(k_onButton);
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(image->Tint(), button->normalColor);
  EXPECT_FLOAT_EQ(button->PressScale(), 1);

  // A group switching interaction off shows the disabled look.
  root->AddComponent<CanvasGroup>()->interactable = false;
  Frames(3);
  EXPECT_EQ(image->Tint(), button->disabledColor);
}

TEST_F(ButtonScene, LosingTheButtonWhileHeldNeverClicks) {
  // Deactivated while held, then shown again before the release.
  Press(k_onButton);
  button->GetObject()->SetActive(false);
  Frame();
  EXPECT_EQ(EventSystem::Pressed(), nullptr);
  button->GetObject()->SetActive(true);
  Release(k_onButton);
  EXPECT_EQ(clicks, 0);

  // Made non-interactable while held.
  Press(k_onButton);
  button->interactable = false;
  Release(k_onButton);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;

  // Destroyed while held (the scene changes under the finger).
  Press(k_onButton);
  world->Destroy(button->GetObject());
  Frame();
  Release(k_onButton);
  Frames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::Pressed(), nullptr);
}

TEST_F(ButtonScene, ListenersCanTearDownTheirOwnScreen) {
  // A close button that destroys its own panel, and a listener added during a click, which
  // runs from the next click on.
  int later = 0;
  button->AddListener([this, &later] { button->AddListener([&later] { ++later; }); });
  Tap(k_onButton, k_onButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 0);
  Tap(k_onButton, k_onButton);
  EXPECT_EQ(later, 1);

  button->AddListener([this] { world->Destroy(button->GetObject()); });
  Tap(k_onButton, k_onButton);
  Frames(2);
  EXPECT_EQ(Button::Find("BattleButton"), nullptr);

  // Removing a listener by id, also from inside a click.
  Button* other = UiBuilder::AddButton(root, "Other", Anchor::Center, {0, 0}, {200, 100});
  int hits = 0;
  int remove = other->AddListener([&hits] { ++hits; });
  other->AddListener([&hits] { hits += 10; });
  other->RemoveListener(remove);
  int selfRemoving = 0;
  selfRemoving = other->AddListener([&, other] {
    hits += 100;
    other->RemoveListener(selfRemoving);
  });
  Tap(k_onButton, k_onButton);
  Tap(k_onButton, k_onButton);
  EXPECT_EQ(hits, 10 + 100 + 10);

  // A listener that destroys its button at once: the listeners after it do not run and
  // nothing touches the deleted button.
  other->RemoveAllListeners();
  int after = 0;
  other->AddListener([this, other] { world->DestroyImmediate(other->GetObject()); });
  other->AddListener([&after] { ++after; });
  Tap(k_onButton, k_onButton);
  Frames(2);
  EXPECT_EQ(Button::Find("Other"), nullptr);
  EXPECT_EQ(after, 0);
}

TEST_F(ButtonScene, PointerOverUiOnlyForRaycastTargets) {
  UiBuilder::AddText(root, "Title", Anchor::Top, {0, -100}, {600, 120}, "Fleet");
  UiBuilder::AddElement(root, "TouchArea", Anchor::Bottom, {0, 0}, {1080, 200})
      ->GetObject()
      ->AddComponent<RaycastTargetGraphic>();
  struct Probe {
    Vec2 at;
    bool over;
  };
  const Probe probes[] = {
      {k_onButton, true},    // the button's image
      {k_offButton, false},  // empty canvas: the board below gets the tap
      {{270, 910}, false},   // over the title text only
      {{270, 20}, true},     // the invisible touch area
  };
  for (const Probe& p : probes) {
    Move(p.at);
    EXPECT_EQ(EventSystem::IsPointerOverUI(), p.over) << p.at.x << "," << p.at.y;
  }
  // A hidden canvas catches nothing.
  root->SetActive(false);
  Move(k_onButton);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(ButtonScene, RegistryListsShownButtonsForTheScript) {
  Button* shop = UiBuilder::AddButton(root, "ShopButton", Anchor::BottomLeft, {20, 20}, {200, 100});
  Button* hidden =
      UiBuilder::AddButton(root, "SellButton", Anchor::BottomRight, {0, 0}, {200, 100});
  hidden->GetObject()->SetActive(false);
  EXPECT_EQ(Button::All().size(), 2u);
  EXPECT_EQ(Button::Find("SellButton"), nullptr);
  ASSERT_EQ(Button::Find("ShopButton"), shop);
  EXPECT_EQ(shop->ScreenCenter(), (Vec2{10 + 50, 10 + 25}));

  // `click NAME` taps the listed centre and it lands on that very button.
  int shopClicks = 0;
  shop->AddListener([&shopClicks] { ++shopClicks; });
  Vec2 at = Button::Find("ShopButton")->ScreenCenter();
  Tap(at, at);
  EXPECT_EQ(shopClicks, 1);
  EXPECT_EQ(clicks, 0);

  hidden->GetObject()->SetActive(true);
  EXPECT_EQ(Button::All().size(), 3u);
  world->Destroy(hidden->GetObject());
  Frame();
  EXPECT_EQ(Button::All().size(), 2u);
}
