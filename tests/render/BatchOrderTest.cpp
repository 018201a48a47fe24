// Batching on a GPU renderer: a piece may go in an earlier call of its texture when it shares no
// pixel with what is drawn between, and the frame is the same picture as with strictly
// consecutive batches. Needs an OpenGL renderer (the offscreen video driver's EGL); skipped
// where none can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "render/GlWindow.h"

namespace {

constexpr int k_size = 200;

std::shared_ptr<engine::Texture> Stripes(uint8_t r, uint8_t g, uint8_t b) {
  engine::Image img;
  img.width = 16;
  img.height = 16;
  img.rgba.resize(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = img.At(x, y);
      const bool stripe = (x + y) % 4 < 2;
      p[0] = stripe ? r : uint8_t(r / 2), p[1] = g, p[2] = stripe ? b : uint8_t(255 - b);
      p[3] = uint8_t(120 + 8 * x);
    }
  return std::make_shared<engine::Texture>(std::move(img));
}

// Rows of "enemies": a hull from texture A, a bar from texture B just above it, an untextured
// backing under the bar, an additive flash over some hulls; the hulls of one row overlap
// their neighbours (so their order matters), the rows do not touch.
void Fill(engine::DrawList& list, const engine::Texture* a, const engine::Texture* b) {
  list.Clear();
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 8; ++i) {
      const float x = 6.0f + i * (i % 3 == 0 ? 18.0f : 24.0f), y = 10.0f + row * 48.0f;
      engine::DrawItem& hull = list.Add();
      hull.texture = a;
      hull.source = {0, 0, 16, 16};
      hull.SetRect({x, y, 28, 24});
      hull.SetColor({1, 1, 1, 0.8f});
      engine::DrawItem& back = list.Add();
      back.SetRect({x + 2, y + 26, 20, 4});
      back.SetColor({0.1f, 0.1f, 0.1f, 0.7f});
      engine::DrawItem& bar = list.Add();
      bar.texture = b;
      bar.source = {2, 2, 12, 12};
      bar.SetRect({x + 2, y + 26, 13.5f, 4});
      if (i % 2 == 1) {
        engine::DrawItem& flash = list.Add();
        flash.texture = a;
        flash.source = {0, 0, 16, 16};
        flash.blend = engine::BlendMode::Additive;
        flash.SetQuad({-14, -12, 28, 24},
                      engine::Affine2::TRS({x + 14, y + 12}, 10.0f * i, {1, 1}));
        flash.SetColor({1, 0.5f, 0.5f, 0.6f});
      }
    }
  }
}

}  // namespace

TEST(BatchOrder, PiecesJoinEarlierCallsOfTheirTextureAndThePictureStaysTheSame) {
  engine::Runtime rt{{.width = k_size, .height = k_size}};
  GlWindow gl;
  if (!gl.Open("batches", k_size, k_size))
    GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  auto a = Stripes(230, 90, 40), b = Stripes(40, 200, 90);
  engine::DrawList list;
  std::vector<uint8_t> pictures[2];
  uint32_t calls[2] = {0, 0};
  {
    engine::Renderer renderer(gl.sdl);
    ASSERT_TRUE(renderer.Batching());
    for (int reorder = 0; reorder < 2; ++reorder) {
      renderer.SetBatchReordering(reorder == 1);
      SDL_SetRenderDrawColor(gl.sdl, 20, 60, 90, 255);
      SDL_RenderClear(gl.sdl);
      Fill(list, a.get(), b.get());
      renderer.DrawItems(list);
      calls[reorder] = renderer.LastDrawStats().calls;
      int w = 0, h = 0;
      ASSERT_TRUE(renderer.ReadPixels(pictures[reorder], w, h));
      ASSERT_EQ(w, k_size);
    }
  }
  size_t differing = 0;
  for (size_t i = 0; i < pictures[0].size(); i += 4)
    differing += std::memcmp(&pictures[0][i], &pictures[1][i], 4) != 0;
  EXPECT_EQ(differing, 0u);
  // In order, every piece changes texture or blend: four or more calls an enemy. Reordered,
  // the overlapping hulls of a row still alternate with their bars, but what shares no pixel
  // goes together.
  EXPECT_GE(calls[0], 32u * 3);
  EXPECT_LT(calls[1], calls[0] * 3 / 4) << calls[0] << " calls in order";
}
