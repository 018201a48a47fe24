/*
 * Controls a tab button's pressed look, its bouncing tap hint and its attention circle, and
 * stretches its background below the safe area. The hint and the circle keep their tweens in
 * members, so showing or hiding them first stops what is still running. LateUpdate handles only
 * the background and acts when the inset changes.
 */
#include "UI/BottomTabButton.h"

#include <algorithm>

#include "Managers/Atlas.h"
#include "UI/ReduceMotion.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void BottomTabButton::SetAsPressed(bool pressed) {
  _pressed = pressed;
  if (PressedLook) PressedLook->SetActive(pressed);
  if (UnpressedLook) UnpressedLook->SetActive(!pressed);
  if (Background)
    Background->sprite = Atlas::GetSprite("Menu", pressed ? "tab_bar_01" : "tab_bar_00");
  if (Rect) {
    // Only the height changes; the width set elsewhere is kept.
    Vec2 size = Rect->SizeDelta();
    size.y = pressed ? k_pressedHeight : k_releasedHeight;
    Rect->SetSizeDelta(size);
  }
}

void BottomTabButton::LateUpdate() {
  if (!Background) return;
  const Canvas* canvas = GetObject()->GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 0;
  const engine::Rect safe = Screen::safeArea;
  // Turns the bottom inset from screen pixels into canvas units: 68 pixels at scale 2 give 34.
  // Without a canvas the inset is 0, which also avoids a division by zero.
  const float below = scale > 0 ? std::max(0.0f, safe.y) / scale : 0;
  if (below == _below) return;
  _below = below;
  // A negative bottom offset pushes the lower edge down and leaves the top edge where it is.
  Background->GetRectTransform()->SetOffsetMin({0, -below});
}

void BottomTabButton::ShowTap() {
  if (!TapHint) return;
  TapSequence.Kill();
  _tapFade.Kill();
  TapHint->GetObject()->SetActive(true);
  TapHint->color = Color{1, 1, 1, 0};
  _tapFade = UiTweens::Fade(TapHint, 1, k_tapFade).SetUpdate(true);
  Object* o = TapHint->GetObject();
  if (ReduceMotion::On()) return;  // the hint holds still
  const float y = o->Position().y;
  TapSequence = Tweens::Sequence();
  TapSequence.Append(Tweens::MoveY(o, y + k_tapLift, k_tapHalf).SetEase(Ease::OutSine))
      .Append(Tweens::MoveY(o, y, k_tapHalf).SetEase(Ease::InSine))
      .SetLoops(-1, LoopType::Restart)
      .SetUpdate(true)
      .SetLink(o);
}

void BottomTabButton::HideTap() {
  TapSequence.Kill();
  _tapFade.Kill();
  // The hint is made transparent but its object stays active, so TapShown also has to ask whether
  // the bounce is running.
  if (TapHint) TapHint->color = Color{1, 1, 1, 0};
}

bool BottomTabButton::TapShown() const {
  return TapSequence.IsActive() && TapHint && TapHint->GetObject()->ActiveInHierarchy();
}

void BottomTabButton::ShowCircle() {
  if (!AttentionCircle) return;
  _circleTween.Kill();
  AttentionCircle->SetActive(true);
  // Zero scale keeps the circle unseen during the delay, although its object is already active.
  AttentionCircle->localScale = {0, 0, 1};
  _circleTween =
      Tweens::Scale(AttentionCircle, k_circleScale, k_circleGrow).SetDelay(k_circleDelay);
}

void BottomTabButton::HideCircle() {
  if (!AttentionCircle) return;
  // Stopping the tween first keeps a delayed growth from enlarging the circle after it was hidden.
  _circleTween.Kill();
  AttentionCircle->localScale = {0, 0, 1};
  AttentionCircle->SetActive(false);
}

// Stops tweens that may still be running, since the endless bounce would not finish by itself.
void BottomTabButton::OnDestroy() {
  TapSequence.Kill();
  _tapFade.Kill();
  _circleTween.Kill();
}
