#pragma once
// Quads for a sprite picture: plain or nine-sliced, optionally cut off from the right, mapped
// from local units to the screen. Shared by the world's SpriteRenderer and the interface images.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

struct SpriteGeometry {
  // Adds the quads of `source` (texture pixels, origin top-left) drawn over `local` (local
  // units, x, y the bottom-left) through `toScreen`, copying `style` (colour, blend, clip, key).
  // border: nine-slice borders in texture pixels (left, bottom, right, top), null or all zero
  // for one quad; borderScale: local units per border pixel (the borders keep that size and
  // shrink together only when `local` is smaller than both). keep: the fraction of the picture
  // kept from the left (1 - "_ClipUvRight").
  static void Add(DrawList& list, const DrawItem& style, const Texture* texture, const Rect& source,
                  const float* border, float borderScale, const Rect& local, float keep,
                  const Affine2& toScreen);
  // The world matrix of an object (local units -> world units).
  static Affine2 WorldMatrix(const class Object& object);
};

}  // namespace engine
