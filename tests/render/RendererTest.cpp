// The renderer as a whole: clean edges of painted sprites, the interface list on top of the
// world, the texture cache, the draw list's ordering and screenshots.
#include <SDL.h>
#include <cairo.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "RenderTestKit.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Visual.h"

using namespace engine;
using namespace rendertest;

namespace {

// An anti-aliased disc painted by Cairo (premultiplied), converted the way the painters do.
SpriteRef CairoDisc(int size, double r, double g, double b) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Image img = Image::FromCairoARGB32(cairo_image_surface_get_data(surface), size, size,
                                     cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(std::move(img));
  s->rect = {0, 0, size, size};
  s->pixelsPerUnit = 10;
  return s;
}

class RendererTest : public RenderTest {};

// Premultiplied pixels drawn as straight alpha, or filtering that pulls in the black of
// transparent texels, both leave a dark ring at a sprite's edge: the mixed edge pixels come out
// darker than both the sprite and what is behind it.
TEST_F(RendererTest, PaintedEdgesMixWithTheBackgroundWithoutADarkFringe) {
  struct Case {
    const char* name;
    Color background;
    double r, g, b;
    // Over the straight mix of sprite and background, every channel sum stays at least this.
    std::function<bool(Rgba)> clean;
  } cases[] = {
      {"white on light grey", Color::Hex(0xc8c8c8), 1, 1, 1,
       [](Rgba c) { return c.r >= 197 && c.g >= 197 && c.b >= 197; }},
      {"red on green", Color(0, 1, 0), 1, 0, 0, [](Rgba c) { return c.r + c.g >= 245; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->backgroundColor = c.background;
    Object* o = world.Create("disc");
    auto* r = o->AddComponent<SpriteRenderer>(CairoDisc(24, c.r, c.g, c.b));
    for (float scale : {1.0f, 1.7f, 3.1f}) {  // 1:1, and stretched through the filter
      o->localScale = {scale, scale, 1};
      Draw();
      int edge = 0, dirty = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
          Rgba p = At(x, y);
          bool mixed = c.r == 1 && c.g == 1 ? (p.r > 205 && p.r < 250) : (p.r > 10 && p.r < 245);
          edge += mixed;
          dirty += !c.clean(p);
        }
      EXPECT_GT(edge, 8) << "scale " << scale << ": the check needs anti-aliased edge pixels";
      EXPECT_EQ(dirty, 0) << "scale " << scale;
    }
    (void)r;
    world.DestroyImmediate(o);
  }
}

// A screen visual standing in for a canvas: one quad of a colour over the whole screen middle.
class Panel : public Visual {
 public:
  Panel() : Visual(Space::Screen) {}
  Color color;
  void Emit(DrawContext& ctx) override {
    DrawItem& item = ctx.list->Add();
    item.SetRect({30, 30, 40, 40});
    item.SetColor(color);
    item.sortKey = ctx.sortKey;
  }
};

TEST_F(RendererTest, InterfaceDrawsOverTheWorldInScreenOrder) {
  auto* sprite =
      world.Create("ship")->AddComponent<SpriteRenderer>(Solid(60, 60, {255, 0, 0, 255}));
  sprite->SetSortingLayer("Overlay");
  sprite->sortingOrder = 30000;
  auto* green = world.Create("hud")->AddComponent<Panel>();
  green->color = Color(0, 1, 0);
  green->screenOrder = 2;
  auto* blue = world.Create("popup")->AddComponent<Panel>();
  blue->color = Color(0, 0, 1);
  blue->screenOrder = 1;
  Draw();
  EXPECT_TRUE(IsGreen(At(50, 50))) << Str(At(50, 50));  // order 2 over order 1 over the world
  EXPECT_TRUE(IsRed(At(25, 50))) << Str(At(25, 50));
  green->GetObject()->SetActive(false);
  Draw();
  EXPECT_TRUE(IsBlue(At(50, 50))) << Str(At(50, 50));
}

TEST_F(RendererTest, NoMainCameraDrawsOnlyTheInterface) {
  world.Create("ship")->AddComponent<SpriteRenderer>(Solid(60, 60, {255, 0, 0, 255}));
  world.Create("hud")->AddComponent<Panel>()->color = Color(0, 1, 0);
  world.DestroyImmediate(cameraObject);
  cameraObject = nullptr;
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 0);
  EXPECT_TRUE(IsGreen(At(50, 50)));
}

TEST_F(RendererTest, TexturesAreUploadedOnceAndReleasedWhenIdle) {
  auto sprite = Solid(10, 10, {255, 0, 0, 255});
  auto* a = world.Create("a")->AddComponent<SpriteRenderer>(sprite);
  world.Create("b")->AddComponent<SpriteRenderer>(sprite);  // same texture
  Draw();
  EXPECT_EQ(renderer->TextureCount(), 1u);
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(renderer->TextureCount(), 1u);
  a->GetObject()->SetActive(false);
  world.Find("b")->SetActive(false);
  for (uint64_t i = 0; i < Renderer::k_textureIdle + 61; ++i) renderer->Draw(world);
  EXPECT_EQ(renderer->TextureCount(), 0u);
  a->GetObject()->SetActive(true);  // comes back: uploaded again
  Draw();
  EXPECT_TRUE(IsRed(At(50, 50)));
  EXPECT_EQ(renderer->TextureCount(), 1u);
}

// A scene's pictures go soon after the next scene is up, rather than beside its pictures for the
// ten seconds an idle texture is kept; what both scenes draw, and what the new one draws, stays.
TEST_F(RendererTest, TexturesOfALeftSceneGoOnceTheNextSceneIsUp) {
  cameraObject->MarkDontDestroyOnLoad();
  auto shared = Solid(10, 10, {0, 0, 255, 255});
  auto menuOnly = Solid(10, 10, {255, 0, 0, 255});
  auto battleOnly = Solid(10, 10, {0, 255, 0, 255});
  world.RegisterScene("Menu", [&](World& w) {
    w.Create("a")->AddComponent<SpriteRenderer>(menuOnly);
    w.Create("b")->AddComponent<SpriteRenderer>(shared);
  });
  world.RegisterScene("Battle", [&](World& w) {
    w.Create("c")->AddComponent<SpriteRenderer>(battleOnly);
    w.Create("d")->AddComponent<SpriteRenderer>(shared);
  });
  world.LoadSceneNow("Menu");
  for (int i = 0; i < 100; ++i) renderer->Draw(world);
  EXPECT_EQ(renderer->TextureCount(), 2u);
  world.LoadSceneNow("Battle");
  renderer->Draw(world);
  EXPECT_EQ(renderer->TextureCount(), 3u) << "the menu's picture stays for the first frames";
  for (uint64_t i = 0; i < Renderer::k_sceneLeft; ++i) renderer->Draw(world);
  EXPECT_EQ(renderer->TextureCount(), 2u) << "the menu's own picture has gone";
  Draw();
  EXPECT_TRUE(IsGreen(At(50, 50)) || IsBlue(At(50, 50))) << Str(At(50, 50));
  world.LoadSceneNow("Menu");  // back: the menu's picture is uploaded again
  Draw();
  EXPECT_EQ(renderer->TextureCount(), 3u);
}

// On the software renderer a piece drawn resized is kept as a copy at its drawn size, but not
// one stretched over more than the output (a veil from a few texels): its copy would cost
// screens of memory for what the rasteriser fills on the output alone. Both still draw.
TEST_F(RendererTest, ResizedPiecesAreKeptAtTheirDrawnSizeUnlessFarLargerThanTheOutput) {
  struct Case {
    const char* what;
    float scale;  // the 20-texel sprite is 2 units: 20 output pixels at scale 1
    bool kept;
  };
  for (Case c :
       {Case{"half again its size", 1.5f, true}, Case{"over many screens", 30.0f, false}}) {
    SCOPED_TRACE(c.what);
    Object* o = world.Create("piece");
    o->AddComponent<SpriteRenderer>(Solid(20, 20, {255, 0, 0, 255}));
    o->localScale = {c.scale, c.scale, 1};
    for (int i = 0; i < 8; ++i) Draw();
    EXPECT_EQ(renderer->TextureBytesApart().kept > 0, c.kept);
    EXPECT_TRUE(IsRed(At(50, 50))) << Str(At(50, 50));
    world.DestroyImmediate(o);
    for (uint64_t i = 0; i < 61; ++i) renderer->Draw(world);  // the kept copy goes
  }
}

// A sprite that flashes when hit (its "_HitEffectBlend" has been set, even to 0) and the
// pictures it may switch to are uploaded while it is shown, with their silhouettes, so the frame
// of a hit or a switch makes no texture; the flash then lights the sprite up.
TEST_F(RendererTest, AFlashingSpriteIsReadyForItsFlashAndItsOtherPicturesBeforeTheyShow) {
  auto* r = world.Create("enemy")->AddComponent<SpriteRenderer>(Solid(20, 20, {200, 0, 0, 255}));
  r->alternates = {Solid(20, 20, {0, 0, 200, 255}), nullptr};
  Draw();
  EXPECT_EQ(renderer->TextureCount(), 2u);  // the picture and the other one
  r->SetFloat(SpriteRenderer::k_hitEffectBlend, 0);
  Draw();
  const size_t ready = renderer->TextureCount();
  EXPECT_EQ(ready, 4u);  // and both silhouettes
  const Rgba before = At(50, 50);
  r->SetFloat(SpriteRenderer::k_hitEffectBlend, 0.3f);
  Draw();
  EXPECT_EQ(renderer->TextureCount(), ready);
  EXPECT_GT(At(50, 50).g, before.g + 40) << Str(At(50, 50));  // lit towards white
  std::swap(r->sprite, r->alternates[0]);
  Draw();
  EXPECT_EQ(renderer->TextureCount(), ready);
  EXPECT_GT(At(50, 50).b, 200) << Str(At(50, 50));
}

TEST(OffscreenTargetOpen, OpensAtTheScreenSizeAndRefusesAnEmptyOne) {
  OffscreenTarget target;
  std::string error;
  EXPECT_FALSE(target.Open(0, 10, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(target.IsOpen());
  ASSERT_TRUE(target.Open(64, 48, error)) << error;
  EXPECT_EQ(Screen::width, 64);
  EXPECT_EQ(Screen::height, 48);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target.SdlRenderer(), &w, &h);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  target.Close();
  EXPECT_FALSE(target.IsOpen());
  EXPECT_TRUE(target.Open(error)) << error;  // reopens at the screen's size
  EXPECT_EQ(target.Width(), 64);
}

TEST(DrawListOrder, SortIsStableByKey) {
  DrawList list;
  const uint64_t keys[] = {3, 1, 2, 1, 3, 0, 2, 2, 1};
  for (size_t i = 0; i < std::size(keys); ++i) {
    DrawItem& item = list.Add();
    item.sortKey = keys[i];
    item.source.x = float(i);  // remembers the order of adding
  }
  list.Sort();
  std::vector<std::pair<uint64_t, int>> got;
  for (const DrawItem& item : list.Items()) got.emplace_back(item.sortKey, int(item.source.x));
  std::vector<std::pair<uint64_t, int>> want = {{0, 5}, {1, 1}, {1, 3}, {1, 8}, {2, 2},
                                                {2, 6}, {2, 7}, {3, 0}, {3, 4}};
  EXPECT_EQ(got, want);
}

TEST(DrawListOrder, EmptyMeshIsDroppedAndMeshesKeepTheirStyle) {
  DrawList list;
  DrawItem style;
  style.sortKey = 7;
  style.blend = BlendMode::Additive;
  list.BeginMesh(style);
  list.EndMesh();
  EXPECT_TRUE(list.Empty());
  list.BeginMesh(style);
  uint32_t first = list.AddVertices(3);
  list.Vertices()[first].position = {1, 2};
  list.EndMesh();
  ASSERT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.Items()[0].vertexCount, 3u);
  EXPECT_EQ(list.Items()[0].sortKey, 7u);
  EXPECT_EQ(list.Items()[0].blend, BlendMode::Additive);
}

TEST_F(RendererTest, ScreenshotWritesTheFrameAsPng) {
  world.Create("s")->AddComponent<SpriteRenderer>(Solid(10, 10, {255, 0, 0, 255}));
  Draw();
  // A name of this process's own: another suite on the machine (another build folder) runs this
  // same case at the same time.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("fleetforge_render_shot-" + std::to_string(::getpid()) + ".png"))
                         .string();
  std::string error;
  ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 100);
  // Row 49 from the top is y = 50 from the bottom: the sprite's middle.
  const unsigned char* mid = png + (49 * 100 + 50) * 4;
  EXPECT_EQ(mid[0], 255);
  EXPECT_EQ(mid[1], 0);
  EXPECT_EQ(mid[3], 255);
  const unsigned char* corner = png;
  EXPECT_EQ(corner[0], 0);
  EXPECT_EQ(corner[3], 255);
  stbi_image_free(png);
  std::remove(path.c_str());

  EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
