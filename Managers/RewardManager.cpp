/*
 * Builds the reward chest screen and plays its opening. ShowRewards and Open both go through Run,
 * which drops unknown kinds, puts every animated object back to its starting state and queues one
 * sequence: chest, glow, reveals, button. The slots are filled by callbacks inside that sequence,
 * so their contents, _shown and _ability change as it plays and not when Run returns. Run and
 * Close both kill the sequence and the fade first, so callbacks of an earlier opening can't touch
 * the slots afterwards.
 */
#include "Managers/RewardManager.h"

#include <fmt/format.h>

#include "Game/PieceData.h"
#include "Managers/Atlas.h"
#include "Managers/SoundManager.h"
#include "UI/RaycastTarget.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

// A second instance returns before setting _registered, which keeps OnEnable from listening for
// scene changes on its behalf. Awake therefore has to run before OnEnable.
void RewardManager::Awake() {
  if (s_Instance) return;
  s_Instance = this;
  _registered = true;
  BindCamera();
  if (Screen) Screen->SetActive(false);
}

// _sceneListener doubles as the "already listening" flag, with 0 meaning none, so repeated enables
// add one listener. The lambda holds this, so it has to be removed before the component goes.
void RewardManager::OnEnable() {
  if (!_registered || _sceneListener) return;
  _sceneListener = GetObject()->GetWorld().AddSceneChangedListener(
      [this](const std::string&, const std::string&) { BindCamera(); });
}

void RewardManager::OnDisable() {
  if (!_sceneListener) return;
  GetObject()->GetWorld().RemoveSceneChangedListener(_sceneListener);
  _sceneListener = 0;
}

// OnDisable does nothing once the listener is gone, so calling it again here is harmless. The
// tweens are killed because the sequence's callbacks hold this and raw pointers to the screen's
// objects.
void RewardManager::OnDestroy() {
  OnDisable();
  openSequence.Kill();
  _fade.Kill();
  if (s_Instance == this) s_Instance = nullptr;
}

void RewardManager::BindCamera() {
  if (!canvas) return;
  canvas->planeDistance = 1;
  // The main camera can be a different one after a scene change, so it is looked up on each call
  // and not kept.
  canvas->SetWorldCamera(Camera::Main());
  canvas->Refresh();
}

bool RewardManager::IsOpen() const { return Screen && Screen->ActiveSelf(); }

void RewardManager::ShowRewards(const std::vector<PieceType>& rewards) {
  Run(rewards, Art::BoardPiece, false);
}

// No list and an empty list differ: nullopt shows the ship ability, while an empty vector reaches
// Run with ability false and opens nothing.
void RewardManager::Open(const std::optional<std::vector<PieceType>>& rewards) {
  if (!rewards) {
    Run({}, Art::Icon, true);
    return;
  }
  Run(*rewards, Art::Icon, false);
}

// _shown and _ability are left alone here, so they still describe the last opening until the next
// Run clears them.
void RewardManager::Close() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1, 1);
  openSequence.Kill();
  _fade.Kill();
  if (Screen) Screen->SetActive(false);
}

void RewardManager::Fill(int slot, PieceType kind, Art art) {
  const PieceData* d = PieceData::Find(kind);
  if (!d) return;
  UIImage* image = slot == 0 ? reward0Image : reward1Image;
  UIText* title = slot == 0 ? reward0Title : reward1Title;
  UIText* description = slot == 0 ? reward0Description : reward1Description;
  if (image) {
    // Board art is named after the record's AssetName with a two-digit index, here always 0,
    // giving "<AssetName>_piece_00". Icon art is named after the kind itself plus "_00".
    image->sprite =
        art == Art::BoardPiece
            ? Atlas::GetSprite("Pieces", fmt::format("{0}_piece_{1:02}", d->AssetName, 0))
            : Atlas::GetSprite("Pieces", std::string(ToString(kind)) + "_00");
    image->preserveAspect = true;
  }
  if (title) title->SetText(d->Name);
  if (description) description->SetText(d->Description);
  // Recorded at the moment of the reveal, so Shown() grows during the opening and stays short if
  // the screen is closed early.
  _shown.push_back(kind);
}

void RewardManager::Run(const std::vector<PieceType>& requested, Art art, bool ability) {
  // Only kinds the catalogue knows can be shown; nothing to show opens nothing.
  std::vector<PieceType> kinds;
  for (PieceType k : requested)
    if (PieceData::Find(k)) kinds.push_back(k);
  // An ability opening comes with no kinds, so only the piece openings are stopped by an empty
  // list.
  if (!ability && kinds.empty()) return;
  if (!Screen) return;

  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::LegendaryPassives, 0.5f, 1);
  // This has to come before the clearing and resetting below, or a running sequence could still
  // fill a slot and push into _shown.
  openSequence.Kill();
  _fade.Kill();
  _shown.clear();
  _ability = false;
  Screen->SetActive(true);
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    _fade = UiTweens::Fade(canvasGroup, 1, k_fadeIn);
  }

  // Reset.
  Object* chestObject = chest ? chest->GetObject() : nullptr;
  if (chestObject) {
    chestObject->SetActive(true);
    chestObject->localScale = {0, 0, 1};
    chest->SetAnchoredPosition({0, 0});
  }
  if (chestClosed) chestClosed->SetActive(true);
  if (chestOpen) chestOpen->SetActive(false);
  if (Button) {
    Button->GetObject()->SetActive(false);
    Button->GetObject()->localScale = {0, 0, 1};
  }
  Object* glow = Glow ? Glow->GetObject() : nullptr;
  if (glow) {
    glow->SetActive(false);
    glow->localScale = {0, 0, 1};
  }
  for (RectTransform* r : {reward0RectTransform, reward1RectTransform})
    if (r) {
      r->GetObject()->SetActive(false);
      r->GetObject()->localScale = {0, 0, 1};
    }

  // With one reward the chest part ends at 2.5 s (0.1 + 0.3 + 1 + 0.15 + 0.15 + 0.5 + 0.3). The
  // card pops from 2.5 to 2.8 while the glow shrinks until 3.3, and the button grows until 3.6. A
  // second reward adds 0.3 s.
  Sequence s = Tweens::Sequence();
  s.AppendInterval(0.1f);
  if (chestObject) {
    s.Append(Tweens::Scale(chestObject, 1, 0.3f).SetEase(Ease::OutBack));
    s.Append(Tweens::ShakePosition(chestObject, 1, 10, 25, 90, false, true));
    s.JoinCallback([glow] {
      if (glow) glow->SetActive(true);
    });
    // The glow image is 12 units wide, so a scale of 80 brings it to 960. It grows alongside the
    // shake.
    if (glow) s.Join(Tweens::Scale(glow, k_glowScale, 0.4f).SetEase(Ease::OutBack));
    s.Append(Tweens::Scale(chestObject, 0.9f, 0.15f).SetEase(Ease::InSine));
    s.AppendCallback([this] {
      if (chestClosed) chestClosed->SetActive(false);
      if (chestOpen) chestOpen->SetActive(true);
    });
    s.Append(Tweens::Scale(chestObject, 1.1f, 0.15f).SetEase(Ease::OutSine));
    s.AppendInterval(0.5f);
    s.Append(Tweens::Scale(chestObject, 0, 0.3f).SetEase(Ease::InBack));
  }
  const size_t reveals = ability ? 1 : kinds.size();
  // One reward stands in the middle; two side by side.
  if (reward0RectTransform) {
    Vec2 p0 = reward0RectTransform->AnchoredPosition();
    // Only the left slot moves; the right one keeps the place the template gave it. Two cards
    // stand 470 apart and are 440 wide, which leaves a gap of 30.
    p0.x = reveals > 1 ? -k_slotOffset : 0;
    reward0RectTransform->SetAnchoredPosition(p0);
  }
  for (size_t i = 0; i < reveals; ++i) {
    const int slot = i == 0 ? 0 : 1;
    RectTransform* r = slot == 0 ? reward0RectTransform : reward1RectTransform;
    // The kind is a mere filler for an ability opening, since the callback's ability branch never
    // reads it.
    const PieceType kind = ability ? PieceType::basic_ship_1 : kinds[i];
    s.AppendCallback([this, slot, kind, art, ability, r] {
      if (ability) {
        if (reward0Image) reward0Image->sprite = Atlas::GetSprite("Menu", "ability_cannon_ship");
        if (reward0Title) reward0Title->SetText("New Ability");
        if (reward0Description)
          reward0Description->SetText("Now your ship comes with a lateral cannon");
        _ability = true;
      } else {
        Fill(slot, kind, art);
      }
      if (r) {
        r->GetObject()->SetActive(true);
        // Zeroed again at the reveal because the right slot may be reused by a later reward and
        // has to pop from nothing each time.
        r->GetObject()->localScale = {0, 0, 1};
      }
    });
    if (r) s.Append(Tweens::Scale(r->GetObject(), 1, 0.3f).SetEase(Ease::OutBack));
    // Joined to the last reveal only, so the glow stays up behind earlier ones. Its 0.8 s outlasts
    // the 0.3 s pop, and the button waits for it.
    if (i + 1 == reveals && glow) s.Join(Tweens::Scale(glow, 0, 0.8f).SetEase(Ease::InBack));
  }
  if (Button) {
    Object* b = Button->GetObject();
    // The button stays inactive until this point, so it can't be pressed during the reveal.
    s.AppendCallback([b] { b->SetActive(true); });
    s.Append(Tweens::Scale(b, 1, 0.3f));
  }
  openSequence = s;
}

// ---- The screen.

namespace {

constexpr Color k_veil{0.02f, 0.07f, 0.13f, 0.82f};
constexpr Color k_cream{1.0f, 0.96f, 0.86f, 1};

// Outline and smallest size follow the font size: a 60 title gets an outline of 5.4 and may shrink
// to 30 to fit its box.
UIText* Label(Object* parent, const char* name, Vec2 pos, Vec2 size, float fontSize, Color c) {
  UIText* t = UiBuilder::AddText(parent, name, Anchor::Center, pos, size, "", fontSize);
  t->color = c;
  t->outlineWidth = fontSize * 0.09f;
  t->wrap = true;
  t->autoSize = true;
  t->minSize = fontSize * 0.5f;
  return t;
}

}  // namespace

Object* RewardManagerTemplate(World& world, Object* parent) {
  Object* root = world.Create("RewardManager", parent);
  auto* m = root->AddComponent<RewardManager>();
  Object* canvasObject = world.Create("RewardCanvas", root);
  m->canvas = canvasObject->AddComponent<Canvas>();
  m->canvas->SetSortOrder(90);  // over the scenes and their settings, under the tutorial overlay
  m->canvas->planeDistance = 1;

  RectTransform* screen =
      UiBuilder::AddElement(canvasObject, "RewardScreen", Anchor::Stretch, {0, 0}, {0, 0});
  Object* s = screen->GetObject();
  // Only this child is switched on and off. The root stays active, so the scene listener keeps the
  // canvas bound while the screen is closed.
  m->Screen = s;
  m->canvasGroup = s->AddComponent<CanvasGroup>();
  // The veil catches every tap while the chest is open, so the menu below stays still.
  UIImage* veil = UiBuilder::AddImage(s, "Veil", Anchor::Stretch, {0, 0}, {0, 0}, nullptr, k_veil);
  (void)veil;
  UiBuilder::AddElement(s, "TouchBlocker", Anchor::Stretch, {0, 0}, {0, 0})
      ->GetObject()
      ->AddComponent<RaycastTarget>();

  UIText* header = Label(s, "RewardHeader", {0, 640}, {900, 140}, 96, Color::Hex(0xffd34d));
  header->SetText("NEW REWARD!");
  header->wrap = false;

  UIImage* glow = UiBuilder::AddImage(s, "Glow", Anchor::Center, {0, 60}, {12, 12},
                                      Atlas::GetSprite("Menu", "reward_glow"));
  glow->raycastTarget = false;
  m->Glow = glow;

  RectTransform* chest = UiBuilder::AddElement(s, "Chest", Anchor::Center, {0, 60}, {420, 400});
  m->chest = chest;
  UIImage* closed = UiBuilder::AddImage(chest->GetObject(), "ChestClosed", Anchor::Stretch, {0, 0},
                                        {0, 0}, Atlas::GetSprite("Menu", "chest_closed"));
  UIImage* open = UiBuilder::AddImage(chest->GetObject(), "ChestOpen", Anchor::Stretch, {0, 0},
                                      {0, 0}, Atlas::GetSprite("Menu", "chest_open"));
  closed->raycastTarget = open->raycastTarget = false;
  m->chestClosed = closed->GetObject();
  m->chestOpen = open->GetObject();

  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -RewardManager::k_slotOffset : RewardManager::k_slotOffset;
    RectTransform* slot = UiBuilder::AddElement(s, i == 0 ? "Reward0" : "Reward1", Anchor::Center,
                                                {x, 40}, {440, 640});
    UIImage* card = UiBuilder::AddImage(slot->GetObject(), "Card", Anchor::Stretch, {0, 0}, {0, 0},
                                        Atlas::GetSprite("Collection", "collection_card"));
    card->type = UIImage::Type::Sliced;
    card->raycastTarget = false;
    UIImage* image =
        UiBuilder::AddImage(slot->GetObject(), "Image", Anchor::Center, {0, 100}, {320, 300});
    image->preserveAspect = true;
    image->raycastTarget = false;
    UIText* title = Label(slot->GetObject(), "Title", {0, -110}, {400, 80}, 60, k_cream);
    UIText* description =
        Label(slot->GetObject(), "Description", {0, -220}, {390, 130}, 40, Color::White());
    if (i == 0) {
      m->reward0RectTransform = slot, m->reward0Image = image, m->reward0Title = title,
      m->reward0Description = description;
    } else {
      m->reward1RectTransform = slot, m->reward1Image = image, m->reward1Title = title,
      m->reward1Description = description;
    }
  }

  // The raw pointer in the handler is fine as long as the button lives under the manager's own
  // root, as it does here.
  Button* close =
      UiBuilder::AddButton(s, "RewardCloseButton", Anchor::Center, {0, -520}, {460, 170},
                           Atlas::GetSprite("UI", "button_green"), [m] { m->Close(); });
  UIText* label = UiBuilder::AddText(close->GetObject(), "Label", Anchor::Stretch, {0, 10}, {0, 0},
                                     "CLAIM", 80);
  label->outlineWidth = 7;
  m->Button = close;
  // IsOpen reads this object's own active flag, so the screen has to start inactive to count as
  // closed.
  s->SetActive(false);
  return root;
}
