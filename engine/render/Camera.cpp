/*
 * Tracks the enabled cameras and converts between screen pixels and world units for an upright
 * orthographic view centred on the camera's object. Both conversions share WorldPerPixel, so they
 * undo each other in x and y.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

// A tagged camera wins over the others; without one, the camera enabled earliest is used, and with
// none enabled the result is null.
Camera* Camera::Main() {
  auto& cams = Cameras();
  for (Camera* c : cams)
    if (c->GetObject()->Tag() == "MainCamera") return c;
  return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

float Camera::Aspect() const { return Screen::Aspect(); }

float Camera::WorldPerPixel() const {
  // orthographicSize is half the view's height: 5 on a 1000 pixel high screen gives 0.01. The
  // fallback of 1 avoids dividing by a zero height, here and in WorldToScreenPoint.
  return Screen::height > 0 ? orthographicSize * 2.0f / float(Screen::height) : 1.0f;
}

Rect Camera::ViewRect() const {
  Vec3 c = GetObject()->Position();
  float h = orthographicSize * 2, w = h * Aspect();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3 c = GetObject()->Position();
  float k = WorldPerPixel();
  return {c.x + (screen.x - Screen::width * 0.5f) * k, c.y + (screen.y - Screen::height * 0.5f) * k,
          0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = GetObject()->Position();
  float k = WorldPerPixel();
  return {(world.x - c.x) / k + Screen::width * 0.5f, (world.y - c.y) / k + Screen::height * 0.5f};
}

}  // namespace engine
