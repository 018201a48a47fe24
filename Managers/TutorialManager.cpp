#include "Managers/TutorialManager.h"

#include <algorithm>

#include "Managers/Atlas.h"
#include "UI/ReduceMotion.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Ease;
using engine::Object;
using engine::Tweens;
using engine::UiTweens;
using engine::Vec2;
using engine::Vec3;

// ---- Creation and camera binding.

void TutorialManager::Awake() {
  if (s_Instance) return;  // another overlay serves: this one stays silent
  s_Instance = this;
  _registered = true;
  BindCamera();
  Close();
}

void TutorialManager::OnEnable() {
  if (!_registered || _sceneListener) return;
  _sceneListener = GetObject()->GetWorld().AddSceneChangedListener(
      [this](const std::string&, const std::string&) { BindCamera(); });
}

void TutorialManager::OnDisable() {
  if (!_sceneListener) return;
  GetObject()->GetWorld().RemoveSceneChangedListener(_sceneListener);
  _sceneListener = 0;
}

void TutorialManager::OnDestroy() {
  OnDisable();
  if (s_Instance == this) s_Instance = nullptr;
}

void TutorialManager::BindCamera() {
  if (!canvas) return;
  engine::Camera* cam = nullptr;
  if (Object* ui = GetObject()->GetWorld().Find("UICamera"))
    cam = ui->GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::Main();
  canvas->planeDistance = 1;
  canvas->SetWorldCamera(cam);
  canvas->Refresh();
}

// ---- The overlay.

void TutorialManager::FadeOverlayIn(float delay, float duration) {
  if (!canvasGroup) return;
  _overlayFade.Kill();
  canvasGroup->alpha = 0;
  _overlayFade = UiTweens::Fade(canvasGroup, 1, duration).SetDelay(delay).SetUpdate(true);
}

void TutorialManager::Close() {
  scaleTween.Kill();
  _overlayFade.Kill();
  if (canvasGroup) canvasGroup->alpha = 0;
  swipe.Kill();
  HideHand();
  HideCircle();
  if (blockPanel1) blockPanel1->SetActive(false);
  if (blockPanel2) blockPanel2->SetActive(false);
  if (tutorialText) tutorialText->SetText("");
  HideText();
}

// ---- The hand.

void TutorialManager::ShowHandSwipe(Vec3 position1, Vec3 position2, float time) {
  handSequence.Kill();
  _handFadeIn.Kill();
  if (canvasGroup) {
    swipe.Kill();
    canvasGroup->alpha = 0;
    swipe = UiTweens::Fade(canvasGroup, 1, k_overlayFade).SetDelay(k_handDelay).SetUpdate(true);
  }
  if (!swipeImage) return;
  Object* hand = swipeImage->GetObject();
  hand->SetActive(true);
  hand->localRotation = 0;
  hand->SetPosition(position1);
  swipeImage->color = Color::White().WithAlpha(0);
  handSequence = Tweens::Sequence();
  handSequence.Append(UiTweens::Fade(swipeImage, 1, k_handFade).SetEase(Ease::Linear))
      .Append(Tweens::Move(hand, position2, time).SetEase(Ease::Linear))
      .Append(UiTweens::Fade(swipeImage, 0, k_handFade).SetEase(Ease::Linear))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUpdate(true)
      .SetLink(hand);
  _handMode = HandMode::Swipe;
  _handFrom = position1;
  _handTo = position2;
}

void TutorialManager::ShowHandTap(Vec3 position, bool fromBelow) {
  handSequence.Kill();
  _handFadeIn.Kill();
  if (canvasGroup) {
    swipe.Kill();
    canvasGroup->alpha = 0;
    swipe = UiTweens::Fade(canvasGroup, 1, k_overlayFade).SetDelay(k_handDelay).SetUpdate(true);
  }
  if (!swipeImage) return;
  Object* hand = swipeImage->GetObject();
  hand->SetActive(true);
  hand->SetPosition(position);
  hand->localRotation = fromBelow ? k_tapFromBelowRotation : k_tapRotation;
  swipeImage->color = Color::White().WithAlpha(0);
  _handFadeIn = UiTweens::Fade(swipeImage, 1, k_handFade).SetUpdate(true);
  _handMode = HandMode::Tap;
  _handFrom = position;
  _handTo = position;
  if (ReduceMotion::On()) return;  // the hand holds still on the point
  handSequence = Tweens::Sequence();
  const float away = fromBelow ? position.y - k_tapFromBelowDrop : position.y + k_tapLift;
  handSequence.Append(Tweens::MoveY(hand, away, k_tapHalf).SetEase(Ease::OutSine))
      .Append(Tweens::MoveY(hand, position.y, k_tapHalf).SetEase(Ease::InSine))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUpdate(true)
      .SetLink(hand);
}

void TutorialManager::HideHand() {
  handSequence.Kill();
  _handFadeIn.Kill();
  if (swipeImage) swipeImage->color = Color::White().WithAlpha(0);
  _handMode = HandMode::None;
}

// ---- The circle marker.

void TutorialManager::Circle(Vec3 pos) {
  if (attentionTransform) {
    scaleTween.Kill();
    attentionTransform->SetActive(true);
    attentionTransform->SetPosition(pos);
    attentionTransform->localScale = {0, 0, 1};
    scaleTween = Tweens::Scale(attentionTransform, Vec3{k_circleScale, k_circleScale, 1}, 0.3f)
                     .SetDelay(0.3f)
                     .SetUpdate(true);
  }
  FadeOverlayIn(0, k_overlayFade);
}

void TutorialManager::HideCircle() {
  // A growth still waiting for its delay would bring the marker back: stop it too.
  scaleTween.Kill();
  if (attentionTransform) attentionTransform->localScale = {0, 0, 1};
}

// ---- The text box.

void TutorialManager::Text(std::string_view text, float yPosition) {
  _overlayFade.Kill();
  _textFade.Kill();
  _textScale.Kill();
  _textPulse.Kill();
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    _overlayFade = UiTweens::Fade(canvasGroup, 1, 0.1f).SetUpdate(true);
  }
  if (textCanvasGroup) {
    textCanvasGroup->alpha = 0;
    _textFade = UiTweens::Fade(textCanvasGroup, 1, 0.1f).SetUpdate(true);
  }
  // The text and its box are laid out before the box shrinks to grow in: a box at scale 0
  // measures its text as nothing.
  if (tutorialTextParent) {
    tutorialTextParent->SetAnchoredPosition({0, yPosition});
    tutorialTextParent->GetObject()->localScale = {1, 1, 1};
    tutorialTextParent->GetObject()->SetActive(true);
  }
  LayOutText(text);
  if (tutorialText) {
    Object* label = tutorialText->GetObject();
    _textPulse = Tweens::Scale(label, Vec3{1.1f, 1.1f, 1}, 0.2f)
                     .SetDelay(0.1f)
                     .SetLoops(2, engine::LoopType::Yoyo)
                     .SetUpdate(true);
  }
  if (tutorialTextParent) {
    Object* box = tutorialTextParent->GetObject();
    box->localScale = {0, 0, 1};
    _textScale = Tweens::Scale(box, Vec3{1, 1, 1}, 0.3f).SetUpdate(true);
  }
}

void TutorialManager::LayOutText(std::string_view text) {
  if (!tutorialText) return;
  tutorialText->SetText(text);
  Object* label = tutorialText->GetObject();
  label->localScale = {1, 1, 1};
  // The box follows the text at once.
  if (!textLayout) return;
  engine::TextMetrics m = tutorialText->Measure();
  auto* labelRect = label->GetComponent<engine::RectTransform>();
  const float width = labelRect ? labelRect->Size().x : 860;
  if (labelRect) labelRect->SetSizeDelta({width, m.height + 10});
  textLayout->SetSizeDelta({std::clamp(m.width + 120, 360.0f, width + 120), m.height + 90});
}

namespace {

struct Band {
  float lo, hi;  // screen pixels, origin bottom-left
};

bool Overlaps(Band a, Band b) { return a.lo < b.hi && b.lo < a.hi; }

}  // namespace

void TutorialManager::Caption(std::string_view text, std::span<const engine::Rect> keepOut) {
  if (!tutorialTextParent || !canvasRectTransform) return;
  _textFade.Kill();
  _textScale.Kill();
  _textPulse.Kill();
  Object* box = tutorialTextParent->GetObject();
  box->SetActive(true);  // the label measures its text only while shown
  box->localScale = {1, 1, 1};
  LayOutText(text);
  if (textCanvasGroup) textCanvasGroup->alpha = 1;  // the overlay's fade-in shows it

  // What the plate must leave clear, as bands of screen height (the plate is nearly as wide as
  // the screen, so only heights are compared): the hand all along its motion, and keepOut.
  std::vector<Band> clear;
  for (const engine::Rect& r : keepOut) clear.push_back({r.y, r.y + r.height});
  engine::Camera* cam = canvas ? canvas->WorldCamera() : nullptr;
  if (!cam) cam = engine::Camera::Main();
  Band hand{0, 0};
  bool hasHand = false;
  if (swipeImage && cam && _handMode != HandMode::None) {
    engine::Rect at;
    if (auto* rt = swipeImage->GetObject()->GetComponent<engine::RectTransform>();
        rt && rt->ScreenRect(at)) {
      // The rectangle where the hand stands now, and moved to the far end of its motion.
      const Vec3 start = swipeImage->GetObject()->Position();
      Vec3 end = _handTo;
      if (_handMode == HandMode::Tap) {
        const bool fromBelow = swipeImage->GetObject()->localRotation == k_tapFromBelowRotation;
        end = start + Vec3{0, fromBelow ? -k_tapFromBelowDrop : k_tapLift, 0};
      }
      const float dy = cam->WorldToScreenPoint(end).y - cam->WorldToScreenPoint(start).y;
      hand = {std::min(at.y, at.y + dy), std::max(at.y, at.y + dy) + at.height};
      // The points themselves, in case the picture's box misses a fingertip.
      for (Vec3 p : {_handFrom, _handTo}) {
        const float y = cam->WorldToScreenPoint(p).y;
        hand = {std::min(hand.lo, y), std::max(hand.hi, y)};
      }
      clear.push_back(hand);
      hasHand = true;
    }
  }

  // The plate's height on screen, with room for its pulse and a small gap.
  const float scale = canvas ? canvas->ScaleFactor() : 0.5f;
  const float plate = (textLayout ? textLayout->Size().y : 160) * scale * 1.1f;
  const float gap = 12 * scale;
  const engine::Rect safe = engine::Screen::safeArea;
  const Band room{safe.y + gap, safe.y + safe.height - gap};
  // Candidates: just above and just below every band, and the top and bottom of the room; the
  // nearest to the hand that fits wins.
  std::vector<float> candidates{room.hi - plate * 0.5f, room.lo + plate * 0.5f};
  for (const Band& b : clear) {
    candidates.push_back(b.hi + gap + plate * 0.5f);
    candidates.push_back(b.lo - gap - plate * 0.5f);
  }
  const float handMiddle = hasHand ? (hand.lo + hand.hi) * 0.5f : room.hi;
  float best = room.hi - plate * 0.5f;
  float bestDistance = 1e9f;
  for (float y : candidates) {
    const Band box{y - plate * 0.5f, y + plate * 0.5f};
    if (box.lo < room.lo - 0.5f || box.hi > room.hi + 0.5f) continue;
    bool free = true;
    for (const Band& b : clear) free = free && !Overlaps(box, b);
    if (!free) continue;
    // Above the hand reads first; below only when it is much nearer (the card over a buy button).
    const float distance = std::abs(y - handMiddle) + (y > handMiddle ? 0.0f : 2 * plate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = y;
    }
  }

  Vec2 local;
  if (!canvasRectTransform->ScreenToLocal({engine::Screen::width * 0.5f, best}, local)) return;
  const engine::Rect area = canvasRectTransform->GetRect();
  tutorialTextParent->SetAnchoredPosition({0, local.y - area.Center().y});
  // It pops in as the overlay fades in with the hand.
  box->localScale = {0, 0, 1};
  _textScale = Tweens::Scale(box, Vec3{1, 1, 1}, 0.3f)
                   .SetEase(Ease::OutBack)
                   .SetDelay(k_handDelay)
                   .SetUpdate(true);
}

void TutorialManager::SetHeld(bool held) {
  if (canvas) canvas->GetObject()->SetActive(!held);
}

bool TutorialManager::Held() const { return canvas && !canvas->GetObject()->ActiveSelf(); }

bool TutorialManager::TextBoxScreenRect(engine::Rect& out) const {
  if (!tutorialTextParent || !tutorialTextParent->GetObject()->ActiveInHierarchy()) return false;
  engine::RectTransform* plate = textLayout ? textLayout : tutorialTextParent;
  return plate->ScreenRect(out);
}

void TutorialManager::HideText() {
  _textFade.Kill();
  _textScale.Kill();
  _textPulse.Kill();
  if (tutorialTextParent) {
    Object* box = tutorialTextParent->GetObject();
    _textScale = Tweens::Scale(box, Vec3{0, 0, 1}, 0.1f).SetUpdate(true);
    box->SetActive(false);
  }
  if (textCanvasGroup) _textFade = UiTweens::Fade(textCanvasGroup, 0, 0.1f).SetUpdate(true);
  if (canvasGroup) {
    _overlayFade.Kill();
    _overlayFade = UiTweens::Fade(canvasGroup, 0, 0.1f).SetUpdate(true);
  }
}

bool TutorialManager::TextOpen() const { return textCanvasGroup && textCanvasGroup->alpha > 0; }

// ---- Focus frames.

void TutorialManager::FocusPiece() {
  if (canvasGroup) {
    _overlayFade.Kill();
    _overlayFade = UiTweens::Fade(canvasGroup, 1, 0.3f).SetUpdate(true);
  }
  if (!pieceRect) return;
  Object* o = pieceRect->GetObject();
  _pieceScale.Kill();
  o->SetActive(true);
  pieceRect->SetAnchoredPosition({0, k_pieceFocusY});
  o->localScale = {20, 20, 1};
  _pieceScale = Tweens::Scale(o, Vec3{1, 1, 1}, 0.4f).SetUpdate(true);
}

void TutorialManager::HidePiece() {
  if (!pieceRect) return;
  Object* o = pieceRect->GetObject();
  _pieceScale.Kill();
  _pieceScale = Tweens::Scale(o, Vec3{0, 0, 1}, 0.1f).SetUpdate(true).OnComplete([o] {
    o->SetActive(false);
  });
}

void TutorialManager::FocusBoard() {
  if (canvasGroup) {
    _overlayFade.Kill();
    _overlayFade = UiTweens::Fade(canvasGroup, 1, 0.1f).SetUpdate(true);
  }
  if (!boardRect) return;
  Object* o = boardRect->GetObject();
  _boardScale.Kill();
  o->SetActive(true);
  o->localScale = {20, 20, 1};
  _boardScale = Tweens::Scale(o, Vec3{1, 1, 1}, 0.2f).SetUpdate(true);
}

void TutorialManager::HideBoard() {
  if (!boardRect) return;
  Object* o = boardRect->GetObject();
  _boardScale.Kill();
  _boardScale = Tweens::Scale(o, Vec3{0, 0, 1}, 0.1f).SetUpdate(true).OnComplete([o] {
    o->SetActive(false);
  });
}

Vec2 TutorialManager::SwitchToRectTransform(engine::RectTransform* from,
                                            engine::RectTransform* to) {
  if (!from || !to) return {0, 0};
  engine::Rect screen;
  if (!from->ScreenRect(screen)) return {0, 0};
  Vec2 local;
  if (!to->ScreenToLocal(screen.Center(), local)) return {0, 0};
  return local;
}

// ---- The template.

namespace {

using engine::Anchor;
using engine::RectTransform;
using engine::UiBuilder;
using engine::UIImage;

constexpr Color k_dim = Color{0.06f, 0.1f, 0.2f, 0.6f};  // the darkened world around a focus
constexpr Color k_frame = Color{1.0f, 0.86f, 0.42f, 1};  // the focus frame and the marker

UIImage* Decor(Object* parent, const char* name, Anchor anchor, Vec2 position, Vec2 size,
               engine::SpriteRef sprite, Color color) {
  UIImage* image =
      UiBuilder::AddImage(parent, name, anchor, position, size, std::move(sprite), color);
  image->raycastTarget = false;
  return image;
}

// A focus frame: a clear window of `size` with the world darkened all around it and a golden
// border; scaling it up pushes the darkness off the screen.
RectTransform* FocusFrame(Object* parent, const char* name, Vec2 position, Vec2 size) {
  RectTransform* rt = UiBuilder::AddElement(parent, name, Anchor::Center, position, size);
  Object* o = rt->GetObject();
  constexpr float far = 5000;  // canvas units: enough to cover any screen from any window
  auto side = [o](const char* n, Vec2 anchor, Vec2 pivot, Vec2 sz) {
    UIImage* img = Decor(o, n, Anchor::Center, {0, 0}, sz, nullptr, k_dim);
    RectTransform* r = img->GetObject()->GetComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition({0, 0});
  };
  side("DimTop", {0.5f, 1}, {0.5f, 0}, {2 * far, far});
  side("DimBottom", {0.5f, 0}, {0.5f, 1}, {2 * far, far});
  side("DimLeft", {0, 0.5f}, {1, 0.5f}, {far, size.y});
  side("DimRight", {1, 0.5f}, {0, 0.5f}, {far, size.y});
  UIImage* border = Decor(o, "Border", Anchor::Stretch, {0, 0}, {24, 24},
                          Atlas::GetSprite("UI", "panel"), k_frame);
  border->type = UIImage::Type::Sliced;
  border->fillCenter = false;
  o->SetActive(false);
  return rt;
}

}  // namespace

Object* TutorialManagerTemplate(engine::World& world, Object* parent) {
  Object* root = world.Create("TutorialManager", parent);
  auto* t = root->AddComponent<TutorialManager>();

  Object* canvasObject = world.Create("TutorialCanvas", root);
  t->canvas = canvasObject->AddComponent<engine::Canvas>();
  t->canvas->SetSortOrder(100);  // over every scene canvas: it points at them
  t->canvas->planeDistance = 1;

  RectTransform* overlay =
      UiBuilder::AddElement(canvasObject, "Overlay", Anchor::Stretch, {0, 0}, {0, 0});
  t->canvasRectTransform = overlay;
  t->canvasGroup = overlay->GetObject()->AddComponent<engine::CanvasGroup>();
  t->canvasGroup->alpha = 0;
  Object* ov = overlay->GetObject();

  // Input blockers: invisible, they catch every tap while shown.
  for (int i = 0; i < 2; ++i) {
    UIImage* block =
        UiBuilder::AddImage(ov, i == 0 ? "BlockPanel1" : "BlockPanel2", Anchor::Stretch, {0, 0},
                            {0, 0}, nullptr, Color{0, 0, 0, 0});
    block->GetObject()->SetActive(false);
    (i == 0 ? t->blockPanel1 : t->blockPanel2) = block->GetObject();
  }

  // The board spans 8 cells of 0.78 units around (0, 1.4) at the battle camera's 137 canvas
  // units per world unit; the piece frame sits over the strip.
  t->boardRect = FocusFrame(ov, "BoardFocus", {0, 192}, {900, 900});
  t->pieceRect = FocusFrame(ov, "PieceFocus", {0, TutorialManager::k_pieceFocusY}, {320, 320});

  // The circle marker: a golden ring, 6 units across at scale 1 (300 at full growth).
  UIImage* circle = Decor(ov, "AttentionCircle", Anchor::Center, {0, 0}, {6, 6},
                          Atlas::GetSprite("UI", "ripple"), k_frame);
  circle->GetObject()->localScale = {0, 0, 1};
  t->attentionTransform = circle->GetObject();

  // The text box: a rounded panel behind a bold outlined label.
  RectTransform* box =
      UiBuilder::AddElement(ov, "TutorialText", Anchor::Center, {0, 500}, {960, 260});
  t->tutorialTextParent = box;
  t->textCanvasGroup = box->GetObject()->AddComponent<engine::CanvasGroup>();
  t->textCanvasGroup->alpha = 0;
  UIImage* panel = Decor(box->GetObject(), "TextBackground", Anchor::Center, {0, 0}, {960, 260},
                         Atlas::GetSprite("UI", "panel"), Color::White());
  panel->type = UIImage::Type::Sliced;
  t->textLayout = panel->GetObject()->GetComponent<RectTransform>();
  engine::UIText* label =
      UiBuilder::AddText(box->GetObject(), "Text", Anchor::Center, {0, 0}, {860, 180}, "", 58);
  label->wrap = true;
  label->outlineWidth = 6;
  label->color = Color::Hex(0xfff8e6);
  t->tutorialText = label;
  box->GetObject()->SetActive(false);

  // The hand, its fingertip on the point it shows.
  engine::SpriteRef handSprite = Atlas::GetSprite("UI", "hand");
  UIImage* hand = Decor(ov, "TutorialHand", Anchor::Center, {0, 0}, {180, 216}, handSprite,
                        Color::White().WithAlpha(0));
  if (handSprite) hand->GetObject()->GetComponent<RectTransform>()->SetPivot(handSprite->pivot);
  t->swipeImage = hand;
  return root;
}
