#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/art/GameArt.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

bool HasInk(const Sprite& s) {
  const Image& img = s.texture->GetImage();
  for (int y = s.rect.y; y < s.rect.y + s.rect.h; ++y)
    for (int x = s.rect.x; x < s.rect.x + s.rect.w; ++x)
      if (img.At(x, y)[3] > 0) return true;
  return false;
}

// A painter that counts its work and paints a solid square of its own choosing.
struct CountingPainter : AtlasPainter {
  int lists = 0, paints = 0;
  int paintedSize = 8;  // may differ from the promise, to test clipping
  std::vector<SpriteSpec> ListSprites() override {
    ++lists;
    SpriteSpec a;
    a.name = "a";
    a.width = a.height = 8;
    SpriteSpec b = a;
    b.name = "b";
    b.pivot = {0.5f, 0};
    SpriteSpec dup = a;  // a repeated name: the first entry wins
    dup.width = 99;
    return {a, b, dup};
  }
  Image PaintSprite(const SpriteSpec&) override {
    ++paints;
    Image img;
    img.width = img.height = paintedSize;
    img.rgba.assign(size_t(paintedSize) * paintedSize * 4, 255);
    return img;
  }
};

}  // namespace

// The contract of every game atlas: each listed name gives a sprite of the promised size, with
// some paint in it, its pivot inside, and no two sprites of a texture overlapping.
TEST(GameAtlases, EverySpriteIsPaintedAtItsPromisedSizeWithoutOverlap) {
  art::RegisterGameArt();
  for (const std::string& atlasName : art::GameAtlasNames()) {
    SCOPED_TRACE(atlasName);
    auto atlas = SpriteAtlas::Load("Atlas/" + atlasName);
    ASSERT_NE(atlas, nullptr);
    ASSERT_FALSE(atlas->SpriteNames().empty());
    std::vector<SpriteRef> sprites;
    std::set<const Texture*> sharedPages;  // pages of sprites drawn together
    for (const std::string& name : atlas->SpriteNames()) {
      SCOPED_TRACE(name);
      const SpriteSpec* entry = atlas->EntryOf(name);
      ASSERT_NE(entry, nullptr);
      SpriteRef s = atlas->GetSprite(name);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->name, name);
      EXPECT_EQ(s->rect.w, entry->width);
      EXPECT_EQ(s->rect.h, entry->height);
      EXPECT_GE(s->pivot.x, 0);
      EXPECT_LE(s->pivot.x, 1);
      EXPECT_GE(s->pivot.y, 0);
      EXPECT_LE(s->pivot.y, 1);
      EXPECT_GT(s->pixelsPerUnit, 0);
      EXPECT_LE(s->border[0] + s->border[2], s->rect.w);
      EXPECT_LE(s->border[1] + s->border[3], s->rect.h);
      EXPECT_LE(s->rect.x + s->rect.w, s->texture->Width());
      EXPECT_LE(s->rect.y + s->rect.h, s->texture->Height());
      EXPECT_TRUE(HasInk(*s)) << "blank sprite";
      for (const SpriteRef& other : sprites) {
        if (other->texture != s->texture) continue;
        const RectInt &a = s->rect, &b = other->rect;
        bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        EXPECT_FALSE(overlap) << "overlaps " << other->name;
      }
      sprites.push_back(s);
      if (!entry->ownPage) sharedPages.insert(s->texture.get());
    }
    // A picture drawn alone (a backdrop, an info picture) has a page of its own by design; the
    // sprites drawn together stay on a few textures.
    EXPECT_LE(sharedPages.size(), 8u) << "an atlas should stay on a few textures";
  }
}

TEST(SpriteAtlasLookup, UnknownAtlasLoadsNothingUntilAPainterIsRegistered) {
  EXPECT_EQ(SpriteAtlas::Load("Atlas/TestLateAtlas"), nullptr);
  EXPECT_EQ(SpriteAtlas::LoadSprite("Atlas/TestLateAtlas"), nullptr);
  auto painter = std::make_shared<CountingPainter>();
  SpriteAtlas::RegisterAtlasPainter("TestLateAtlas", painter);
  auto atlas = SpriteAtlas::Load("Atlas/TestLateAtlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(SpriteAtlas::Load("TestLateAtlas"), atlas) << "the loaded atlas is cached";
  EXPECT_EQ(painter->lists, 1);
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(atlas->EntryOf("a")->width, 8) << "a repeated name keeps its first entry";
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
  SpriteAtlas::RegisterAtlasPainter("TestLateAtlas", nullptr);
}

TEST(SpriteAtlasLookup, PagesArePaintedOnFirstUseOnly) {
  auto painter = std::make_shared<CountingPainter>();
  SpriteAtlas::RegisterAtlasPainter("TestLazyAtlas", painter);
  auto atlas = SpriteAtlas::Load("Atlas/TestLazyAtlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(painter->paints, 0) << "loading lists the sprites but paints nothing";
  SpriteRef a = atlas->GetSprite("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(painter->paints, 0) << "handing a sprite out paints nothing";
  EXPECT_EQ(a->texture->Width(), atlas->GetSprite("b")->texture->Width());
  EXPECT_EQ(painter->paints, 0) << "nor does asking its texture's size";
  a->texture->GetImage();  // as the renderer does when it first draws the sprite
  EXPECT_EQ(painter->paints, 2) << "the page of both sprites is painted at once";
  EXPECT_EQ(atlas->GetSprite("a"), a);
  EXPECT_EQ(atlas->GetSprite("b")->texture, a->texture);
  EXPECT_EQ(atlas->GetSprite("b")->pivot, (Vec2{0.5f, 0}));
  a->texture->GetImage();
  EXPECT_EQ(painter->paints, 2);
  SpriteAtlas::RegisterAtlasPainter("TestLazyAtlas", nullptr);
}

TEST(SpriteAtlasLookup, WrongSizedPaintIsClippedToThePromise) {
  for (int painted : {3, 20}) {
    auto painter = std::make_shared<CountingPainter>();
    painter->paintedSize = painted;
    SpriteAtlas::RegisterAtlasPainter("TestClipAtlas", painter);
    auto atlas = SpriteAtlas::Load("Atlas/TestClipAtlas");
    SpriteRef a = atlas->GetSprite("a"), b = atlas->GetSprite("b");
    EXPECT_EQ(a->rect.w, 8);
    const Image& img = a->texture->GetImage();
    int covered = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) covered += img.At(x, y)[3] > 0;
    EXPECT_EQ(covered, 2 * std::min(painted, 8) * std::min(painted, 8)) << "painted " << painted;
  }
  SpriteAtlas::RegisterAtlasPainter("TestClipAtlas", nullptr);
}

TEST(SpriteAtlasLookup, SingleSpriteResourceIsItsSameNamedSprite) {
  art::RegisterGameArt();
  SpriteRef s = SpriteAtlas::LoadSprite("Atlas/nullSpriteRelease");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, "nullSpriteRelease");
}

// A combat ship is drawn large (1.6 times its picture) in the middle of the sea: a hull, fin or
// mast painted past the picture's edge shows as a straight cut. Every layer of every ship keeps
// its solid paint off the outermost pixel rows and columns.
TEST(GameAtlases, CombatShipPicturesAreNotCutByTheirEdges) {
  art::RegisterGameArt();
  auto atlas = SpriteAtlas::Load("Atlas/Pieces");
  ASSERT_NE(atlas, nullptr);
  for (const char* ship :
       {"basicship1", "basicship2", "taunter", "gold", "sniper", "submarine", "ammoship"})
    for (int level = 0; level <= 5; ++level)
      for (int layer = 0; layer <= 1; ++layer) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%02d_%02d", ship, level, layer);
        SCOPED_TRACE(name);
        SpriteRef s = atlas->GetSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->name, name);
        const Image& img = s->texture->GetImage();
        const RectInt& r = s->rect;
        int worst = 0;
        for (int x = r.x; x < r.x + r.w; ++x)
          worst = std::max({worst, int(img.At(x, r.y)[3]), int(img.At(x, r.y + r.h - 1)[3])});
        for (int y = r.y; y < r.y + r.h; ++y)
          worst = std::max({worst, int(img.At(r.x, y)[3]), int(img.At(r.x + r.w - 1, y)[3])});
        EXPECT_LT(worst, 128) << "solid paint on the picture's edge";
      }
}
