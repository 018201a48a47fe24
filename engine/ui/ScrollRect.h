#pragma once
// A ScrollRect lets the player drag its content inside a viewport (the collection page, long
// lists). A press anywhere inside it that moves more than EventSystem::DragThreshold() pixels
// becomes a scroll drag: a button pressed at the start loses the press (no click), so tapping a
// card opens it and swiping over it scrolls. Released, the content glides on with inertia and,
// with Elastic movement, springs back inside the viewport's edges; Clamped never leaves them.
//
// Set up: the viewport is this Object unless told otherwise (give it a RectMask to clip and a
// graphic, even a RaycastTargetGraphic, so presses between cards land on it); the content is a
// child RectTransform, usually anchored to the viewport's top and taller than it. Times are
// unscaled seconds: menus scroll while the game is paused. Disable the component to stop
// scrolling (the tutorial does that); StopMovement() kills the glide. The mouse wheel over it
// scrolls it too (k_wheelStep per notch).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class RectTransform;

class ScrollRect : public Component {
 public:
  enum class Movement : uint8_t { Unrestricted, Elastic, Clamped };

  bool horizontal = false;
  bool vertical = true;
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back (smoothing time)
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of gliding
  // Canvas units the content moves per notch of the mouse wheel over it (a tap would reach it:
  // no overlay above).
  static constexpr float k_wheelStep = 120;

  void SetContent(RectTransform* content);
  void SetViewport(RectTransform* viewport);
  RectTransform* Content() const { return _content.Get(); }
  RectTransform* Viewport() const;

  Vec2 Velocity() const { return _velocity; }  // canvas units per second
  void StopMovement() { _velocity = {0, 0}; }
  bool IsDragging() const { return _dragging; }

  // Scroll position along each axis, 0..1: 0 shows the content's left / bottom end, 1 its
  // right / top end (content no larger than the viewport reads 0).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  // The first enabled ScrollRect on `object` or above it.
  static ScrollRect* HandlerOf(const Object* object);

  // Drag, from the event system (screen pixels).
  void BeginDrag(Vec2 screen);
  void Drag(Vec2 screen);
  void EndDrag();

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~ScrollRect() override;

 private:
  struct Bounds {
    Vec2 min, max;
  };
  bool ViewLocal(Vec2 screen, Vec2& local) const;
  bool UnderPointer() const;  // the topmost graphic under the pointer is inside this view
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;   // in the viewport's space, grown to the view when smaller
  Vec2 Offset(Vec2 delta) const;  // what brings the content (moved by delta) back inside
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 p);

  Ref<RectTransform> _content, _viewport;
  Vec2 _velocity{0, 0};
  bool _dragging = false;
  Vec2 _pointerStart{0, 0};  // viewport local
  Vec2 _contentStart{0, 0};
  Vec2 _previous{0, 0};  // content position last frame (velocity while dragging)
};

}  // namespace engine
