#pragma once
// Textures derived from a sprite's picture for the material effects, made once per sprite on
// first need and cached:
//   Silhouette  white, alpha = the sprite's coverage (the hit flash, drawn additively on top);
//   InnerRing   white, a soft band just inside the silhouette's edge (inner outline);
//   OuterRing   white, a soft band just outside the edge (outline), on a picture padded by the
//               ring width on every side so the band is not cut off at the sprite's rectangle.
// Each is the size of the sprite's rectangle (plus the padding for OuterRing), so it is drawn
// with the same geometry as the sprite. Entries whose texture has died are dropped as the cache
// grows.
#include <cstddef>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

class SpriteEffects {
 public:
  enum class Kind { Silhouette, InnerRing, OuterRing };

  // The derived texture, or null for a sprite without pixels. `pad` receives the padding in
  // texture pixels on each side (0 except for OuterRing).
  static const Texture* Get(const Sprite& sprite, Kind kind, int& pad);
  // The ring width in texture pixels for a sprite: about 0.05 world units, 2 to 10 pixels.
  static int RingWidth(const Sprite& sprite);
  static size_t CacheSize();
  static void Clear();
};

}  // namespace engine
