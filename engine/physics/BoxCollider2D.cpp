/*
 * Distance from a point to a rotated rectangle, measured in the rectangle's own axes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

float BoxCollider2D::Distance(Vec2 point) const {
  Frame f = WorldFrame();
  Vec2 local = f.ToLocal(point);
  float halfX = std::fabs(size.x) * f.scale.x * 0.5f;
  float halfY = std::fabs(size.y) * f.scale.y * 0.5f;
  // Only the excess past each half extent counts, so inside gives 0; half extents of 1 and a local
  // point (4, 5) give 3, 4 and a distance of 5.
  float dx = std::max(0.0f, std::fabs(local.x) - halfX);
  float dy = std::max(0.0f, std::fabs(local.y) - halfY);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace engine
