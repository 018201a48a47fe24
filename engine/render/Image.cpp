/*
 * Turns Cairo's premultiplied pixels into straight RGBA bytes, dividing each colour by its alpha
 * and leaving out any row padding.
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace engine {

Image Image::FromCairoARGB32(const uint8_t* data, int width, int height, int stride) {
  Image img;
  img.width = width;
  img.height = height;
  img.rgba.resize(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      uint8_t* o = img.At(x, y);
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Adding a / 2 rounds to nearest: r = 64 at a = 128 gives (16320 + 64) / 128 = 128. The
      // clamp catches a colour above its alpha.
      o[0] = uint8_t(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
      o[1] = uint8_t(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
      o[2] = uint8_t(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
      o[3] = uint8_t(a);
    }
  }
  return img;
}

}  // namespace engine
