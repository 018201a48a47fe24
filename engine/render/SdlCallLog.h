#pragma once
// A record of the SDL drawing calls one frame made, in order, so the same SDL work can be done
// again without the engine: the benchmarks replay a frame's own calls as their bare loop, which
// then draws exactly the visible sprites the engine drew, at the same sizes, with the same
// textures, blend modes, colours and clips.
//
// The renderer appends to a log while one is set (Renderer::SetCallLog); Replay makes the calls
// again on the renderer that made the textures, with nothing else around them.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

struct SdlCall {
  enum class Kind : uint8_t { Copy, CopyEx, Fill, Geometry };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;  // null for fills and untextured geometry
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Color color{255, 255, 255, 255};  // texture colour and alpha mod, or the fill colour
  bool clipped = false;
  SDL_Rect clip{};
  SDL_Rect src{};    // Copy, CopyEx
  SDL_Rect dst{};    // Copy
  SDL_FRect dstF{};  // CopyEx, Fill
  double angle = 0;  // CopyEx, degrees clockwise
  int flip = 0;      // CopyEx, SDL_RendererFlip
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
};

struct SdlCallLog {
  std::vector<SdlCall> calls;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    calls.clear();
    vertices.clear();
    indices.clear();
  }
  // Number of drawing calls (a sprite drawn in a batch counts once per batch).
  size_t Size() const { return calls.size(); }
  // Calls `triangle(const SDL_FPoint (&p)[3])` for each triangle of a geometry call, in order.
  template <class F>
  void ForEachTriangle(const SdlCall& c, F&& triangle) const {
    const uint32_t n = c.indexCount ? c.indexCount : c.vertexCount;
    for (uint32_t t = 0; t + 2 < n; t += 3) {
      SDL_FPoint p[3];
      for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t i = c.indexCount ? uint32_t(indices[c.firstIndex + t + k]) : t + k;
        p[k] = vertices[c.firstVertex + i].position;
      }
      triangle(p);
    }
  }
  // Draws every recorded call again on `renderer` (the one they were recorded on).
  void Replay(SDL_Renderer* renderer) const {
    for (const SdlCall& c : calls) {
      SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
      switch (c.kind) {
        case SdlCall::Kind::Copy:
          SDL_SetTextureBlendMode(c.texture, c.blend);
          SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
          SDL_SetTextureAlphaMod(c.texture, c.color.a);
          SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
          break;
        case SdlCall::Kind::CopyEx:
          SDL_SetTextureBlendMode(c.texture, c.blend);
          SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
          SDL_SetTextureAlphaMod(c.texture, c.color.a);
          SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dstF, c.angle, nullptr,
                            SDL_RendererFlip(c.flip));
          break;
        case SdlCall::Kind::Fill:
          SDL_SetRenderDrawBlendMode(renderer, c.blend);
          SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
          SDL_RenderFillRectF(renderer, &c.dstF);
          break;
        case SdlCall::Kind::Geometry:
          if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
          } else {
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
          }
          SDL_RenderGeometry(
              renderer, c.texture, vertices.data() + c.firstVertex, int(c.vertexCount),
              c.indexCount ? indices.data() + c.firstIndex : nullptr, int(c.indexCount));
          break;
      }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
  }
};

}  // namespace engine
