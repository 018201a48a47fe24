/*
 * Runs PackSprites on fixed and seeded lists of sizes and checks the page sizes and placements it
 * returns; no sprite is painted. Placements are matched to the input by index, so the tests can
 * ask where a given item landed. The soundness helper carries the geometric rules, and the tests
 * add what it does not judge: how many pages there are, how much room they waste and which items
 * share one. The last test is separate and covers the scale chosen from the screen height.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ArtStyle.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

bool Overlap(const RectInt& a, const RectInt& b, int pad) {
  // Strict comparisons let a gap of exactly pad pass: with pad 2, a box from 2 to 12 and one
  // starting at 14 give 14 < 14, which is false.
  return a.x < b.x + b.w + pad && b.x < a.x + a.w + pad && a.y < b.y + b.h + pad &&
         b.y < a.y + a.h + pad;
}

// Every placement lies inside its page, keeps the padding from the edge, and no two placements
// on one page come closer than the padding.
void ExpectSoundPacking(const AtlasPacking& p, const std::vector<std::pair<int, int>>& sizes,
                        int pad) {
  // A fatal check, because the loop below indexes placements by the positions in sizes.
  ASSERT_EQ(p.placements.size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto& a = p.placements[i];
    ASSERT_GE(a.page, 0);
    ASSERT_LT(a.page, int(p.pageSizes.size()));
    // A side below one pixel is placed as one, so {-4, 7} must come back as 1 by 7.
    EXPECT_EQ(a.rect.w, std::max(1, sizes[i].first));
    EXPECT_EQ(a.rect.h, std::max(1, sizes[i].second));
    // The bounds come from the page's reported size, not the requested maximum, so a page grown
    // for an oversized item passes too.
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
void ExpectSoundPacking(const std::vector<std::pair<int, int>>& sizes, int maxPage, int pad) {
  ExpectSoundPacking(PackSprites(sizes, maxPage, pad), sizes, pad);
}

int64_t PageTexels(const AtlasPacking& p) {
  int64_t n = 0;
  // Widened before multiplying, so the product is not computed in int.
  for (auto [w, h] : p.pageSizes) n += int64_t(w) * h;
  return n;
}

}  // namespace

TEST(AtlasPacker, NeverOverlapsAndStaysOnItsPages) {
  Rng rng(42);
  std::vector<std::pair<int, int>> mixed;
  for (int i = 0; i < 300; ++i) mixed.push_back({rng.Range(1, 180), rng.Range(1, 180)});
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sizes;
    int page;
  };
  // The squares fit with nothing to spare: 2 + 3 * (30 + 2) = 98, so nine fill a page. Likewise 60
  // plus padding on both sides is exactly 64.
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

// Pages cost what their texels cost: the room beside a tall picture (a backdrop beside icons) and
// under a row's tallest item is filled, so a page holds little more than its sprites and their
// padding, whatever the mix.
TEST(AtlasPacker, PagesHoldLittleMoreThanTheirSprites) {
  Rng rng(7);
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sizes;
  };
  std::vector<Case> cases(3);
  cases[0].what = "a tall picture beside many small icons";
  cases[0].sizes.push_back({545, 970});
  for (int i = 0; i < 120; ++i) cases[0].sizes.push_back({rng.Range(20, 90), rng.Range(20, 90)});
  cases[1].what = "a few large panels and many mixed sprites";
  for (int i = 0; i < 6; ++i) cases[1].sizes.push_back({rng.Range(200, 300), rng.Range(250, 320)});
  for (int i = 0; i < 300; ++i) cases[1].sizes.push_back({rng.Range(10, 120), rng.Range(10, 130)});
  cases[2].what = "long thin bars and squares";
  for (int i = 0; i < 40; ++i) cases[2].sizes.push_back({rng.Range(300, 600), rng.Range(8, 30)});
  for (int i = 0; i < 80; ++i) cases[2].sizes.push_back({64, 64});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int pad = 2;
    int64_t padded = 0;
    // Each sprite is charged one padding per axis, as neighbours share the gap: a 64 by 64 square
    // counts 66 * 66 = 4356 texels. The page's remaining border must fit in the 15% allowance
    // below.
    for (auto [w, h] : c.sizes) padded += int64_t(w + pad) * (h + pad);
    AtlasPacking p = PackSprites(c.sizes, 2048, pad);
    ExpectSoundPacking(p, c.sizes, pad);
    EXPECT_EQ(p.pageSizes.size(), 1u);
    EXPECT_LT(double(PageTexels(p)), 1.15 * double(padded));
  }
}

// A sprite marked for a page of its own (a backdrop, of which a scene draws one) gets a page
// exactly its size; the others share pages as before.
TEST(AtlasPacker, MarkedSpritesGetPagesOfTheirOwn) {
  const std::vector<std::pair<int, int>> sizes = {{10, 10}, {300, 500}, {10, 10}, {300, 500}};
  // The flags run parallel to sizes. Both marked items would fit a 2048 page, so only the flag can
  // separate them.
  AtlasPacking p = PackSprites(sizes, 2048, 2, {false, true, false, true});
  ExpectSoundPacking(p, sizes, 2);
  ASSERT_EQ(p.pageSizes.size(), 3u);
  EXPECT_EQ(p.placements[0].page, p.placements[2].page);
  for (size_t own : {size_t(1), size_t(3)}) {
    EXPECT_NE(p.placements[own].page, p.placements[0].page);
    // The padding stays on both sides even for a lone sprite: 300 + 2 * 2 = 304 and 500 + 2 * 2 =
    // 504.
    EXPECT_EQ(p.pageSizes[size_t(p.placements[own].page)], (std::pair<int, int>{304, 504}));
  }
  EXPECT_NE(p.placements[1].page, p.placements[3].page);
}

TEST(AtlasPacker, OversizedItemGetsItsOwnPage) {
  AtlasPacking p = PackSprites({{10, 10}, {3000, 20}, {10, 10}}, 2048, 2);
  EXPECT_NE(p.placements[1].page, p.placements[0].page);
  // The oversized item between them in the list must not split the small ones over two pages.
  EXPECT_EQ(p.placements[0].page, p.placements[2].page);
  EXPECT_EQ(p.pageSizes[p.placements[1].page], (std::pair<int, int>{3004, 24}));
}

TEST(ArtStyle, PixelsPerUnitFollowsScreenHeightWithinLimits) {
  struct Case {
    int height, ppu;
  };
  // Expected values are the height over 14, rounded up, then held within 48 to 256: 1400 gives
  // exactly 100, 1401 already gives 101, and 4000 would give 286 but stops at 256.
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
