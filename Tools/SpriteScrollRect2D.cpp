#include "Tools/SpriteScrollRect2D.h"

engine::Vec3 SpriteScrollRect2D::ScreenToWorldOnPlane(engine::Vec2 screen, float planeZ) const {
  return {screen.x, screen.y, planeZ};
}
void SpriteScrollRect2D::Awake() {}
void SpriteScrollRect2D::LateUpdate() {}
