// SDL's software renderer draws a stretched picture through its triangle rasteriser until the
// renderer keeps a copy at the drawn size. A picture near the far corner of a large page,
// stretched over a phone-sized screen, overflowed that rasteriser's texel arithmetic: it read
// outside the page (a crash in a real window at 540x1170) or dropped a triangle (a diagonal edge
// across the sea in a first-frame screenshot at 720x960).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

TEST(SoftwareRaster, AStretchedPieceOfALargePageCoversTheScreenOnItsFirstFrame) {
  struct Screen {
    int width, height;
  } screens[] = {{540, 1170}, {720, 960}, {540, 960}};
  for (const Screen& size : screens) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Runtime rt{{.width = size.width, .height = size.height}};
    World& world = rt.GetWorld();
    OffscreenTarget target;
    std::string error;
    ASSERT_TRUE(target.Open(size.width, size.height, error)) << error;
    auto renderer = std::make_unique<Renderer>(target.SdlRenderer());
    Object* cameraObject = world.Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = size.height / 200.0f;  // 100 pixels per unit
    camera->backgroundColor = Color::Black();

    // A 2048-texel page, opaque orange in its last 512 x 512 corner, transparent elsewhere.
    Image img;
    img.width = img.height = 2048;
    img.rgba.assign(size_t(2048) * 2048 * 4, 0);
    for (int y = 1536; y < 2048; ++y)
      for (int x = 1536; x < 2048; ++x) {
        uint8_t* p = img.At(x, y);
        p[0] = 230, p[1] = 120, p[2] = 30, p[3] = 255;
      }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "corner";
    sprite->texture = std::make_shared<Texture>(std::move(img));
    sprite->rect = {1536, 1536, 512, 512};
    sprite->pixelsPerUnit = 40;  // 12.8 units: 1280 pixels, over every edge of the screen
    Object* o = world.Create("veil");
    o->AddComponent<SpriteRenderer>(sprite);

    renderer->Draw(world);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, size.width);
    int wrong = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
      wrong +=
          !(pixels[i] > 200 && pixels[i + 1] > 90 && pixels[i + 1] < 150 && pixels[i + 2] < 60);
    EXPECT_EQ(wrong, 0) << "of " << w * h << " pixels";
    renderer.reset();
  }
}
