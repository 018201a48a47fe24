/*
 * Assembles the welcome popup and the hand cursor as object trees in code, and reports the
 * tutorial's state to the automation dump. Each builder creates its objects, then hands the
 * references to the component that drives them. BuildOnboarding also stores its component in
 * s_popup, which the dump provider reads later, so popup state is reported only after a build. The
 * rest of the dump comes from the TutorialManager singleton at the moment of each dump.
 */
#include "scenes/game/OnboardingScene.h"

#include "Game/Onboarding.h"
#include "Managers/Atlas.h"
#include "Managers/TutorialManager.h"
#include "Tools/HandFollow.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int k_popupCanvasOrder = 50;  // over the shop (20), under the tutorial overlay (100)
constexpr Color k_veil{0.04f, 0.09f, 0.18f, 0.72f};
constexpr Color k_gold = Color::Hex(0xffd35a);
constexpr Color k_cream = Color::Hex(0xfff6e2);

// The popup the last BuildOnboarding made, for the dump (which asks every hash of a recorded
// run): a reference instead of a search of the whole object tree. It reads null once its scene
// is gone.
Ref<Onboarding> s_popup;

}  // namespace

// A second call makes s_popup point to the newer popup, so the dump no longer follows the earlier
// one.
OnboardingSceneParts BuildOnboarding(World& world, Object* parent) {
  OnboardingSceneParts parts;
  Object* root = world.Create("Onboarding", parent);
  parts.onboarding = root->AddComponent<Onboarding>();
  s_popup = parts.onboarding;

  Object* canvasObject = world.Create("OnboardingCanvas", root);
  parts.canvas = canvasObject->AddComponent<Canvas>();
  parts.canvas->SetSortOrder(k_popupCanvasOrder);
  parts.canvas->planeDistance = 1;
  if (Camera* cam = Camera::Main()) parts.canvas->SetWorldCamera(cam);

  // The popup: the dimmed screen catches every tap but the button's.
  Object* popup =
      UiBuilder::AddElement(canvasObject, "OnboardingPopup", Anchor::Stretch, {0, 0}, {0, 0})
          ->GetObject();
  popup->AddComponent<CanvasGroup>();
  // Unlike the glow and the picture below, the veil keeps its raycast setting, since it has to
  // stop taps.
  UiBuilder::AddImage(popup, "Veil", Anchor::Stretch, {0, 0}, {0, 0}, nullptr, k_veil);

  UIImage* card = UiBuilder::AddImage(popup, "Card", Anchor::Center, {0, 60}, {900, 1100},
                                      Atlas::GetSprite("UI", "panel"));
  card->type = UIImage::Type::Sliced;
  Object* c = card->GetObject();

  UIText* title =
      UiBuilder::AddText(c, "Title", Anchor::Top, {0, -70}, {800, 120}, "Welcome, Captain!", 84);
  title->color = k_gold;
  title->outlineWidth = 7;

  // The picture: the fleet's first ship over a soft glow (no level badge: nothing is levelled yet).
  UIImage* glow =
      UiBuilder::AddImage(c, "Glow", Anchor::Center, {0, 130}, {420, 420},
                          Atlas::GetSprite("UI", "circle_soft"), Color::Hex(0xfff0b0, 0.55f));
  glow->raycastTarget = false;
  // Shares the glow's centre but is 300 high against 420, so the glow reaches at least 60 units
  // past it above and below.
  UIImage* picture = UiBuilder::AddImage(c, "TextImage", Anchor::Center, {0, 130}, {420, 300},
                                         Atlas::GetSprite("Collection", "upgrade_basicship1_00"));
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  parts.onboarding->TextImage = picture;

  UIText* body = UiBuilder::AddText(
      c, "Body", Anchor::Center, {0, -170}, {780, 260},
      "Drag ships onto the board, buy crew and weapons in the shop and merge equal pieces to "
      "make them stronger.",
      46);
  body->wrap = true;
  body->color = k_cream;
  body->outlineWidth = 5;

  // The click handler copies this pointer; capturing parts by reference would dangle once the
  // function returns.
  Onboarding* onboarding = parts.onboarding;
  Button* close = UiBuilder::AddButton(c, "OnboardingClose", Anchor::Bottom, {0, 60}, {520, 170},
                                       Atlas::GetSprite("UI", "button_green"),
                                       [onboarding] { onboarding->OnClosePressed(); });
  if (auto* image = close->GetObject()->GetComponent<UIImage>())
    image->type = UIImage::Type::Sliced;
  UIText* label = UiBuilder::AddText(close->GetObject(), "Label", Anchor::Stretch, {0, 8}, {0, 0},
                                     "Let's go!", 64);
  label->outlineWidth = 6;
  onboarding->CloseButton = close;
  onboarding->Popup = popup;

  // Only the popup goes inactive. The root with its Onboarding component stays active and holds
  // the reference needed to show the popup again.
  popup->SetActive(false);
  parts.popup = popup;
  return parts;
}

HandFollow* BuildHandCursor(World& world, Object* parent) {
  BuildScope scope(world);  // the cursor binds its canvas when enabled: wire it first
  Object* root = world.Create("HandCursor", parent);
  auto* canvas = root->AddComponent<Canvas>();
  // 110 draws the hand over both the popup (50) and the tutorial overlay (100).
  canvas->SetSortOrder(110);
  canvas->planeDistance = 1;
  RectTransform* area = UiBuilder::AddElement(root, "Area", Anchor::Stretch, {0, 0}, {0, 0});
  SpriteRef sprite = Atlas::GetSprite("UI", "hand");
  UIImage* hand =
      UiBuilder::AddImage(area->GetObject(), "Hand", Anchor::Center, {0, 0}, {180, 216}, sprite);
  // The hand sits under the pointer, so as a raycast target it would take the taps meant for the
  // buttons below it.
  hand->raycastTarget = false;
  // Puts the sprite's own pivot, not the rectangle's centre, on the followed point: a pivot of
  // (0.5, 1) would place the middle of the top edge there.
  if (sprite) hand->GetObject()->GetComponent<RectTransform>()->SetPivot(sprite->pivot);
  auto* follow = root->AddComponent<HandFollow>();
  follow->hand = hand->GetObject();
  follow->canvas = canvas;
  follow->parentRect = area;
  return follow;
}

void InstallOnboardingDump() {
  StateDump::AddProvider([](DumpWriter& root) {
    TutorialManager* t = TutorialManager::s_Instance;
    root.Key("tutorial");
    // Without a manager the whole key is null, so the popup's state is left out too.
    if (!t) {
      root.Null();
      return;
    }
    root.BeginObject();
    root.Field("overlayAlpha", t->canvasGroup ? t->canvasGroup->alpha : 0.0f);
    // Stays "none" for any hand mode other than the two tested below.
    const char* mode = "none";
    if (t->CurrentHand() == TutorialManager::HandMode::Swipe) mode = "swipe";
    if (t->CurrentHand() == TutorialManager::HandMode::Tap) mode = "tap";
    root.Key("hand");
    root.BeginObject();
    root.Field("mode", mode);
    // Both end points are written even in mode "none", so a reader should check the mode first.
    root.Key("from");
    root.Values(t->HandFrom().x, t->HandFrom().y);
    root.Key("to");
    root.Values(t->HandTo().x, t->HandTo().y);
    // "world" and "alpha" are missing, not null, when there is no swipe image; "circle" below
    // works the same way.
    if (t->swipeImage) {
      const Vec3 p = t->swipeImage->GetObject()->Position();
      root.Key("world");
      root.Values(p.x, p.y);
      root.Field("alpha", t->swipeImage->color.a);
    }
    root.End();
    if (t->attentionTransform) {
      const Vec3 p = t->attentionTransform->Position();
      root.Key("circle");
      root.BeginObject();
      root.Key("world");
      root.Values(p.x, p.y);
      root.Field("scale", t->attentionTransform->localScale.x);
      root.End();
    }
    root.Field("text", t->tutorialText ? std::string_view(t->tutorialText->text) : "");
    root.Field("textOpen", t->TextOpen());
    // The text's plate on screen, pixels from the top left: [x, y, width, height].
    root.Key("textBox");
    // The rectangle's y counts up from the bottom, so its top edge is flipped: on a screen 1920
    // high, y 300 and height 200 give 1920 - 500 = 1420.
    if (Rect r; t->TextBoxScreenRect(r))
      root.Values(r.x, float(engine::Screen::height) - (r.y + r.height), r.width, r.height);
    else
      root.Null();
    // A popup that was never built or is already gone reads as false.
    const Onboarding* shown = s_popup.Get();
    root.Field("popup", shown && shown->IsOpen());
    root.End();
  });
}

}  // namespace scenes
