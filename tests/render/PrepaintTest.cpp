#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {
// Paints each sprite a flat colour from its index, and counts the calls.
struct CountingPainter : AtlasPainter {
  int painted = 0;
  std::vector<SpriteSpec> ListSprites() override {
    std::vector<SpriteSpec> list;
    for (int i = 0; i < 40; ++i) {
      SpriteSpec s;
      s.name = "s" + std::to_string(i);
      s.width = 20 + (i % 7) * 30;  // a few large enough to cost more than one unit
      s.height = 30 + (i % 5) * 40;
      list.push_back(s);
    }
    return list;
  }
  Image PaintSprite(const SpriteSpec& entry) override {
    ++painted;
    Image img;
    img.width = entry.width;
    img.height = entry.height;
    img.rgba.assign(size_t(img.width) * img.height * 4, uint8_t(std::stoi(entry.name.substr(1))));
    return img;
  }
};
}  // namespace

TEST(AtlasPrepaint, PaintingInSlicesGivesTheSamePagesAsPaintingAtOnce) {
  auto slowPainter = std::make_shared<CountingPainter>();
  auto fastPainter = std::make_shared<CountingPainter>();
  SpriteAtlas slices("slices", slowPainter);
  SpriteAtlas whole("whole", fastPainter);
  whole.PaintAll();

  int frames = 0;
  for (bool done = false; !done; ++frames) {
    int budget = 5;
    done = slices.PaintSome(budget);
    EXPECT_LE(budget, 4);  // something was painted
    ASSERT_LT(frames, 100);
  }
  EXPECT_GT(frames, 3);                 // the work was spread over several calls
  EXPECT_EQ(slowPainter->painted, 40);  // each sprite painted once
  EXPECT_EQ(slices.PaintedPageCount(), slices.PageCount());
  for (const std::string& name : whole.SpriteNames()) {
    SpriteRef a = slices.GetSprite(name), b = whole.GetSprite(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rect, b->rect);
    const Image& ia = a->texture->GetImage();
    const Image& ib = b->texture->GetImage();
    EXPECT_EQ(0, std::memcmp(ia.At(a->rect.x, a->rect.y), ib.At(b->rect.x, b->rect.y), 4)) << name;
  }
  EXPECT_EQ(slowPainter->painted, 40);  // asking afterwards paints nothing more
}

TEST(AtlasPrepaint, ASpriteDrawnMidWayFinishesItsPage) {
  auto painter = std::make_shared<CountingPainter>();
  SpriteAtlas atlas("mid", painter);
  int budget = 3;
  atlas.PaintSome(budget);
  SpriteRef s = atlas.GetSprite("s39");
  ASSERT_TRUE(s);
  EXPECT_LT(painter->painted, 40);
  const Image& img = s->texture->GetImage();  // its pixels are needed: the rest is painted
  EXPECT_EQ(img.At(s->rect.x, s->rect.y)[0], 39);
  EXPECT_EQ(atlas.PaintedPageCount(), atlas.PageCount());
  EXPECT_EQ(painter->painted, 40);
  budget = 3;
  EXPECT_TRUE(atlas.PaintSome(budget));
  EXPECT_EQ(painter->painted, 40);  // and nothing twice
}
