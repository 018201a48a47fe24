// The "Collection" atlas: the menu's piece collection.
//
// "upgrade_{AssetName}_00": the big picture of each piece kind in the info panel, at level 0 as
// the collection shows it (ships as they sail, crew with their tool, weapons aiming, ammunition
// and food as their board pieces) on a soft round light. The cards: "collection_card" and
// "collection_card_locked" (nine-slice), "collection_panel" (the info panel, nine-slice),
// "collection_level_badge" (the "Lvl" badge) and "collection_upgrade_arrow" (an affordable
// upgrade).
#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/PaintKit.h"
#include "content/art/PieceArt.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

constexpr float k_picture = 2.4f;  // world units, square

// Paints the soft light and the flat shadow that each collection picture stands on. PaintPicture
// calls it first, so the piece covers it.
void Backdrop(cairo_t* cr, int w, int h) {
  S::Glow(cr, w / 2.0, h / 2.0, w * 0.5, S::k_turquoise.WithAlpha(0.45f));
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h * 0.84);
  cairo_scale(cr, w * 0.34, h * 0.06);
  Circle(cr, 0, 0, 1);
  // The circle was added under a squashed matrix, and cairo keeps the finished path across a
  // restore. The fill below therefore gives a flat ellipse, 0.34 w by 0.06 h in half-axes.
  cairo_restore(cr);
  S::SetColor(cr, S::k_navy, 0.25f);
  cairo_fill(cr);
}

void PaintPicture(cairo_t* cr, int w, int h, const PieceKind& kind) {
  Backdrop(cr, w, h);
  if (kind.family == Family::Ship) {
    engine::Vec2 size = CombatShipSize(kind);
    // The longer side is fitted to 82% of the width and the other follows. At w = 240 a 1.3 x 1.3
    // ship becomes 196 x 196 pixels and a 1.7 x 1.0 one 196 x 115.
    double scale = 0.82 * w / std::max(size.x, size.y);
    int sw = int(size.x * scale), sh = int(size.y * scale);
    cairo_save(cr);
    // Every ship's bottom edge lands at 0.88 h whatever its height, within the shadow's span of
    // 0.78 h to 0.90 h.
    cairo_translate(cr, (w - sw) / 2.0, h * 0.88 - sh);
    // PaintCombatShip scales the context and leaves it scaled, so each layer needs its own save
    // and restore; without them the second layer would be scaled twice.
    cairo_save(cr);
    PaintCombatShip(cr, sw, sh, kind, 0, 0);
    cairo_restore(cr);
    cairo_save(cr);
    PaintCombatShip(cr, sw, sh, kind, 0, 1);
    cairo_restore(cr);
    cairo_restore(cr);
  } else if (kind.family == Family::Crew || kind.family == Family::Weapon) {
    // The unit's parts put together as they stand in battle.
    engine::Vec2 size = UnitSize();
    double scale = 0.78 * w / std::max(size.x, size.y);
    int uw = int(size.x * scale), uh = int(size.y * scale);
    cairo_save(cr);
    cairo_translate(cr, (w - uw) / 2.0, h * 0.88 - uh);
    // A crew member takes two pictures, the body (part 0) and then the arm with its tool (part 1),
    // both drawn in the same frame so the arm meets the shoulder. A weapon's part 1 is already the
    // whole picture.
    if (kind.family == Family::Crew) {
      cairo_save(cr);
      PaintUnit(cr, uw, uh, kind, 0, 0);
      cairo_restore(cr);
      cairo_save(cr);
      PaintUnit(cr, uw, uh, kind, 0, 1);
      cairo_restore(cr);
    } else {
      cairo_save(cr);
      PaintUnit(cr, uw, uh, kind, 0, 1);
      cairo_restore(cr);
    }
    cairo_restore(cr);
  } else {
    int cols = kind.Width(), rows = kind.Height();
    // The longer side of the piece fills 70% of the width. A 2 x 1 piece at w = h = 240 gets 84
    // pixel cells and starts at (36, 78).
    double cell = w * 0.7 / std::max(cols, rows);
    cairo_save(cr);
    cairo_translate(cr, (w - cols * cell) / 2, (h - rows * cell) / 2);
    cairo_scale(cr, cell, cell);
    PaintBoardPiece(cr, kind, 0);
    cairo_restore(cr);
  }
}

// Paints one card face; a locked card differs in its two blues turned grey. The height gives up
// S::Px(4), the same 4 that ends the style list, so change both together.
void Card(cairo_t* cr, int w, int h, bool locked) {
  double o = S::Outline(1.3), r = S::Px(22);
  Color c = locked ? Color::Hex(0x55606c) : Color::Hex(0x2c6688);
  S::PaintShape(cr,
                [&](cairo_t* p) { S::RoundedRect(p, o, o, w - 2 * o, h - 2 * o - S::Px(4), r); },
                {c, 3.5, 0.35f, 0.3f, 4});
  // A lighter window for the picture at the top, the name band below.
  double in = S::Px(10);
  S::RoundedRect(cr, in, in, w - 2 * in, h * 0.62, r * 0.6);
  S::SetColor(cr, locked ? Color::Hex(0x6d7a86) : Color::Hex(0x4b93b8));
  cairo_fill(cr);
  // The cream line goes round window and name band alike, and comes last so that the window's fill
  // can't cover it.
  S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(4), r * 0.6);
  S::SetColor(cr, S::k_cream, 0.5f);
  cairo_set_line_width(cr, S::Px(2.5));
  cairo_stroke(cr);
}

}  // namespace

void BuildCollectionAtlas(SpriteTable& t) {
  for (const PieceKind& kind : PieceKinds()) {
    // A kind without an asset name has no picture name of its own, so it gets no entry here.
    if (std::string(kind.assetName).empty()) continue;
    // The painter holds a pointer into the PieceKinds() list, which must outlive any later call of
    // the painter.
    const PieceKind* k = &kind;
    t.AddUnits(std::string("upgrade_") + kind.assetName + "_00", k_picture, k_picture,
               [k](cairo_t* cr, int w, int h) { PaintPicture(cr, w, h, *k); });
  }
  for (bool locked : {false, true}) {
    auto& e = t.AddUnits(locked ? "collection_card_locked" : "collection_card", 1.6f, 2.0f,
                         [locked](cairo_t* cr, int w, int h) { Card(cr, w, h, locked); });
    // The inner line's corner ends at 10 + 0.6 * 22 = 23.2 style pixels, within the 30 pixel
    // border, so stretching the card leaves that curve alone.
    for (float& b : e.border) b = float(S::Px(30));
  }
  auto& panel = t.AddUnits("collection_panel", 3.0f, 3.0f, [](cairo_t* cr, int w, int h) {
    double o = S::Outline(1.4), r = S::Px(30);
    S::PaintShape(cr,
                  [&](cairo_t* p) { S::RoundedRect(p, o, o, w - 2 * o, h - 2 * o - S::Px(5), r); },
                  {Color::Hex(0x1f4a66), 4, 0.3f, 0.3f, 5});
    double in = S::Px(12);
    S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(5), r - in * 0.6);
    S::SetColor(cr, S::k_cream, 0.5f);
    cairo_set_line_width(cr, S::Px(3));
    cairo_stroke(cr);
  });
  // A wider border than the cards' 30, because this panel's corner radius is 30 rather than 22.
  for (float& b : panel.border) b = float(S::Px(44));
  t.AddUnits("collection_level_badge", 0.6f, 0.6f, [](cairo_t* cr, int w, int h) {
    double r = std::min(w, h) * 0.46;
    Shape(
        cr, [&](cairo_t* p) { Circle(p, w / 2.0, h / 2.0, r); }, S::k_gold, 3, 0.5f, 0.3f);
    // The navy disc covers 74% of the gold one's radius, which leaves a gold ring around the text
    // area.
    Shape(
        cr, [&](cairo_t* p) { Circle(p, w / 2.0, h / 2.0, r * 0.74); }, S::k_navy, 0, 0.2f, 0.1f);
  });
  t.AddUnits("collection_upgrade_arrow", 0.4f, 0.48f, [](cairo_t* cr, int w, int h) {
    double o = S::Outline(1.3);
    S::PaintShape(cr,
                  [&](cairo_t* p) {
                    cairo_move_to(p, w * 0.5, o);
                    cairo_line_to(p, w - o, h * 0.5);
                    cairo_line_to(p, w * 0.7, h * 0.5);
                    cairo_line_to(p, w * 0.7, h - o);
                    cairo_line_to(p, w * 0.3, h - o);
                    cairo_line_to(p, w * 0.3, h * 0.5);
                    cairo_line_to(p, o, h * 0.5);
                    cairo_close_path(p);
                  },
                  {S::k_buttonGreen, 3, 0.55f, 0.3f, 0});
  });
}

}  // namespace art
