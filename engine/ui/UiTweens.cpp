/*
 * Builds each tween from a getter and a setter on one widget property, then links it to the
 * widget's object. The lambdas hold plain pointers, so that link is what stops a tween from
 * touching a destroyed widget, and the widget passed in must not be null.
 */
#include "engine/ui/UiTweens.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"

namespace engine {

// Each step writes back a whole colour, so a ColorTo running on the same graphic competes with
// this fade.
Tween UiTweens::Fade(Graphic* g, float alpha, float duration) {
  return Tweens::ToAlpha([g] { return g->color; }, [g](Color c) { g->color = c; }, alpha, duration)
      .SetLink(g->GetObject());
}

Tween UiTweens::ColorTo(Graphic* g, Color color, float duration) {
  return Tweens::To([g] { return g->color; }, [g](Color c) { g->color = c; }, color, duration)
      .SetLink(g->GetObject());
}

Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
  return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                    duration)
      .SetLink(group->GetObject());
}

Tween UiTweens::Value(Slider* slider, float value, float duration) {
  // Steps go through SetValue, so listeners hear changes along the way, and the slider's clamping
  // and rounding apply to every step.
  return Tweens::To([slider] { return slider->Value(); },
                    [slider](float v) { slider->SetValue(v); }, value, duration)
      .SetLink(slider->GetObject());
}

// The amount shows only while the image's type is Filled.
Tween UiTweens::FillAmount(UIImage* image, float amount, float duration) {
  return Tweens::To([image] { return image->fillAmount; },
                    [image](float v) { image->fillAmount = v; }, amount, duration)
      .SetLink(image->GetObject());
}

Tween UiTweens::AnchorPos(RectTransform* rect, Vec2 position, float duration) {
  return Tweens::To([rect] { return rect->AnchoredPosition(); },
                    [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, position, duration)
      .SetLink(rect->GetObject());
}

Tween UiTweens::SizeDelta(RectTransform* rect, Vec2 size, float duration) {
  return Tweens::To([rect] { return rect->SizeDelta(); }, [rect](Vec2 s) { rect->SetSizeDelta(s); },
                    size, duration)
      .SetLink(rect->GetObject());
}

}  // namespace engine
