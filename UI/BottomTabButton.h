#pragma once
// One tab of the menu's bottom bar (the Game page and the Upgrade page). Pressed, it stands
// taller (350 canvas units instead of 290) on the bright "tab_bar_01" background and shows its
// pressed look; the tutorial can make it wave for attention with a tap hint (an image bobbing
// one world unit up and down) and a growing attention circle. The hint runs on unscaled time.
// Its background reaches below the safe area to the screen's bottom edge, so no strip of sea
// shows under the bar on a phone with a home bar.
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Object;
class RectTransform;
class UIImage;
}  // namespace engine

class BottomTabButton : public engine::Component {
 public:
  static constexpr float k_pressedHeight = 350;  // canvas units
  static constexpr float k_releasedHeight = 290;
  static constexpr float k_tapFade = 0.2f;  // seconds
  static constexpr float k_tapHalf = 0.4f;  // seconds up, and again down
  static constexpr float k_tapLift = 1.0f;  // world units
  static constexpr float k_circleDelay = 0.3f;
  static constexpr float k_circleGrow = 0.3f;
  static constexpr float k_circleScale = 50;

  // Scene references.
  engine::Button* Button = nullptr;
  engine::RectTransform* Rect = nullptr;
  engine::UIImage* Background = nullptr;  // a child stretched over the tab, and below it
  engine::Object* PressedLook = nullptr;
  engine::Object* UnpressedLook = nullptr;
  engine::Object* AttentionCircle = nullptr;
  engine::UIImage* TapHint = nullptr;

  engine::Sequence TapSequence;  // the running tap hint

  void SetAsPressed(bool pressed);
  bool IsPressed() const { return _pressed; }
  void ShowTap();
  void HideTap();
  void ShowCircle();
  void HideCircle();
  // Whether the tap hint is bobbing (the automation dump).
  bool TapShown() const;

  void LateUpdate() override;
  void OnDestroy() override;

  // Canvas units of the screen below the safe area (the background's reach below the tab).
  float BelowSafeArea() const { return _below; }

 private:
  bool _pressed = false;
  float _below = 0;
  engine::Tween _tapFade;
  engine::Tween _circleTween;
};
