/*
 * Scrolls by writing the content Object's localPosition, under the control of drags, the mouse
 * wheel, inertia and a spring. Offset is the shared rule: it tells how far a proposed move must be
 * corrected to leave no gap at the view's edges. BeginDrag records the starting points that Drag
 * measures from; LateUpdate estimates a velocity while the drag lasts and spends it once EndDrag
 * has run. Content and view bounds are compared directly, which needs the content to be a direct
 * child of the viewport's Object.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// How far an over-stretched drag shows: less and less as it goes, never past the view's size.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return over;
  // In a view of 1000, a pull of 200 shows as about 99 and a pull of 1000 as about 355.
  float shown = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -shown : shown;
}

// A critically damped spring towards `target` (smoothTime seconds), keeping `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
  // make the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    velocity = 0;
  }
  return out;
}
}  // namespace

void ScrollRect::SetContent(RectTransform* content) { _content = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport; }

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
}

ScrollRect* ScrollRect::HandlerOf(const Object* object) {
  // A disabled ScrollRect is passed over, so an enabled one further out takes the drag.
  for (const Object* o = object; o; o = o->Parent())
    if (auto* s = o->GetComponent<ScrollRect>(); s && s->Enabled()) return s;
  return nullptr;
}

bool ScrollRect::ViewLocal(Vec2 screen, Vec2& local) const {
  RectTransform* view = Viewport();
  return view && view->ScreenToLocal(screen, local);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = Viewport();
  Rect r = view ? view->GetRect() : Rect{};
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* content = _content.Get();
  if (!content) return {};
  const Object* o = content->GetObject();
  Rect r = content->GetRect();
  Vec2 p = o->localPosition.xy(), s{o->localScale.x, o->localScale.y};
  // localPosition is where the pivot sits, and the local rectangle is scaled about it.
  Bounds b{{p.x + r.x * s.x, p.y + r.y * s.y},
           {p.x + (r.x + r.width) * s.x, p.y + (r.y + r.height) * s.y}};
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Bounds view = ViewBounds();
  Vec2 pivot = content->Pivot();
  for (int a = 0; a < 2; ++a) {
    // A content 500 tall in a view of 800 has an excess of 300; with pivot y 1 all of it goes
    // below, so the content rests against the top.
    float excess = (Axis(view.max, a) - Axis(view.min, a)) - (Axis(b.max, a) - Axis(b.min, a));
    if (excess > 0) {
      Axis(b.min, a) -= excess * Axis(pivot, a);
      Axis(b.max, a) += excess * (1 - Axis(pivot, a));
    }
  }
  return b;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset{0, 0};
  if (movementType == Movement::Unrestricted) return offset;
  Bounds view = ViewBounds(), content = ContentBounds();
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    float min = Axis(content.min, a) + Axis(delta, a), max = Axis(content.max, a) + Axis(delta, a);
    float minOffset = Axis(view.min, a) - min, maxOffset = Axis(view.max, a) - max;
    // Content is at least view-sized here, so a gap can open at one end only and one correction
    // per axis is enough. With the view's top at 400 and the content's at 350, the result is +50.
    // The tolerance ignores rounding noise.
    if (minOffset < -0.001f)
      Axis(offset, a) = minOffset;
    else if (maxOffset > 0.001f)
      Axis(offset, a) = maxOffset;
  }
  return offset;
}

Vec2 ScrollRect::ContentPosition() const {
  RectTransform* content = _content.Get();
  return content ? content->GetObject()->localPosition.xy() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* content = _content.Get();
  if (!content) return;
  Object* o = content->GetObject();
  // An axis that does not scroll keeps its present value whatever the caller computed.
  if (!horizontal) p.x = o->localPosition.x;
  if (!vertical) p.y = o->localPosition.y;
  o->localPosition.x = p.x;
  o->localPosition.y = p.y;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Bounds view = ViewBounds(), content = ContentBounds();
  Vec2 out{0, 0};
  for (int a = 0; a < 2; ++a) {
    float spare =
        (Axis(content.max, a) - Axis(content.min, a)) - (Axis(view.max, a) - Axis(view.min, a));
    // Content from -625 to 625 in a view from -400 to 400 has 450 to spare and reads 225 / 450 =
    // 0.5. The result is not clamped, so an elastic overstretch reads below 0 or above 1.
    if (spare > 0.001f) Axis(out, a) = (Axis(view.min, a) - Axis(content.min, a)) / spare;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 t) {
  Bounds view = ViewBounds(), content = ContentBounds();
  Vec2 p = ContentPosition();
  for (int a = 0; a < 2; ++a) {
    float spare =
        (Axis(content.max, a) - Axis(content.min, a)) - (Axis(view.max, a) - Axis(view.min, a));
    if (spare <= 0) continue;
    float wantMin = Axis(view.min, a) - Clamp01(Axis(t, a)) * spare;
    Axis(p, a) += wantMin - Axis(content.min, a);
  }
  SetContentPosition(p);
  // Otherwise a glide still running would carry the content off the position just set.
  _velocity = {0, 0};
}

void ScrollRect::BeginDrag(Vec2 screen) {
  if (!_content.Get() || !ViewLocal(screen, _pointerStart)) return;
  _dragging = true;
  _velocity = {0, 0};
  _contentStart = ContentPosition();
  _previous = _contentStart;
}

void ScrollRect::Drag(Vec2 screen) {
  Vec2 local;
  if (!_dragging || !ViewLocal(screen, local)) return;
  // Measured from the start of the drag rather than added frame by frame, so edge corrections do
  // not pile up.
  Vec2 p = _contentStart + (local - _pointerStart);
  Vec2 offset = Offset(p - ContentPosition());
  // Puts the content at the edge first; Elastic then gives back a damped part of the pull. With
  // 200 too far in a view of 1000, the offset is -200 and the content ends about 99 past the edge.
  p += offset;
  if (movementType == Movement::Elastic) {
    Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (Axis(offset, a) != 0)
        Axis(p, a) -= RubberDelta(Axis(offset, a), Axis(view.max, a) - Axis(view.min, a));
  }
  SetContentPosition(p);
}

void ScrollRect::EndDrag() { _dragging = false; }

bool ScrollRect::UnderPointer() const {
  UiHit hit;
  // With nested views only the innermost enabled one accepts the wheel.
  return EventSystem::Raycast(Input::MousePosition(), hit) && hit.graphic &&
         HandlerOf(hit.graphic->GetObject()) == this;
}

void ScrollRect::LateUpdate() {
  if (!_content.Get()) return;
  float dt = Time::unscaledDeltaTime;
  if (dt <= 0) return;
  Vec2 p = ContentPosition();
  // The raycast runs last, so it is spent only on frames where the wheel turned.
  if (const int notches = Input::WheelNotches(); notches != 0 && !_dragging && UnderPointer()) {
    // The wheel moves the content by k_wheelStep per notch along its one axis (the vertical
    // when it has both), rolled away from the player towards the top or the left end, and
    // never past an end.
    const int a = vertical ? 1 : 0;
    if (a == 1 || horizontal) {
      Vec2 delta{0, 0};
      Axis(delta, a) = (a == 1 ? -1.0f : 1.0f) * float(notches) * k_wheelStep;
      // Trims the step at the end: 120 asked with 50 left gets a correction of -70.
      if (movementType != Movement::Unrestricted) delta += Offset(delta);
      p += delta;
      Axis(_velocity, a) = 0;
      SetContentPosition(p);
    }
  }
  if (!_dragging) {
    Vec2 offset = Offset({0, 0});
    for (int a = 0; a < 2; ++a) {
      if (!(a == 0 ? horizontal : vertical)) continue;
      float& v = Axis(_velocity, a);
      if (movementType == Movement::Elastic && Axis(offset, a) != 0) {
        // The target is the edge itself, since offset is the distance back to it.
        Axis(p, a) = SmoothDamp(Axis(p, a), Axis(p, a) + Axis(offset, a), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the glide independent of frame rate: at 0.135, a speed of
        // 1000 is 135 after one second however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        Axis(p, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == Movement::Clamped) {
      // p is not applied yet, so the check covers the move about to be made.
      Vec2 clamp = Offset(p - ContentPosition());
      p += clamp;
      if (clamp.x != 0) _velocity.x = 0;
      if (clamp.y != 0) _velocity.y = 0;
    }
    SetContentPosition(p);
  } else if (inertia) {
    // Blends in the latest speed, about a sixth per frame at 60 frames a second, so one jerky
    // frame does not set the glide and holding still before release lets it fade.
    Vec2 now = (p - _previous) / dt;
    _velocity = _velocity + (now - _velocity) * std::min(1.0f, dt * 10);
  }
  // Read back after all writes, so the next frame's velocity counts only later movement.
  _previous = ContentPosition();
}

void ScrollRect::OnDisable() {
  EventSystem::Forget(this);
  _dragging = false;
  _velocity = {0, 0};
}

void ScrollRect::OnDestroy() { EventSystem::Forget(this); }

ScrollRect::~ScrollRect() { EventSystem::Forget(this); }

}  // namespace engine
