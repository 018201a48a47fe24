#pragma once
// The draw list: what one frame draws, as textured quads and small triangle meshes in screen
// space, each with a blend mode, an optional clip rectangle and a sort key.
//
// Conventions:
// - Positions are screen pixels with the engine's convention: origin at the bottom-left, y up
//   (the renderer flips to SDL's y-down at the very end).
// - A quad's corners are given in the order bottom-left, bottom-right, top-right, top-left of its
//   source rectangle; to mirror a sprite, swap the corners (or use DrawItem::SetFlip).
// - Source rectangles are texture pixels with the origin at the top-left, like Sprite::rect.
// - Colours are straight (not premultiplied) alpha and multiply the texture.
// - Textures are engine::Texture; the renderer uploads each on first use, keyed by Texture::Id().
//   A texture referenced by an item must stay alive until the list has been drawn (the end of
//   the frame); the list does not own it.
// - The list is drawn in ascending sortKey; items with equal keys keep the order they were added
//   (a stable sort). The interface list (see Renderer) is drawn after the world list.
//
// A list is reused frame after frame: Clear() keeps the capacity, so a warm frame allocates
// nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class BlendMode : uint8_t {
  Alpha,     // straight-alpha "over": dst = src * a + dst * (1 - a)
  Additive,  // dst = dst + src * a
};

enum class ClipMode : uint8_t {
  None,
  Inside,   // only the part inside clipRect is drawn (masks, scroll views)
  Outside,  // only the part outside clipRect is drawn ("visible outside mask")
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part (for directions and sizes).
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this after `inner`: (this * inner)(p) = this(inner(p)).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // The axis-aligned rectangle that holds `r` once mapped (all four corners, so a rotated or
  // mirrored rectangle is held whole).
  constexpr Rect Bounds(const Rect& r) const {
    const Vec2 c[4] = {Apply({r.x, r.y}), Apply({r.x + r.width, r.y}),
                       Apply({r.x + r.width, r.y + r.height}), Apply({r.x, r.y + r.height})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) {
      x0 = p.x < x0 ? p.x : x0;
      x1 = p.x > x1 ? p.x : x1;
      y0 = p.y < y0 ? p.y : y0;
      y1 = p.y > y1 ? p.y : y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The square root of the area scale: the size change of a unit length (1 for no scaling).
  float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Scale, then rotate counter-clockwise by `degrees`, then translate.
  static Affine2 TRS(Vec2 translation, float degrees, Vec2 scale) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }
};

// One vertex of a mesh item. uv is normalised (0..1) with the origin at the texture's top-left.
struct DrawVertex {
  Vec2 position;  // screen pixels, origin bottom-left
  Vec2 uv;
  Color color;
};

struct DrawItem {
  const Texture* texture = nullptr;  // nullptr: a plain coloured shape
  Vec2 corners[4];  // screen pixels: bottom-left, bottom-right, top-right, top-left
  Rect source;      // texture pixels, origin top-left; ignored without texture
  Color colors[4];  // per corner, in the corners' order; all white by default
  BlendMode blend = BlendMode::Alpha;
  ClipMode clipMode = ClipMode::None;
  Rect clipRect;  // screen pixels, origin bottom-left (x, y the bottom-left)
  uint64_t sortKey = 0;
  // The quad shares its edges with neighbouring quads (the slices of a nine-slice frame): the
  // renderer keeps its edges where they fall instead of drawing it at its source's exact size.
  bool sharedEdges = false;

  // Mesh form: when vertexCount > 0 the item draws triangles from the list's vertex array
  // (indexCount == 0: consecutive triples of vertices) instead of the quad above.
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;

  void SetColor(Color c) { colors[0] = colors[1] = colors[2] = colors[3] = c; }
  // Top two corners one colour, bottom two another.
  void SetVerticalGradient(Color top, Color bottom) {
    colors[0] = colors[1] = bottom;
    colors[2] = colors[3] = top;
  }
  // An axis-aligned quad covering `screenRect`.
  void SetRect(const Rect& screenRect);
  // The quad of a rectangle `local` (x, y bottom-left, in local units) mapped by `toScreen`.
  void SetQuad(const Rect& local, const Affine2& toScreen);
  // Mirrors the quad's picture: flipX swaps left and right corners, flipY top and bottom.
  void SetFlip(bool flipX, bool flipY);
  void SetClip(ClipMode mode, const Rect& screenRect) {
    clipMode = mode;
    clipRect = screenRect;
  }
  bool IsMesh() const { return vertexCount > 0; }
};

class DrawList {
 public:
  // Forgets the items but keeps the memory.
  void Clear();
  // Appends an item and returns it for filling in (valid until the next Add).
  DrawItem& Add();
  DrawItem& Add(const DrawItem& item);
  // Appends vertices for a mesh item; returns the index of the first one. Fill `out` from there.
  uint32_t AddVertices(uint32_t count);
  uint32_t AddIndices(uint32_t count);
  // Starts a mesh item copying `style`'s texture, blend, clip and sort key, with no vertices yet;
  // the caller adds vertices (and optionally indices) and then calls EndMesh.
  DrawItem& BeginMesh(const DrawItem& style);
  void EndMesh();

  // Stable sort by sortKey.
  void Sort();

  std::vector<DrawItem>& Items() { return _items; }
  const std::vector<DrawItem>& Items() const { return _items; }
  std::vector<DrawVertex>& Vertices() { return _vertices; }
  const std::vector<DrawVertex>& Vertices() const { return _vertices; }
  std::vector<int>& Indices() { return _indices; }
  const std::vector<int>& Indices() const { return _indices; }
  size_t Size() const { return _items.size(); }

  // A texture a visual may start drawing on a later frame (a hit flash about to begin): the
  // renderer uploads it now, in the blend mode and tint given, and keeps it while it is listed,
  // so the frame that first shows it makes nothing new. Draws nothing.
  struct Kept {
    const Texture* texture;
    BlendMode blend;
    Color tint;
  };
  void Keep(const Texture* texture, BlendMode blend, Color tint) {
    _kept.push_back({texture, blend, tint});
  }
  const std::vector<Kept>& KeptTextures() const { return _kept; }
  bool Empty() const { return _items.empty(); }

  void Reserve(size_t items, size_t vertices);

 private:
  std::vector<DrawItem> _items;
  std::vector<DrawVertex> _vertices;
  std::vector<int> _indices;
  std::vector<DrawItem> _scratch;  // sort buffer, kept between frames
  std::vector<Kept> _kept;
  int _openMesh = -1;
};

}  // namespace engine
