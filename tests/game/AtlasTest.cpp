/*
 * Exercises sprite lookup by atlas and sprite name, covering both a missing atlas and a missing
 * sprite. The fixture clears the atlas cache around each test, and a small painter stands in for
 * an atlas that is registered late.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Managers/Atlas.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

struct OneSpritePainter : AtlasPainter {
  std::vector<SpriteSpec> ListSprites() override {
    SpriteSpec s;
    s.name = "flag";
    s.width = s.height = 4;
    return {s};
  }
  Image PaintSprite(const SpriteSpec&) override {
    Image img;
    img.width = img.height = 4;
    // 64 bytes is 4 x 4 pixels at 4 bytes each, so it must change along with the size.
    img.rgba.assign(64, 200);
    return img;
  }
};

class AtlasLookup : public ::testing::Test {
 protected:
  void SetUp() override { Atlas::Clear(); }
  void TearDown() override {
    // The painter is registered with SpriteAtlas rather than Atlas, so it is reset separately from
    // the cache.
    SpriteAtlas::RegisterAtlasPainter("AtlasTestLate", nullptr);
    Atlas::Clear();
  }
};

}  // namespace

TEST_F(AtlasLookup, MissingAtlasGivesTheFallbackAndIsLookedUpAgain) {
  // This lookup has to precede the registration: had the failure been cached, the second lookup
  // would still give the fallback.
  SpriteRef fallback = Atlas::GetSprite("AtlasTestLate", "flag");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->name, "nullSpriteRelease");
  EXPECT_EQ(Atlas::atlasDictionary.count("AtlasTestLate"), 0u) << "a failed load is not kept";

  SpriteAtlas::RegisterAtlasPainter("AtlasTestLate", std::make_shared<OneSpritePainter>());
  SpriteRef found = Atlas::GetSprite("AtlasTestLate", "flag");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "flag");
  EXPECT_EQ(Atlas::atlasDictionary.count("AtlasTestLate"), 1u);
}

TEST_F(AtlasLookup, PresentAtlasGivesItsSpriteOrTheFallback) {
  SpriteRef fallback = Atlas::NullSprite();
  SpriteRef logo = Atlas::GetSprite("Loading", "loading_logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->name, "loading_logo");
  EXPECT_EQ(Atlas::GetSprite("Loading", "loading_logo"), logo) << "the same sprite every time";
  EXPECT_EQ(Atlas::GetSprite("Loading", "no_such_sprite"), fallback);
  EXPECT_EQ(Atlas::GetSprite("Pieces", "basicship1_piece_00")->name, "basicship1_piece_00");
  EXPECT_EQ(Atlas::GetSprite("Pieces", "basicship1_piece_06"), fallback) << "levels stop at 5";
}
