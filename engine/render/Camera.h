#pragma once
// An orthographic camera looking down -z at the xy plane. orthographicSize is half the visible
// height in world units; the visible width follows from the screen's aspect.
// The main camera is the first enabled camera tagged "MainCamera" (or the first camera at all).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // world units, half the visible height
  Color backgroundColor = Color::Hex(0x0e5a6b);

  static Camera* Main();

  float Aspect() const;  // width / height of the screen it draws to
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // World units per screen pixel.
  float WorldPerPixel() const;
  // The visible world rectangle.
  Rect ViewRect() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
