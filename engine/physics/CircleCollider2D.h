#pragma once
// A round hit area of `radius` (world units at scale 1) around `offset`. A non-uniform scale
// keeps it round, with the radius scaled by the larger of the two scale factors.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  float Distance(Vec2 point) const override;
};

}  // namespace engine
