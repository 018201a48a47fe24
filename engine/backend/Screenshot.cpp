/*
 * Copies the pixels of the renderer's current target into memory and encodes them as a PNG,
 * stopping at the first step that fails with a reason in `error`.
 */
#include "engine/backend/Screenshot.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <vector>

namespace engine {

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = "no frame to capture";
    return false;
  }
  std::vector<unsigned char> pixels(size_t(w) * h * 4);
  // ABGR8888 is a packed format: on a little-endian machine its bytes lie as R, G, B, A, the order
  // the PNG writer takes.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) !=
      0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
  if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
