#pragma once
// TutorialManager is the tutorial overlay: an animated hand that swipes or taps toward the
// control to use next, a circle marker, two focus frames and a text box, drawn over everything
// on its own canvas. It is a service of the persistent set, shared by the battle's guided first
// run and the menu's tutorial.
//
//   TutorialManager* t = TutorialManager::s_Instance;
//   t->ShowHandSwipe(stripPos, {0, 0, 0}, 1.4f);   // world positions, seconds per swipe
//   t->Text("Drag your ship onto the board", 500);  // canvas units above the centre
//   t->Close();                                     // everything off
//
// Positions given to the hand and the circle are world positions: the canvas is bound in camera
// mode (plane distance 1) to the camera of the object named "UICamera" when the scene has one,
// else to the main camera, and bound again on every change of the active scene, so its
// elements' world positions are units of that camera. Hand, text and circle animations run on
// unscaled time, so they keep moving while the game is paused. Nothing in the overlay catches
// the pointer except the two block panels, which only Close touches (hidden).
//
// At creation it registers as s_Instance when none is registered, binds its canvas and closes;
// otherwise it stays unregistered and silent. s_Instance is cleared when its object is
// destroyed. Every operation does nothing for a missing scene reference.
#include <span>
#include <string>
#include <string_view>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Object;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

class TutorialManager : public engine::Component {
 public:
  static inline TutorialManager* s_Instance = nullptr;

  static constexpr float k_overlayFade = 0.3f;    // seconds
  static constexpr float k_handDelay = 0.5f;      // seconds before the overlay fades in
  static constexpr float k_handFade = 0.2f;       // seconds
  static constexpr float k_tapRotation = 120.0f;  // degrees about the view axis
  static constexpr float k_tapLift = 1.0f;        // world units the tap hand rises
  static constexpr float k_tapHalf = 0.4f;        // seconds up, and again down
  static constexpr float k_tapFromBelowRotation =
      20.0f;                                          // degrees: the finger up and a little left
  static constexpr float k_tapFromBelowDrop = 0.35f;  // world units it sinks from the target
  static constexpr float k_circleScale = 50.0f;       // the marker's full scale
  static constexpr float k_pieceFocusY = -600.0f;     // canvas units: the piece frame's place

  // Scene references.
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;      // the whole overlay
  engine::CanvasGroup* textCanvasGroup = nullptr;  // the text box
  engine::RectTransform* canvasRectTransform = nullptr;
  engine::RectTransform* pieceRect = nullptr;   // focus frame around a piece
  engine::RectTransform* boardRect = nullptr;   // focus frame around the board
  engine::RectTransform* textLayout = nullptr;  // the text box's background, sized to the text
  engine::UIImage* swipeImage = nullptr;        // the hand
  engine::Object* blockPanel1 = nullptr;        // input blockers
  engine::Object* blockPanel2 = nullptr;
  engine::Object* attentionTransform = nullptr;         // circle marker
  engine::RectTransform* tutorialTextParent = nullptr;  // the text box
  engine::UIText* tutorialText = nullptr;

  // Animation handles.
  engine::Tween scaleTween;       // the circle marker's growth
  engine::Tween swipe;            // the overlay's fade-in for the hand
  engine::Sequence handSequence;  // the hand's endless loop

  // Everything off: circle stopped, overlay alpha 0, hand and circle hidden, block panels
  // hidden, text cleared and hidden.
  void Close();
  // The hand swipes from position1 to position2 in `time` seconds, again and again.
  void ShowHandSwipe(engine::Vec3 position1, engine::Vec3 position2, float time);
  // The hand, turned 120 degrees, taps at `position` again and again.
  // fromBelow: the hand reaches up at the target from under it and bobs downward, clear of
  // what stands above the target (the info card's text over its buy button); otherwise it
  // reaches down from above-right and bobs upward (for buttons near the screen's bottom).
  void ShowHandTap(engine::Vec3 position, bool fromBelow = false);
  void HideHand();
  // The circle marker grows at `pos` (world).
  void Circle(engine::Vec3 pos);
  void HideCircle();
  // Shows `text` in the text box anchored at (0, yPosition) canvas units from the centre.
  void Text(std::string_view text, float yPosition);
  // The hand's caption: `text` (one short line) on the text box's plate, placed as near the
  // hand as it can stand without covering the hand's motion, the target it points at or any of
  // `keepOut` (screen rectangles, pixels, origin bottom-left), within the safe area. Call it
  // after ShowHandTap or ShowHandSwipe; it appears with the hand (the overlay's fade-in) and
  // goes with HideText or Close.
  void Caption(std::string_view text, std::span<const engine::Rect> keepOut = {});
  // While another overlay stands over the game (the settings panel), the tutorial's overlay steps
  // aside, hand, caption and circle, and comes back as it was when that overlay closes.
  void SetHeld(bool held);
  bool Held() const;
  // The text box's plate on screen (pixels, origin bottom-left); false while it is hidden.
  bool TextBoxScreenRect(engine::Rect& out) const;
  void HideText();
  // The text group is showing (alpha > 0).
  bool TextOpen() const;
  void FocusPiece();
  void HidePiece();
  void FocusBoard();
  void HideBoard();
  // The centre of `from`'s rectangle as a local point of `to`, through screen space; zero when
  // either is missing.
  static engine::Vec2 SwitchToRectTransform(engine::RectTransform* from, engine::RectTransform* to);

  // What the hand is doing (the automation dump and tests).
  enum class HandMode { None, Swipe, Tap };
  HandMode CurrentHand() const { return _handMode; }
  engine::Vec3 HandFrom() const { return _handFrom; }
  engine::Vec3 HandTo() const { return _handTo; }

  // Binds the canvas to "UICamera"'s camera, else the main camera (plane distance 1).
  void BindCamera();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void FadeOverlayIn(float delay, float duration);
  // Sets the label's text and sizes the plate to it.
  void LayOutText(std::string_view text);

  bool _registered = false;
  int _sceneListener = 0;
  HandMode _handMode = HandMode::None;
  engine::Vec3 _handFrom{0, 0, 0};
  engine::Vec3 _handTo{0, 0, 0};
  engine::Tween _overlayFade;
  engine::Tween _textFade;
  engine::Tween _textScale;
  engine::Tween _textPulse;
  engine::Tween _handFadeIn;
  engine::Tween _pieceScale;
  engine::Tween _boardScale;
};

// The tutorial overlay for the persistent set: its canvas (sort order above every scene
// canvas), hand, circle marker, focus frames, text box and block panels.
engine::Object* TutorialManagerTemplate(engine::World& world, engine::Object* parent);
