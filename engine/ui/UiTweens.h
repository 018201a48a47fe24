#pragma once
// Animation shortcuts for interface values, on top of the animation layer (Tweens). Each is
// linked to the widget's Object, so it dies silently with it, and returns the Tween for easing,
// delay, loops, unscaled time and callbacks like any other:
//
//   UiTweens::Fade(group, 1, 0.3f);                                  // a panel fades in
//   UiTweens::Value(loadingBar, 1, 1.0f).SetEase(Ease::Linear);
//   UiTweens::AnchorPos(sellButton, {0, -520}, 0.3f).SetUpdate(true);
//
// Positions of elements also move with the object shortcuts (Tweens::Move, LocalMove): the
// local position is the anchored position seen from the parent's pivot.
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
class UIImage;

class UiTweens {
 public:
  // The alpha of a graphic's colour, or the whole colour.
  static Tween Fade(Graphic* graphic, float alpha, float duration);
  static Tween ColorTo(Graphic* graphic, Color color, float duration);
  static Tween Fade(CanvasGroup* group, float alpha, float duration);
  static Tween Value(Slider* slider, float value, float duration);
  static Tween FillAmount(UIImage* image, float amount, float duration);
  static Tween AnchorPos(RectTransform* rect, Vec2 anchoredPosition, float duration);
  static Tween SizeDelta(RectTransform* rect, Vec2 sizeDelta, float duration);
};

}  // namespace engine
