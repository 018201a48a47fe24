/*
 * Ties a hit area to the query registry and works out the world frame that the shapes measure in.
 * Register and Unregister ignore repeats, so disable, destroy and the destructor can follow one
 * another.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Collider2D::~Collider2D() {
  if (_registered) Physics2D::Unregister(this);
}

bool Collider2D::OverlapCircle(Vec2 center, float radius) const {
  return Distance(center) <= std::max(radius, 0.0f) + k_edgeTolerance;
}

float Collider2D::Depth() const { return GetObject()->Position().z; }

Collider2D::Frame Collider2D::WorldFrame() const {
  const Object* o = GetObject();
  float rad = o->Rotation() * kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  Vec3 scale = o->LossyScale();
  Frame f;
  // The object's transform places the offset, while the axes keep unit length and the scale stays
  // separate, so distances come out in world units. At 90 degrees axisX is (0, 1) and axisY is
  // (-1, 0).
  f.center = o->TransformPoint(Vec3(offset.x, offset.y, 0)).xy();
  f.axisX = {c, s};
  f.axisY = {-s, c};
  f.scale = {std::fabs(scale.x), std::fabs(scale.y)};
  return f;
}

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }
void Collider2D::OnDestroy() { Physics2D::Unregister(this); }

}  // namespace engine
