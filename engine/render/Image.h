#pragma once
// Pixels in memory, and the sprite: a named rectangle of a texture with a pivot.
//
// Image holds straight (not premultiplied) RGBA8 pixels, row 0 at the top. Painters draw with
// Cairo (premultiplied ARGB32) and convert with FromCairoARGB32, which un-premultiplies.
// A Texture is shared by the sprites cut from it; the backend uploads it on first use and keeps
// derived textures (white silhouette for hit flashes, outline rings) beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, straight alpha, rows top to bottom
  static Image FromCairoARGB32(const uint8_t* data, int width, int height, int stride);
  uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

class Texture {
 public:
  explicit Texture(Image image) : _image(std::move(image)) {}
  const Image& GetImage() const { return _image; }
  int Width() const { return _image.width; }
  int Height() const { return _image.height; }
  uint64_t Id() const { return _id; }

 private:
  Image _image;
  uint64_t _id = NextId();
  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  RectInt rect;               // pixel rectangle inside the texture (origin top-left)
  Vec2 pivot{0.5f, 0.5f};     // 0..1 inside the rect, (0, 0) the bottom-left
  float pixelsPerUnit = 100;  // texture pixels per world unit
  // Nine-slice borders in pixels (left, bottom, right, top); all 0 for a plain sprite.
  float border[4] = {0, 0, 0, 0};
  // Size in world units.
  Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
