#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CapsuleCollider2D::Distance(Vec2 point) const {
  Frame f = WorldFrame();
  Vec2 local = f.ToLocal(point);
  float width = std::fabs(size.x) * f.scale.x, height = std::fabs(size.y) * f.scale.y;
  // Measure along the capsule's long axis (`along`) and across it.
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = std::fabs(vertical ? local.x : local.y);
  float along = std::fabs(vertical ? local.y : local.x);
  float capRadius = (vertical ? width : height) * 0.5f;
  float halfSegment = std::max(0.0f, (vertical ? height : width) * 0.5f - capRadius);
  float beyond = std::max(0.0f, along - halfSegment);  // past the end of the straight part
  return std::max(0.0f, std::sqrt(across * across + beyond * beyond) - capRadius);
}

}  // namespace engine
