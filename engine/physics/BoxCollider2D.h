#pragma once
// A rectangular hit area: `size` (world units at scale 1, e.g. 0.78 x 0.78 for a board cell)
// around `offset`, turned with the object's world rotation and stretched by its lossy scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  float Distance(Vec2 point) const override;
};

}  // namespace engine
