#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ArtStyle.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

bool Overlap(const RectInt& a, const RectInt& b, int pad) {
  return a.x < b.x + b.w + pad && b.x < a.x + a.w + pad && a.y < b.y + b.h + pad &&
         b.y < a.y + a.h + pad;
}

// Every placement lies inside its page, keeps the padding from the edge, and no two placements
// on one page come closer than the padding.
void ExpectSoundPacking(const std::vector<std::pair<int, int>>& sizes, int maxPage, int pad) {
  ShelfPacking p = PackShelves(sizes, maxPage, pad);
  ASSERT_EQ(p.placements.size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto& a = p.placements[i];
    ASSERT_GE(a.page, 0);
    ASSERT_LT(a.page, int(p.pageSizes.size()));
    EXPECT_EQ(a.rect.w, std::max(1, sizes[i].first));
    EXPECT_EQ(a.rect.h, std::max(1, sizes[i].second));
    auto [pw, ph] = p.pageSizes[a.page];
    EXPECT_GE(a.rect.x, pad);
    EXPECT_GE(a.rect.y, pad);
    EXPECT_LE(a.rect.x + a.rect.w + pad, pw) << "item " << i;
    EXPECT_LE(a.rect.y + a.rect.h + pad, ph) << "item " << i;
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      if (p.placements[j].page != a.page) continue;
      EXPECT_FALSE(Overlap(a.rect, p.placements[j].rect, pad)) << "items " << i << ", " << j;
    }
  }
  for (auto [pw, ph] : p.pageSizes) {
    EXPECT_GT(pw, 0);
    EXPECT_GT(ph, 0);
  }
}

}  // namespace

TEST(ShelfPacker, NeverOverlapsAndStaysOnItsPages) {
  Rng rng(42);
  std::vector<std::pair<int, int>> mixed;
  for (int i = 0; i < 300; ++i) mixed.push_back({rng.Range(1, 180), rng.Range(1, 180)});
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sizes;
    int page;
  };
  const Case cases[] = {
      {"many random sizes over several pages", mixed, 512},
      {"a single item", {{10, 10}}, 64},
      {"equal squares filling pages exactly", std::vector<std::pair<int, int>>(50, {30, 30}), 98},
      {"an item bigger than a page beside small ones", {{5, 5}, {900, 40}, {5, 5}, {40, 900}}, 256},
      {"zero and negative sizes become one pixel", {{0, 0}, {-4, 7}, {3, 0}}, 32},
      {"items exactly a page wide", {{60, 10}, {60, 10}, {60, 60}}, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSoundPacking(c.sizes, c.page, 2);
  }
}

TEST(ShelfPacker, OversizedItemGetsItsOwnPage) {
  ShelfPacking p = PackShelves({{10, 10}, {3000, 20}, {10, 10}}, 2048, 2);
  EXPECT_NE(p.placements[1].page, p.placements[0].page);
  EXPECT_EQ(p.placements[0].page, p.placements[2].page);
  EXPECT_EQ(p.pageSizes[p.placements[1].page], (std::pair<int, int>{3004, 24}));
}

TEST(ArtStyle, PixelsPerUnitFollowsScreenHeightWithinLimits) {
  struct Case {
    int height, ppu;
  };
  for (Case c : {Case{960, 69},
                 {1920, 138},
                 {1400, 100},
                 {1401, 101},
                 {400, 48},
                 {0, 48},
                 {2340, 168},
                 {4000, 256}}) {
    EXPECT_EQ(art::ArtStyle::PixelsPerUnitFor(c.height), c.ppu) << "height " << c.height;
  }
}
