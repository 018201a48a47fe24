/*
 * Keeps one shared list of enabled masks and answers which of them clips a given object. OnEnable
 * adds a mask to the list and Leave takes it out, on disabling, on destroying and in the
 * destructor, so the list's raw pointers do not outlive their masks. FindFor climbs from the
 * object through its ancestors and searches the list at each level; WorldRect gives a mask's
 * rectangle.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace {
std::vector<SpriteMask*>& Masks() {
  static std::vector<SpriteMask*> masks;
  return masks;
}

// Levels from `object` down to `descendant`, or -1 when it is not in object's subtree.
int DepthBelow(const Object* object, const Object* descendant) {
  int depth = 0;
  for (const Object* o = descendant; o; o = o->Parent(), ++depth)
    if (o == object) return depth;
  return -1;
}
}  // namespace

Rect SpriteMask::WorldRect() const {
  if (!sprite || !GetObject()) return {};
  Vec2 size = sprite->WorldSize();
  Vec3 scale = GetObject()->LossyScale();
  Vec3 pos = GetObject()->Position();
  // Size 3, scale -2 and pivot 0.25 give w = 6 and px = 0.75, so the rectangle starts 4.5 left of
  // the position.
  float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  // The pivot is measured from the bottom-left; a mirrored scale puts it on the other side.
  float px = scale.x < 0 ? 1 - sprite->pivot.x : sprite->pivot.x;
  float py = scale.y < 0 ? 1 - sprite->pivot.y : sprite->pivot.y;
  return {pos.x - px * w, pos.y - py * h, w, h};
}

const SpriteMask* SpriteMask::FindFor(const Object* object) {
  const auto& masks = Masks();
  if (masks.empty() || !object) return nullptr;
  for (const Object* level = object; level; level = level->Parent()) {
    const SpriteMask* best = nullptr;
    int bestDepth = 0;
    for (const SpriteMask* m : masks) {
      if (!m->IsActiveAndEnabled()) continue;
      int d = DepthBelow(level, m->GetObject());
      if (d < 0) continue;
      // Strictly less, so at equal depth the mask registered earlier stays chosen.
      if (!best || d < bestDepth) {
        best = m;
        bestDepth = d;
      }
    }
    if (best) return best;
  }
  return nullptr;
}

void SpriteMask::OnEnable() {
  if (_registered) return;
  Masks().push_back(this);
  _registered = true;
}

void SpriteMask::Leave() {
  if (!_registered) return;
  std::erase(Masks(), this);
  _registered = false;
}

void SpriteMask::OnDisable() { Leave(); }
void SpriteMask::OnDestroy() { Leave(); }
SpriteMask::~SpriteMask() { Leave(); }

}  // namespace engine
