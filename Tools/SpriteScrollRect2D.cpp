#include "Tools/SpriteScrollRect2D.h"

#include <algorithm>
#include <cmath>

#include "Tools/SpriteHorizontalLayout2D.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

void SpriteScrollRect2D::Awake() {
  if (!_cam) _cam = Camera::Main();
}

Vec3 SpriteScrollRect2D::ScreenToWorldOnPlane(Vec2 screen, float planeZ) const {
  Camera* cam = _cam ? _cam : Camera::Main();
  if (!cam) return {screen.x, screen.y, planeZ};
  // The camera is orthographic: the depth of the plane changes nothing but the result's z.
  Vec3 w = cam->ScreenToWorldPoint(screen);
  w.z = planeZ;
  return w;
}

bool SpriteScrollRect2D::OnPointerPress(Vec2 screen, Collider2D* hit) {
  if (!hit || hit != _collider || !_layout || !content) return false;
  if (_layout->Width * _layout->RowScale < k_fitWidth) return false;  // nothing to scroll
  const Vec3 w = ScreenToWorldOnPlane(screen, GetObject()->Position().z);
  _dragging = true;
  _lastWorld = w.xy();
  _velX = 0;
  return true;
}

void SpriteScrollRect2D::OnPointerEndDrag(Vec2) { _dragging = false; }

void SpriteScrollRect2D::LateUpdate() {
  if (!_layout || !content) return;
  const float width = _layout->Width * _layout->RowScale;  // the row may be scaled to its strip
  if (width < k_fitWidth) return;                          // the row fits: nothing to scroll
  minX = -(width - k_fitWidth);
  maxX = width - k_fitWidth;
  const float dt = Time::deltaTime;

  // While a piece is dragged the row holds still and waits.
  const PointerTarget* dragged = EventSystem::DraggedTarget();
  if (dragged && dragged != this) returnTo0 = returnTimer;

  // The mouse wheel over the strip (no interface above it, nothing held) moves the row by
  // k_wheelStep per notch: rolled away from the player towards its left end.
  if (const int notches = Input::WheelNotches();
      notches != 0 && !dragged && !_dragging && !Input::GetMouseButton() && _collider &&
      !EventSystem::IsPointerOverUI() &&
      _collider->OverlapPoint(ScreenToWorldOnPlane(Input::MousePosition(), 0).xy())) {
    float x = content->localPosition.x + float(notches) * k_wheelStep;
    if (clamp) x = std::clamp(x, minX, maxX);
    content->localPosition.x = x;
    _velX = 0;
    returnTo0 = returnTimer;
  }

  if (Input::GetMouseButton() && _dragging) {
    const Vec3 w = ScreenToWorldOnPlane(Input::MousePosition(), content->Position().z);
    const float delta = (w.x - _lastWorld.x) * dragSensitivity;
    float x = content->localPosition.x + delta;
    if (clamp) x = std::clamp(x, minX, maxX);
    content->localPosition.x = x;
    _lastWorld = w.xy();
    _velX = delta / std::max(dt, 0.0001f);
  }

  if (Input::GetMouseButtonUp()) {
    _dragging = false;
    returnTo0 = returnTimer;
  } else if (_dragging) {
    return;
  }

  if (useInertia && std::fabs(_velX) > 0.001f) {
    const float slow = deceleration * dt;
    _velX = _velX > 0 ? std::max(0.0f, _velX - slow) : std::min(0.0f, _velX + slow);
    float x = content->localPosition.x + _velX * dt;
    if (clamp) {
      const float bounded = std::clamp(x, minX, maxX);
      if (bounded != x) {
        x = bounded;
        _velX = 0;
      }
    }
    content->localPosition.x = x;
  }

  returnTo0 -= dt;
  if (returnTo0 < 0)
    content->localPosition = Vec3::Lerp(content->localPosition, {0, 0, 0}, k_returnRate);
}
