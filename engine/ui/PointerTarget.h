#pragma once
// A PointerTarget is something in the world the pointer can press and drag: a board piece, the
// inventory strip's row, a rock on a cell, the open sea during a fight. The event system offers
// it the presses the interface does not take, and then gives the one target that took a press
// the whole gesture, until the release. Nothing else reads the pointer to decide who owns it.
//
// How a press finds its target: the press's world point (main camera) is cast at the hit areas,
// topmost first; each hit asks the first enabled PointerTarget on its object or a parent. A
// target may decline (a piece during a fight, a row that fits its strip), and the next hit is
// asked. When no hit area takes the press, the targets that listen everywhere (Listen) are
// asked, in the order they started listening.
//
// The gesture, in screen pixels: a drag begins once the pointer has moved
// EventSystem::DragThreshold() from the press (a target that DragsAtOnce is dragged from the
// press on); OnPointerDrag then comes every frame until the release, the pointer moving or not;
// a release before the drag began is a tap. A target disabled or destroyed mid-gesture simply
// loses it, with no further call.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiKind.h"

namespace engine {

class Collider2D;

class PointerTarget : public Component {
 public:
  static constexpr uint16_t k_uiKind = UiKind::k_pointerTarget;
  using UiKindBase = PointerTarget;
  PointerTarget() { AddUiKind(k_uiKind); }

  // The first enabled target on `object` or one of its parents, or null.
  static PointerTarget* Of(const Object* object);

  // A press on `hit` (one of this object's or its children's hit areas; null for a target
  // asked because it listens everywhere). True takes the gesture.
  virtual bool OnPointerPress(Vec2 screen, Collider2D* hit) = 0;
  // The drag begins at `screen` (the pointer has moved far enough).
  virtual void OnPointerBeginDrag(Vec2 screen) { (void)screen; }
  // Every frame of the drag after its first, the release frame included.
  virtual void OnPointerDrag(Vec2 screen) { (void)screen; }
  virtual void OnPointerEndDrag(Vec2 screen) { (void)screen; }
  // Released before a drag began.
  virtual void OnPointerTap(Vec2 screen) { (void)screen; }
  // Dragged from the press on, with no threshold (a row that follows the finger at once).
  virtual bool DragsAtOnce() const { return false; }

  // A target that overrides these calls them too: they take the gesture away from it.
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
