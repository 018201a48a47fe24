// The sprite names the game builds from its data must all be painted: a missing one shows the
// grey "?" tile in the middle of a battle or a menu.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "content/ArtStyle.h"
#include "content/art/EnemyArt.h"
#include "content/art/GameArt.h"
#include "content/art/SpriteTable.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct Wanted {
  std::string atlas, sprite;
};

std::vector<Wanted> NamesTheGameAsksFor() {
  std::vector<Wanted> out;
  auto add = [&](const std::string& atlas, const std::string& sprite) {
    out.push_back({atlas, sprite});
  };
  // Enemies: creature frames by type, skeleton and zombie parts by internal name, boss heads.
  for (const char* t : {"CreatureBase", "CreatureSpecial"})
    for (int f : {0, 1}) add("Enemies", std::string(t) + "_" + Two(f));
  for (int f : {0, 1, 2}) add("Enemies", "CreatureBoss_" + Two(f));
  for (const char* n : {"SkeletonBase", "SkeletonSpecial", "SkeletonBoss", "ZombieBase",
                        "ZombieSpecial", "ZombieBoss"}) {
    std::string s = n;
    add("Enemies", s + "_Body");
    add("Enemies", s + "_ArmR");
    if (s != "SkeletonBoss") add("Enemies", s + "_Platform");
    if (s.rfind("Zombie", 0) == 0) add("Enemies", s + "_Arm");
  }
  add("Enemies", "SkeletonSpecial_ArmL");
  for (const char* part : {"CreatureBoss_Arm1", "CreatureBoss_Arm2", "CreatureBoss_Tentacle"})
    add("Enemies", part);
  for (const char* head : {"CreatureBoss_00", "SkeletonBoss_00", "ZombieBoss_00"})
    add("Enemies", head);
  // Projectiles: the pieces' shots at every level they reach, the enemies' at level 0.
  for (const char* t :
       {"cannon", "harpoon", "sawblade", "tesla", "swordsman", "rifleman", "bomber"})
    for (int level = 0; level <= 5; ++level) add("Projectiles", std::string(t) + "_" + Two(level));
  for (const char* t :
       {"spit", "thorn", "arrow", "bullet", "sword", "anchor", "ink", "barrel", "net", "hook"})
    add("Projectiles", std::string(t) + "_00");
  // Battle pieces.
  add("Pieces", "combat_net");
  for (const char* s : {"water_ring", "lifebar_frame", "lifebar_fill", "fx_star", "fx_smoke",
                        "fx_spark", "fx_sparkle"})
    add("UI", s);
  // Menu: tabs, the level path, the upgrade tree, the reward chest's ship ability.
  for (const char* s :
       {"tab_bar_00", "tab_bar_01", "arrow_boss", "arrow_stage", "level_completed", "level_current",
        "level_locked", "level_boss_00", "level_boss_01", "level_boss_02", "metatube_00",
        "metatube_01", "ability_basic_ship_1", "ability_cannon_ship"})
    add("Menu", s);
  for (const char* size : {"Small", "Medium", "Large"}) {
    add("Menu", std::string("popup_") + size);
    add("Menu", std::string("popup_") + size + "_green");
  }
  for (const char* type :
       {"Attack", "Health", "ShipAbility", "Luck", "GemBoost", "NewUnlock", "AttackHealth"})
    add("Menu", std::string("meta_") + type);
  // Collection: every piece kind's picture at level 0, by asset name.
  for (const char* asset :
       {"swordsman", "rifleman", "bomber", "basicship1", "basicship2", "taunter", "gold", "sniper",
        "submarine", "ammoship", "cannon", "harpoon", "sawblade", "ammo", "food"})
    add("Collection", std::string("upgrade_") + asset + "_00");
  return out;
}

// Alpha of a sprite's pixel at a point given in 0..1 of its rect, (0, 0) the bottom-left corner.
int AlphaAt(const Sprite& s, Vec2 at) {
  int x = s.rect.x + std::min(s.rect.w - 1, int(at.x * s.rect.w));
  int y = s.rect.y + std::min(s.rect.h - 1, int((1 - at.y) * s.rect.h));
  return s.texture->GetImage().At(x, y)[3];
}

}  // namespace

TEST(GameAtlasNames, EveryNameTheGameBuildsIsPainted) {
  art::RegisterGameArt();
  for (const Wanted& w : NamesTheGameAsksFor()) {
    auto atlas = SpriteAtlas::Load("Atlas/" + w.atlas);
    ASSERT_NE(atlas, nullptr) << w.atlas;
    EXPECT_TRUE(atlas->Has(w.sprite)) << w.atlas << " lacks " << w.sprite;
  }
}

// The parts of one enemy line up only if each is drawn about the right point of the kind's
// canvas: the body, the raft and the frames about the enemy's origin, an arm about its shoulder,
// which must land on the arm's own paint. Each part is cut to where it paints, so its box, set
// at that point, lies inside the canvas, and nothing of its paint touches the box's edge
// unless the canvas ends there (nothing was cut off).
TEST(GameAtlasNames, EnemyPartsShareTheirKindsCanvasAndArmsTurnAtTheirShoulder) {
  art::RegisterGameArt();
  auto atlas = SpriteAtlas::Load("Atlas/Enemies");
  ASSERT_NE(atlas, nullptr);
  for (const std::string& kind : art::EnemyInternalNames()) {
    SCOPED_TRACE(kind);
    art::EnemyLayout layout = art::EnemyLayoutOf(kind);
    for (const std::string& name : atlas->SpriteNames()) {
      if (name.rfind(kind + "_", 0) != 0 || name == kind + "_Tentacle") continue;
      if (kind.find("Boss") != std::string::npos && name == kind + "_00" && kind != "CreatureBoss")
        continue;  // the boss bar's portrait, a picture of its own
      SCOPED_TRACE(name);
      SpriteRef s = atlas->GetSprite(name);
      ASSERT_NE(s, nullptr);
      bool left = name == kind + "_ArmL" || name == kind + "_Arm2";
      bool arm = left || name == kind + "_ArmR" || name == kind + "_Arm" || name == kind + "_Arm1";
      // The point drawn at the part's pivot, in canvas units from its bottom-left corner.
      Vec2 at{layout.pivot.x * layout.size.x, layout.pivot.y * layout.size.y};
      if (arm) {
        Vec2 offset = left ? layout.shoulderL : layout.shoulderR;
        at = {at.x + offset.x, at.y + offset.y};
        EXPECT_GT(AlphaAt(*s, s->pivot), 200) << "the arm's pivot is not on the arm";
      }
      const float w = s->rect.w / s->pixelsPerUnit, h = s->rect.h / s->pixelsPerUnit;
      const float x0 = at.x - s->pivot.x * w, y0 = at.y - s->pivot.y * h;
      const float slack = 1.5f / s->pixelsPerUnit;
      EXPECT_GE(x0, -slack);
      EXPECT_GE(y0, -slack);
      EXPECT_LE(x0 + w, layout.size.x + slack);
      EXPECT_LE(y0 + h, layout.size.y + slack);
      // Its outermost rows and columns are clear where the canvas goes on beyond them.
      const Image& page = s->texture->GetImage();
      const RectInt& r = s->rect;
      auto clear = [&](int x, int y) { return page.At(r.x + x, r.y + y)[3] == 0; };
      bool leftClear = true, rightClear = true, topClear = true, bottomClear = true;
      for (int y = 0; y < r.h; ++y) {
        leftClear &= clear(0, y);
        rightClear &= clear(r.w - 1, y);
      }
      for (int x = 0; x < r.w; ++x) {
        topClear &= clear(x, 0);
        bottomClear &= clear(x, r.h - 1);
      }
      EXPECT_TRUE(x0 <= slack || leftClear);
      EXPECT_TRUE(x0 + w >= layout.size.x - slack || rightClear);
      EXPECT_TRUE(y0 <= slack || bottomClear);
      EXPECT_TRUE(y0 + h >= layout.size.y - slack || topClear);
    }
  }
}

// A sprite cut to its ink holds every painted pixel of the whole frame, unchanged, at the place
// its pivot puts it: drawn at the same point it shows exactly what the whole frame showed.
TEST(TrimmedSprites, HoldAllTheirPaintWhereTheWholeFrameHadIt) {
  struct Case {
    const char* what;
    art::PaintFn paint;
    Vec2 pivot;
    bool smaller;  // whether the cut leaves out part of the frame
  };
  auto disc = [](double cx, double cy, double r) {
    return [cx, cy, r](cairo_t* cr, int w, int h) {
      cairo_arc(cr, cx * w, cy * h, r * w, 0, 6.2832);
      cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 1);
      cairo_fill(cr);
    };
  };
  const Case cases[] = {
      {"a disc off the middle", disc(0.7, 0.3, 0.1), {0.5f, 0.5f}, true},
      {"a disc with the pivot far from it", disc(0.15, 0.8, 0.08), {0.9f, 0.9f}, true},
      {"a hairline at the frame's edge",
       [](cairo_t* cr, int w, int h) {
         cairo_set_line_width(cr, 0.6);
         cairo_move_to(cr, 0, h * 0.5);
         cairo_line_to(cr, w * 0.4, h * 0.5);
         cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
         cairo_stroke(cr);
       },
       {0.2f, 0.5f},
       true},
      {"a faint glow over all of it",
       [](cairo_t* cr, int, int) {
         cairo_set_source_rgba(cr, 1, 1, 1, 0.02);
         cairo_paint(cr);
       },
       {0.5f, 0.5f},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    art::SpriteTable table(
        [&](art::SpriteTable& t) { t.AddUnitsTrimmed("part", 2.0f, 1.5f, c.paint, c.pivot); });
    const SpriteSpec entry = table.ListSprites().at(0);
    const Image part = table.PaintSprite(entry);
    const int fullW = art::ArtStyle::Units(2.0f), fullH = art::ArtStyle::Units(1.5f);
    const Image full = art::SpriteTable::PaintImage(fullW, fullH, c.paint);
    EXPECT_LE(entry.width, fullW);
    EXPECT_LE(entry.height, fullH);
    EXPECT_EQ(entry.width * entry.height < fullW * fullH, c.smaller);
    const int left = int(std::lround(c.pivot.x * fullW - entry.pivot.x * entry.width));
    const int top = int(std::lround((1 - c.pivot.y) * fullH - (1 - entry.pivot.y) * entry.height));
    int lost = 0, changed = 0;
    for (int y = 0; y < fullH; ++y)
      for (int x = 0; x < fullW; ++x) {
        const uint8_t* f = full.At(x, y);
        const int px = x - left, py = y - top;
        if (px < 0 || py < 0 || px >= part.width || py >= part.height) {
          lost += f[3] != 0;
          continue;
        }
        changed += std::memcmp(f, part.At(px, py), 4) != 0;
      }
    EXPECT_EQ(lost, 0) << "painted pixels outside the cut";
    EXPECT_EQ(changed, 0) << "pixels that differ from the whole frame's";
  }
}
