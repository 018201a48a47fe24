#pragma once
// A capsule hit area: a rectangle of `size` (world units at scale 1) whose two ends along
// `direction` are half circles. Vertical: the caps are at the top and bottom, radius size.x / 2;
// Horizontal: at the left and right, radius size.y / 2. When the size along the direction is not
// longer than the cap diameter the capsule is a circle of that radius (so a 0.78 x 0.78 capsule is
// a circle of radius 0.39). Follows the object's world rotation and lossy scale.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

  float Distance(Vec2 point) const override;
};

}  // namespace engine
