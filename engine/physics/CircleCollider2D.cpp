/*
 * Distance to a circle: the distance to its centre less the scaled radius, clamped to 0 inside.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CircleCollider2D::Distance(Vec2 point) const {
  Frame f = WorldFrame();
  float worldRadius = std::fabs(radius) * std::max(f.scale.x, f.scale.y);
  return std::max(0.0f, Vec2::Distance(point, f.center) - worldRadius);
}

}  // namespace engine
