#pragma once
// Lets the player drag the inventory strip sideways when its row is wider than the screen, with
// inertia and, one second after the last touch, a drift back to the centre. Works in world space
// after all per-frame updates (LateUpdate).
//
// A drag starts only on a press whose topmost hit area is the scroller's own collider (a press on
// a piece lifts the piece instead) and never while a piece is dragged (PieceDrag::IsDragging).
// The content (the row's parent) moves along its local x; with `clamp` set it stays within
// [minX, maxX] = +/-(Width - 3.5), where Width is the layout's. A row narrower than 3.5 units
// never scrolls.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Collider2D;
class Object;
}  // namespace engine

class SpriteHorizontalLayout2D;

class SpriteScrollRect2D : public engine::Component {
 public:
  static constexpr float k_fitWidth = 3.5f;     // world units of row that fit without scrolling
  static constexpr float k_returnRate = 0.06f;  // share of the way back to 0 per frame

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

  void Awake() override;
  void LateUpdate() override;
};
