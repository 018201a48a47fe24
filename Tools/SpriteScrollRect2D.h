#pragma once
// Lets the player drag the inventory strip sideways when its row is wider than the screen, with
// inertia and, one second after the last touch, a drift back to the centre. Works in world space
// after all per-frame updates (LateUpdate).
//
// The event system hands it a press whose topmost pointer target is the scroller's own collider
// (a press on a piece lifts the piece instead); the row then follows the pointer from the press
// on until the release. While something else in the world is dragged (a piece), the row holds
// still and waits to drift back.
// The content (the row's parent) moves along its local x; with `clamp` set it stays within
// [minX, maxX] = +/-(Width - 3.5), where Width is the layout's. A row narrower than 3.5 units
// never scrolls. The mouse wheel over the strip moves the row too, k_wheelStep per notch.
#include "engine/core/Math.h"
#include "engine/ui/PointerTarget.h"

namespace engine {
class Camera;
class Collider2D;
class Object;
}  // namespace engine

class SpriteHorizontalLayout2D;

class SpriteScrollRect2D : public engine::PointerTarget {
 public:
  static constexpr float k_fitWidth = 3.5f;     // world units of row that fit without scrolling
  static constexpr float k_returnRate = 0.06f;  // share of the way back to 0 per frame
  static constexpr float k_wheelStep = 0.78f;   // world units per notch of the mouse wheel (a cell)

  engine::Object* content = nullptr;  // what moves (the row's parent)
  SpriteHorizontalLayout2D* _layout = nullptr;
  engine::Collider2D* _collider = nullptr;  // a press must hit it to start a drag
  engine::Camera* _cam = nullptr;           // the main camera, taken in Awake when unset

  float dragSensitivity = 1;
  bool useInertia = true;
  float deceleration = 8;  // world units per second squared
  bool clamp = true;
  float minX = -5, maxX = 5;  // overwritten every frame from the layout's Width

  bool _dragging = false;
  engine::Vec2 _lastWorld{0, 0};
  float _velX = 0;           // world units per second
  float returnTo0 = 0;       // seconds left before the row starts to drift back
  float returnTimer = 1.0f;  // seconds

  bool Dragging() const { return _dragging; }
  // The pointer's screen point on the world plane of height `planeZ`.
  engine::Vec3 ScreenToWorldOnPlane(engine::Vec2 screen, float planeZ) const;

  // The event system's calls: a press on the collider of a row wider than the strip takes it.
  bool OnPointerPress(engine::Vec2 screen, engine::Collider2D* hit) override;
  void OnPointerEndDrag(engine::Vec2 screen) override;
  bool DragsAtOnce() const override { return true; }

  void Awake() override;
  void LateUpdate() override;
};
