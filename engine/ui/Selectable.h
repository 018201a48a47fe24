#pragma once
// A Selectable is an interface control that takes the pointer: Button and Slider. The event
// system finds the control for a hit by walking up from the topmost graphic under the pointer to
// the first enabled Selectable (so a label or icon inside a button presses the button), and then
// sends it the press, the held frames and the release.
//
// interactable is the control's own switch; IsInteractable() also needs the control enabled,
// its Object active and no CanvasGroup above it with interactable false. A control that is not
// interactable still catches the hit (what lies below is not pressed), but ignores it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiKind.h"

namespace engine {

class Object;

class Selectable : public Component {
 public:
  using UiKindBase = Selectable;  // the class that k_uiKind marks (derived classes share it)
  static constexpr uint16_t k_uiKind = UiKind::k_selectable;
  Selectable() { AddUiKind(k_uiKind); }
  bool interactable = true;

  bool IsInteractable() const;
  // Held down by the pointer (pressed on it and not yet released).
  bool IsPressed() const { return _pressed; }
  // The pointer, while held, is over it.
  bool IsPointerInside() const { return _inside; }

  // The first enabled Selectable on `object` or above it, or null.
  static Selectable* HandlerOf(const Object* object);

  // Scale applied about the pivot when the control and its children are drawn (the pressed
  // look); 1 by default.
  virtual float PressScale() const { return 1; }
  // Whether it follows the pointer's drags itself (then a scroll view around it does not).
  virtual bool TakesDrag() const { return false; }

  // Pointer events from the event system, screen pixels.
  virtual void OnPointerDown(Vec2) {}
  virtual void OnDrag(Vec2) {}          // every held frame after the press
  virtual void OnPointerUp(Vec2) {}     // the release, wherever it happens
  virtual void OnPointerClick(Vec2) {}  // a release over the control that took the press

  void OnDisable() override;
  void OnDestroy() override;
  ~Selectable() override;

 private:
  friend class EventSystem;
  bool _pressed = false;
  bool _inside = false;
};

}  // namespace engine
