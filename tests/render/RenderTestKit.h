#pragma once
// A small world on a fresh runtime, drawn off-screen for the render tests: a 100 x 100 pixel
// screen, a main camera at the origin showing 10 world units (10 pixels per unit, world (0, 0) at
// pixel (50, 50)), and helpers to make solid sprites and read pixels with the engine's bottom-left
// convention.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

namespace rendertest {

struct Rgba {
  int r, g, b, a;
};

inline std::string Str(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// An image filled by `paint(x, y)` (x, y in pixels from the top-left) returning straight RGBA.
inline engine::SpriteRef MakeSprite(int w, int h, const std::function<Rgba(int, int)>& paint,
                                    float ppu = 10, engine::Vec2 pivot = {0.5f, 0.5f}) {
  engine::Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = paint(x, y);
      uint8_t* p = img.At(x, y);
      p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
    }
  auto s = std::make_shared<engine::Sprite>();
  s->name = "test";
  s->texture = std::make_shared<engine::Texture>(std::move(img));
  s->rect = {0, 0, w, h};
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  return s;
}

inline engine::SpriteRef Solid(int w, int h, Rgba c, float ppu = 10) {
  return MakeSprite(
      w, h, [c](int, int) { return c; }, ppu);
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(target.Open(100, 100, error)) << error;
    renderer = std::make_unique<engine::Renderer>(target.SdlRenderer());
    cameraObject = world.Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color::Black();
  }
  void TearDown() override { renderer.reset(); }

  // Draws the world and reads the frame back.
  void Draw() {
    renderer->Draw(world);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, 100);
    ASSERT_EQ(h, 100);
  }
  // A pixel of the last frame; x, y from the bottom-left like the engine's screen.
  Rgba At(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(99 - y) * 100 + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // A pixel at a world point.
  Rgba AtWorld(float x, float y) const {
    engine::Vec2 s = camera->WorldToScreenPoint({x, y, 0});
    return At(int(s.x), int(s.y));
  }
  int CountWhere(const std::function<bool(Rgba)>& pred) const {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }

  engine::Runtime rt{{.width = 100, .height = 100}};
  engine::World& world = rt.GetWorld();
  engine::OffscreenTarget target;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Object* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

inline bool IsRed(Rgba c) { return c.r > 200 && c.g < 50 && c.b < 50; }
inline bool IsBlue(Rgba c) { return c.b > 200 && c.r < 50 && c.g < 50; }
inline bool IsGreen(Rgba c) { return c.g > 200 && c.r < 50 && c.b < 50; }
inline bool IsBlack(Rgba c) { return c.r < 20 && c.g < 20 && c.b < 20; }
inline bool IsWhite(Rgba c) { return c.r > 235 && c.g > 235 && c.b > 235; }

}  // namespace rendertest
