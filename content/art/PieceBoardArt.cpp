// Board pictures of the pieces: base tiles by level (following the footprint), ships as the same
// side-on boats the shop and the battle show (a top view, PaintShipTop, only for a kind with no
// battle picture), crew as round-headed sailors with their tool, weapons, ammunition and food
// crates.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/ArtStyle.h"
#include "content/art/PaintKit.h"
#include "content/art/PieceArt.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

// The union of the footprint's cells, each inset, bridged to its neighbours (cell space, y down).
void FootprintPath(cairo_t* cr, const PieceKind& k, double inset, double radius) {
  int h = k.Height();
  for (auto [x, y] : k.footprint) {
    double top = h - 1 - y;
    S::RoundedRect(cr, x + inset, top + inset, 1 - 2 * inset, 1 - 2 * inset, radius);
    if (k.Covers(x + 1, y)) S::RoundedRect(cr, x + 0.5, top + inset, 1, 1 - 2 * inset, 0);
    if (k.Covers(x, y + 1)) S::RoundedRect(cr, x + inset, top - 0.5, 1 - 2 * inset, 1, 0);
  }
}

// Accent colour of a piece's metal and trim at a level: iron, bronze, silver, gold, bright gold.
Color Trim(int level) { return level == 0 ? S::k_iron : S::FrameColor(level); }

// --- Ships ---------------------------------------------------------------------------------

// Hull and deck following the footprint, a pointed bow on the right of row `bowRow` (y down).
void Hull(cairo_t* cr, const PieceKind& k, Color hull, Color deck, int level, double bowRow) {
  double w = k.Width();
  auto hullPath = [&](cairo_t* c) {
    FootprintPath(c, k, 0.08, 0.32);
    cairo_new_sub_path(c);
    cairo_move_to(c, w - 0.6, bowRow + 0.1);
    cairo_curve_to(c, w - 0.25, bowRow + 0.12, w - 0.02, bowRow + 0.35, w - 0.02, bowRow + 0.5);
    cairo_curve_to(c, w - 0.02, bowRow + 0.65, w - 0.25, bowRow + 0.88, w - 0.6, bowRow + 0.9);
    cairo_close_path(c);
  };
  Shape(cr, hullPath, hull, 3, 0.35f, 0.3f, 3);
  auto deckPath = [&](cairo_t* c) { FootprintPath(c, k, 0.17, 0.22); };
  // From level 1 the deck is edged in the level's metal (drawn as the shape's outline, so the
  // cells of the footprint read as one deck).
  ShapeStyle deckStyle;
  deckStyle.fill = deck;
  deckStyle.outline = level > 0 ? 2.5f : 1.5f;
  deckStyle.highlight = 0.2f;
  deckStyle.shade = 0.15f;
  if (level > 0) deckStyle.outlineColor = Trim(level);
  S::PaintShape(cr, deckPath, deckStyle);
  // Planks.
  cairo_save(cr);
  deckPath(cr);
  cairo_clip(cr);
  for (double y = 0.29; y < k.Height(); y += 0.16) Line(cr, 0, y, w, y, S::Tint(deck, -0.25f), 1);
  cairo_restore(cr);
}

// A sail seen from above: a bellied bar across the hull at x, with its mast.
void SailTop(cairo_t* cr, double x, double y0, double y1, int level) {
  auto sail = [&](cairo_t* c) {
    cairo_move_to(c, x - 0.06, y0);
    cairo_curve_to(c, x + 0.22, y0 + 0.1, x + 0.22, y1 - 0.1, x - 0.06, y1);
    cairo_curve_to(c, x + 0.05, y1 - 0.15, x + 0.05, y0 + 0.15, x - 0.06, y0);
    cairo_close_path(c);
  };
  Shape(cr, sail, level >= 4 ? S::k_goldLight : S::k_sail, 2, 0.5f, 0.25f, 2);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, x - 0.02, (y0 + y1) / 2, 0.07); }, S::k_woodDark, 1.5);
}

void Flag(cairo_t* cr, double x, double y, Color c) {
  auto flag = [&](cairo_t* p) {
    cairo_move_to(p, x, y - 0.08);
    cairo_line_to(p, x - 0.3, y - 0.02);
    cairo_line_to(p, x - 0.22, y + 0.04);
    cairo_line_to(p, x - 0.32, y + 0.1);
    cairo_line_to(p, x, y + 0.08);
    cairo_close_path(p);
  };
  Shape(cr, flag, c, 1.5, 0.3f, 0.2f);
}

void Chest(cairo_t* cr, double cx, double cy, double s) {
  auto base = [&](cairo_t* c) {
    S::RoundedRect(c, cx - 0.3 * s, cy - 0.05 * s, 0.6 * s, 0.32 * s, 0.05 * s);
  };
  auto lid = [&](cairo_t* c) {
    cairo_move_to(c, cx - 0.3 * s, cy - 0.02 * s);
    cairo_line_to(c, cx - 0.3 * s, cy - 0.14 * s);
    cairo_curve_to(c, cx - 0.3 * s, cy - 0.32 * s, cx + 0.3 * s, cy - 0.32 * s, cx + 0.3 * s,
                   cy - 0.14 * s);
    cairo_line_to(c, cx + 0.3 * s, cy - 0.02 * s);
    cairo_close_path(c);
  };
  // Coins heaped above the rim.
  for (int i = 0; i < 5; ++i)
    Shape(
        cr,
        [&](cairo_t* c) {
          Circle(c, cx + (i - 2) * 0.11 * s, cy - 0.1 * s - (i % 2) * 0.06 * s, 0.08 * s);
        },
        S::k_gold, 1.2, 0.6f, 0.2f);
  Shape(cr, base, S::k_woodDark, 2, 0.3f, 0.3f, 2);
  Shape(cr, lid, S::k_wood, 2, 0.4f, 0.2f);
  cairo_rectangle(cr, cx - 0.06 * s, cy - 0.08 * s, 0.12 * s, 0.14 * s);
  S::SetColor(cr, S::k_gold);
  cairo_fill(cr);
  for (double bx : {-0.2, 0.2}) {
    cairo_rectangle(cr, cx + bx * s - 0.025 * s, cy - 0.26 * s, 0.05 * s, 0.52 * s);
    S::SetColor(cr, S::k_goldDark);
    cairo_fill(cr);
  }
}

void PaintShipTop(cairo_t* cr, const PieceKind& k, int level) {
  std::string a = k.assetName;
  Color trim = Trim(level);
  if (a == "basicship1") {
    Hull(cr, k, S::k_wood, S::k_deck, level, 0);
    SailTop(cr, 0.95, 0.16, 0.84, level);
    if (level >= 2) Flag(cr, 0.35, 0.5, S::k_brick);
  } else if (a == "basicship2") {
    Hull(cr, k, S::k_brick, S::k_deck, level, 1);
    // Wheelhouse on the raised cell, a boom with a net over the bow.
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, 0.18, 0.2, 0.64, 0.66, 0.12); }, S::k_cream, 2.5,
        0.4f, 0.25f, 2);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, 0.24, 0.26, 0.52, 0.24, 0.06); }, S::k_buttonBlue,
        1.5, 0.5f);
    Line(cr, 0.6, 1.5, 1.65, 1.3, S::k_woodDark, 3);
    cairo_save(cr);
    Circle(cr, 1.55, 1.5, 0.2);
    cairo_clip(cr);
    for (double d = -0.3; d <= 0.3; d += 0.1) {
      Line(cr, 1.35 + d, 1.3, 1.75 + d, 1.7, S::k_cream, 1);
      Line(cr, 1.35 + d, 1.7, 1.75 + d, 1.3, S::k_cream, 1);
    }
    cairo_restore(cr);
    SailTop(cr, 1.05, 1.16, 1.84, level);
  } else if (a == "taunter") {
    Hull(cr, k, Color::Hex(0x6d7a8c), Color::Hex(0xb7c0c8), level, 1);
    // Iron plates and rivets along the deck.
    for (double x = 0.35; x < 2; x += 0.3)
      Shape(
          cr, [&](cairo_t* c) { Circle(c, x, 1.78, 0.035); }, trim, 0);
    // A big shield with a red banner on the raised cell: it draws the enemies' eyes.
    auto shield = [&](cairo_t* c) {
      cairo_move_to(c, 1.5, 0.15);
      cairo_curve_to(c, 1.68, 0.24, 1.8, 0.22, 1.84, 0.2);
      cairo_curve_to(c, 1.86, 0.6, 1.74, 0.8, 1.5, 0.9);
      cairo_curve_to(c, 1.26, 0.8, 1.14, 0.6, 1.16, 0.2);
      cairo_curve_to(c, 1.2, 0.22, 1.32, 0.24, 1.5, 0.15);
      cairo_close_path(c);
    };
    Shape(cr, shield, S::k_brick, 2.5, 0.45f, 0.3f, 2);
    Shape(
        cr, [&](cairo_t* c) { S::Star(c, 1.5, 0.5, 0.17, 0.08); },
        level >= 3 ? S::k_goldLight : S::k_cream, 1.5, 0.3f);
    SailTop(cr, 0.75, 1.18, 1.82, level);
  } else if (a == "gold") {
    Hull(cr, k, S::k_woodDark, S::k_deck, std::max(level, 3), 1);
    Chest(cr, 0.5, 0.52, 1.0);
    SailTop(cr, 1.55, 1.16, 1.84, level);
    Flag(cr, 2.55, 1.5, S::k_gold);
  } else if (a == "sniper") {
    Hull(cr, k, S::k_wood, S::k_deck, level, 2);
    // The tall lookout: a mast column up the long side, a crow's nest with a long gun on top.
    Line(cr, 0.5, 0.5, 0.5, 2.5, S::k_woodDark, 4);
    Shape(
        cr, [&](cairo_t* c) { Circle(c, 0.5, 0.52, 0.3); }, S::k_woodLight, 2.5, 0.45f, 0.3f, 2);
    Shape(
        cr, [&](cairo_t* c) { Circle(c, 0.5, 0.52, 0.18); }, S::k_woodDark, 1.5, 0.2f);
    Line(cr, 0.5, 0.52, 0.95, 0.2, S::k_navy, 5);
    Line(cr, 0.5, 0.52, 0.95, 0.2, trim, 2.5);
    SailTop(cr, 0.55, 1.22, 1.78, level);
    SailTop(cr, 1.05, 2.2, 2.8, level);
  } else if (a == "submarine") {
    // Low, long, steel: a capsule along the bottom row, a conning tower on the raised cell.
    auto body = [&](cairo_t* c) {
      S::RoundedRect(c, 0.06, 1.14, 2.9, 0.72, 0.36);
      S::RoundedRect(c, 1.14, 0.12, 0.72, 1.3, 0.22);
    };
    Shape(cr, body, Color::Hex(0x4f7f8c), 3, 0.45f, 0.3f, 3);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, 1.26, 0.26, 0.48, 0.9, 0.16); },
        Color::Hex(0x3c6672), 1.5, 0.3f);
    for (double x : {0.4, 0.75, 2.25, 2.6})
      Shape(
          cr, [&](cairo_t* c) { Circle(c, x, 1.5, 0.1); }, Color::Hex(0xbfefff), 1.5, 0.6f);
    Line(cr, 1.5, 0.4, 1.5, 0.05, S::k_navy, 4);
    Shape(
        cr, [&](cairo_t* c) { Circle(c, 1.5, 0.12, 0.07); }, trim, 1.5);
    Line(cr, 0.2, 1.5, 0.05, 1.5, trim, 3);
  } else if (a == "ammoship") {
    Hull(cr, k, Color::Hex(0x8a4b2c), S::k_deck, level, 0.5);
    // Gun ports along both long sides and two sails.
    for (double x : {0.35, 0.75, 1.15})
      for (double y : {0.12, 1.88})
        Shape(
            cr, [&](cairo_t* c) { S::RoundedRect(c, x - 0.09, y - 0.06, 0.18, 0.12, 0.03); },
            S::k_navy, 0);
    SailTop(cr, 0.65, 0.22, 1.78, level);
    SailTop(cr, 1.35, 0.3, 1.7, level);
    for (double y : {0.55, 1.45})
      Shape(
          cr, [&](cairo_t* c) { S::RoundedRect(c, 0.22, y - 0.14, 0.26, 0.28, 0.04); }, S::k_brass,
          1.5, 0.5f);
  }
}

// The ship as the shop, the collection and the battle show it (side on, its sails up), fitted
// into its footprint's box and standing on the box's bottom, so the piece on the board is the
// same boat as everywhere else; the base tile under it keeps the footprint's shape.
void PaintShipOnBoard(cairo_t* cr, const PieceKind& k, int level) {
  const engine::Vec2 size = CombatShipSize(k);
  if (size.x <= 0 || size.y <= 0) {
    PaintShipTop(cr, k, level);
    return;
  }
  const double w = k.Width(), h = k.Height(), margin = 0.07;
  const double scale = std::min((w - 2 * margin) / size.x, (h - 2 * margin) / size.y);
  // A long, low footprint takes the boat a little stretched (at most k_stretch), so it fills
  // its cells instead of standing small in the middle.
  constexpr double k_stretch = 1.35;
  const double dw = std::min(size.x * scale * k_stretch, w - 2 * margin), dh = size.y * scale;
  for (int layer = 0; layer < 2; ++layer) {
    cairo_save(cr);
    cairo_translate(cr, (w - dw) * 0.5, h - margin - dh);
    // PaintCombatShip scales by (pixels / size); give it a canvas of dw x dh "pixels" in a
    // space where one of those is 1/1000 of a cell, so its strokes keep their screen width.
    cairo_scale(cr, 0.001, 0.001);
    PaintCombatShip(cr, int(std::lround(dw * 1000)), int(std::lround(dh * 1000)), k, level, layer);
    cairo_restore(cr);
  }
}

// --- Crew ----------------------------------------------------------------------------------

// A round-headed sailor, front view, centred at cx with the feet at `base` (cell space).
void Sailor(cairo_t* cr, double cx, double base, double s, Color shirt, Color hat, int hatStyle,
            int level) {
  // Body.
  auto body = [&](cairo_t* c) {
    cairo_move_to(c, cx - 0.26 * s, base);
    cairo_curve_to(c, cx - 0.28 * s, base - 0.3 * s, cx - 0.2 * s, base - 0.42 * s, cx,
                   base - 0.42 * s);
    cairo_curve_to(c, cx + 0.2 * s, base - 0.42 * s, cx + 0.28 * s, base - 0.3 * s, cx + 0.26 * s,
                   base);
    cairo_close_path(c);
  };
  Shape(cr, body, shirt, 2.5, 0.4f, 0.3f, 2);
  // Stripes on the shirt, belt in the level's trim.
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  for (double y = base - 0.33 * s; y < base; y += 0.1 * s)
    Line(cr, cx - 0.3 * s, y, cx + 0.3 * s, y, S::Tint(shirt, 0.5f), 2);
  cairo_rectangle(cr, cx - 0.3 * s, base - 0.1 * s, 0.6 * s, 0.06 * s);
  S::SetColor(cr, Trim(level));
  cairo_fill(cr);
  cairo_restore(cr);
  // Head, eyes, smile.
  double hy = base - 0.58 * s, hr = 0.2 * s;
  Shape(
      cr, [&](cairo_t* c) { Circle(c, cx, hy, hr); }, S::k_skin, 2.5, 0.45f, 0.2f);
  for (double ex : {-0.07, 0.07}) {
    Circle(cr, cx + ex * s, hy + 0.01 * s, 0.028 * s);
    S::SetColor(cr, S::k_navy);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, hy + 0.06 * s, 0.06 * s, 0.2, M_PI - 0.2);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 1.5));
  cairo_stroke(cr);
  // Hat: 0 bandana, 1 tricorn, 2 beanie.
  if (hatStyle == 0) {
    auto band = [&](cairo_t* c) {
      cairo_arc(c, cx, hy, hr * 1.02, M_PI * 1.05, M_PI * 1.95);
      cairo_line_to(c, cx + hr * 1.15, hy - hr * 0.15);
      cairo_line_to(c, cx + hr * 1.45, hy + hr * 0.05);
      cairo_line_to(c, cx + hr * 1.1, hy - hr * 0.05);
      cairo_close_path(c);
    };
    Shape(cr, band, hat, 2, 0.4f);
  } else if (hatStyle == 1) {
    auto tricorn = [&](cairo_t* c) {
      cairo_move_to(c, cx - hr * 1.45, hy - hr * 0.45);
      cairo_curve_to(c, cx - hr * 0.8, hy - hr * 1.7, cx + hr * 0.8, hy - hr * 1.7, cx + hr * 1.45,
                     hy - hr * 0.45);
      cairo_curve_to(c, cx + hr * 0.5, hy - hr * 0.75, cx - hr * 0.5, hy - hr * 0.75,
                     cx - hr * 1.45, hy - hr * 0.45);
      cairo_close_path(c);
    };
    Shape(cr, tricorn, hat, 2, 0.35f);
    Line(cr, cx - hr * 0.9, hy - hr * 0.72, cx + hr * 0.9, hy - hr * 0.72, Trim(level), 1.5);
  } else {
    auto beanie = [&](cairo_t* c) {
      cairo_arc(c, cx, hy - hr * 0.1, hr * 1.02, M_PI, 2 * M_PI);
      cairo_close_path(c);
      Circle(c, cx, hy - hr * 1.15, hr * 0.22);
    };
    Shape(cr, beanie, hat, 2, 0.4f);
  }
}

void Sword(cairo_t* cr, double x, double y, double s, int level) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.5);
  auto blade = [&](cairo_t* c) {
    cairo_move_to(c, -0.04 * s, 0);
    cairo_line_to(c, -0.04 * s, -0.5 * s);
    cairo_line_to(c, 0, -0.6 * s);
    cairo_line_to(c, 0.04 * s, -0.5 * s);
    cairo_line_to(c, 0.04 * s, 0);
    cairo_close_path(c);
  };
  Shape(cr, blade, S::k_silver, 2, 0.6f, 0.2f);
  Shape(
      cr,
      [&](cairo_t* c) { S::RoundedRect(c, -0.13 * s, -0.03 * s, 0.26 * s, 0.06 * s, 0.03 * s); },
      Trim(std::max(level, 1)), 1.5);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, -0.03 * s, 0.0, 0.06 * s, 0.14 * s, 0.02 * s); },
      S::k_woodDark, 1.5);
  cairo_restore(cr);
}

void Rifle(cairo_t* cr, double x0, double y0, double x1, double y1, int level) {
  Line(cr, x0, y0, x1, y1, S::k_navy, 6.5);
  Line(cr, x0, y0, x1, y1, S::k_iron, 3.5);
  double mx = x0 + (x1 - x0) * 0.62, my = y0 + (y1 - y0) * 0.62;
  Line(cr, mx, my, x1, y1, S::k_navy, 9);
  Line(cr, mx, my, x1, y1, S::k_woodLight, 6);
  Line(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3, x0 + (x1 - x0) * 0.34, y0 + (y1 - y0) * 0.34,
       Trim(std::max(level, 1)), 5);
}

void Bomb(cairo_t* cr, double x, double y, double r, bool lit) {
  Shape(
      cr, [&](cairo_t* c) { Circle(c, x, y, r); }, Color::Hex(0x2e3440), 2.5, 0.5f, 0.3f);
  Shape(
      cr,
      [&](cairo_t* c) { S::RoundedRect(c, x - r * 0.3, y - r * 1.25, r * 0.6, r * 0.4, r * 0.08); },
      S::k_brass, 1.5);
  cairo_move_to(cr, x, y - r * 1.2);
  cairo_curve_to(cr, x + r * 0.2, y - r * 1.6, x + r * 0.5, y - r * 1.4, x + r * 0.6, y - r * 1.7);
  S::SetColor(cr, S::k_woodDark);
  cairo_set_line_width(cr, S::UserPx(cr, 2));
  cairo_stroke(cr);
  if (lit) {
    Shape(
        cr, [&](cairo_t* c) { S::Star(c, x + r * 0.62, y - r * 1.75, r * 0.42, r * 0.18, 6); },
        S::k_gold, 1.2, 0.6f);
  }
  cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.2, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
}

// --- Weapons, ammunition, food -------------------------------------------------------------

void Wheel(cairo_t* cr, double x, double y, double r) {
  Shape(
      cr, [&](cairo_t* c) { Circle(c, x, y, r); }, S::k_woodDark, 2, 0.3f);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, x, y, r * 0.35); }, S::k_iron, 1.2);
}

// A cannon facing right on its carriage, in a box from (x, y) of size (w, h).
void CannonSide(cairo_t* cr, double x, double y, double w, double h, int level, double recoil) {
  Color metal = level == 0 ? Color::Hex(0x4a5468) : Trim(level);
  auto carriage = [&](cairo_t* c) {
    cairo_move_to(c, x + 0.12 * w, y + 0.8 * h);
    cairo_line_to(c, x + 0.18 * w, y + 0.5 * h);
    cairo_line_to(c, x + 0.62 * w, y + 0.5 * h);
    cairo_line_to(c, x + 0.7 * w, y + 0.8 * h);
    cairo_close_path(c);
  };
  Shape(cr, carriage, S::k_wood, 2.5, 0.35f, 0.3f, 2);
  double bx = x - recoil * w;
  auto barrel = [&](cairo_t* c) {
    cairo_move_to(c, bx + 0.12 * w, y + 0.3 * h);
    cairo_line_to(c, bx + 0.86 * w, y + 0.36 * h);
    cairo_line_to(c, bx + 0.86 * w, y + 0.64 * h);
    cairo_line_to(c, bx + 0.12 * w, y + 0.7 * h);
    cairo_curve_to(c, bx + 0.0 * w, y + 0.7 * h, bx + 0.0 * w, y + 0.3 * h, bx + 0.12 * w,
                   y + 0.3 * h);
    cairo_close_path(c);
    S::RoundedRect(c, bx + 0.82 * w, y + 0.28 * h, 0.12 * w, 0.44 * h, 0.04 * w);
  };
  Shape(cr, barrel, metal, 2.5, 0.55f, 0.3f);
  Line(cr, bx + 0.35 * w, y + 0.33 * h, bx + 0.35 * w, y + 0.67 * h, S::Tint(metal, -0.35f), 2);
  Circle(cr, bx + 0.94 * w, y + 0.5 * h, 0.1 * h);
  S::SetColor(cr, S::k_navy);
  cairo_fill(cr);
  Wheel(cr, x + 0.25 * w, y + 0.8 * h, 0.17 * h);
  Wheel(cr, x + 0.58 * w, y + 0.8 * h, 0.17 * h);
}

// A harpoon launcher pointing up (or along `angle`), centred at (cx, base).
void HarpoonLauncher(cairo_t* cr, double cx, double base, double s, int level, bool loaded,
                     double angle) {
  Color metal = level == 0 ? S::k_steel : Trim(level);
  // Stand.
  auto stand = [&](cairo_t* c) {
    cairo_move_to(c, cx - 0.32 * s, base);
    cairo_line_to(c, cx - 0.1 * s, base - 0.35 * s);
    cairo_line_to(c, cx + 0.1 * s, base - 0.35 * s);
    cairo_line_to(c, cx + 0.32 * s, base);
    cairo_close_path(c);
  };
  Shape(cr, stand, S::k_wood, 2.5, 0.35f, 0.3f, 2);
  cairo_save(cr);
  cairo_translate(cr, cx, base - 0.4 * s);
  cairo_rotate(cr, angle);
  // Tube and bow arms.
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, -0.08 * s, -0.9 * s, 0.16 * s, 1.05 * s, 0.05 * s); },
      metal, 2.5, 0.5f);
  auto bow = [&](cairo_t* c) {
    cairo_move_to(c, -0.36 * s, -0.35 * s);
    cairo_curve_to(c, -0.2 * s, -0.62 * s, 0.2 * s, -0.62 * s, 0.36 * s, -0.35 * s);
    cairo_curve_to(c, 0.2 * s, -0.54 * s, -0.2 * s, -0.54 * s, -0.36 * s, -0.35 * s);
    cairo_close_path(c);
  };
  Shape(cr, bow, S::k_woodDark, 2, 0.3f);
  Line(cr, -0.36 * s, -0.35 * s, 0, loaded ? -0.2 * s : -0.5 * s, S::k_cream, 1.2);
  Line(cr, 0.36 * s, -0.35 * s, 0, loaded ? -0.2 * s : -0.5 * s, S::k_cream, 1.2);
  if (loaded) {
    auto spear = [&](cairo_t* c) {
      cairo_move_to(c, 0, -1.25 * s);
      cairo_line_to(c, 0.1 * s, -0.98 * s);
      cairo_line_to(c, 0.035 * s, -1.0 * s);
      cairo_line_to(c, 0.035 * s, -0.2 * s);
      cairo_line_to(c, -0.035 * s, -0.2 * s);
      cairo_line_to(c, -0.035 * s, -1.0 * s);
      cairo_line_to(c, -0.1 * s, -0.98 * s);
      cairo_close_path(c);
    };
    Shape(cr, spear, S::k_silver, 2, 0.6f);
  }
  cairo_restore(cr);
}

void SawBlade(cairo_t* cr, double cx, double cy, double r, int level, double spin) {
  Color metal = level == 0 ? S::k_silver : S::Tint(Trim(level), 0.25f);
  auto blade = [&](cairo_t* c) {
    int teeth = 12;
    cairo_new_sub_path(c);
    for (int i = 0; i < teeth; ++i) {
      double a = spin + i * 2 * M_PI / teeth;
      cairo_line_to(c, cx + r * 0.78 * std::cos(a), cy + r * 0.78 * std::sin(a));
      cairo_line_to(c, cx + r * std::cos(a + 0.16), cy + r * std::sin(a + 0.16));
      cairo_line_to(c, cx + r * 0.86 * std::cos(a + 0.5), cy + r * 0.86 * std::sin(a + 0.5));
    }
    cairo_close_path(c);
  };
  Shape(cr, blade, metal, 2.5, 0.55f, 0.3f);
  Circle(cr, cx, cy, r * 0.55);
  S::SetColor(cr, S::Tint(metal, -0.2f));
  cairo_set_line_width(cr, S::UserPx(cr, 1.5));
  cairo_stroke(cr);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r * 0.2); }, S::k_brick, 2, 0.5f);
}

void Crate(cairo_t* cr, double x, double y, double w, double h, int level) {
  auto box = [&](cairo_t* c) { S::RoundedRect(c, x, y, w, h, 0.05); };
  Shape(cr, box, S::k_woodLight, 2.5, 0.35f, 0.3f, 2);
  cairo_save(cr);
  box(cr);
  cairo_clip(cr);
  for (double yy = y + h / 3; yy < y + h - 0.01; yy += h / 3)
    Line(cr, x, yy, x + w, yy, S::k_woodDark, 1.5);
  Line(cr, x + 0.05, y + 0.05, x + w - 0.05, y + h - 0.05, S::k_wood, 3);
  cairo_restore(cr);
  double c = 0.07;
  for (double cx : {x + c, x + w - c})
    for (double cy : {y + c, y + h - c})
      Shape(
          cr, [&](cairo_t* p) { Circle(p, cx, cy, 0.035); }, Trim(level), 1);
}

void Shell(cairo_t* cr, double cx, double base, double w, double h) {
  auto path = [&](cairo_t* c) {
    cairo_move_to(c, cx - w / 2, base);
    cairo_line_to(c, cx - w / 2, base - h * 0.55);
    cairo_curve_to(c, cx - w / 2, base - h * 0.9, cx - w * 0.15, base - h, cx, base - h);
    cairo_curve_to(c, cx + w * 0.15, base - h, cx + w / 2, base - h * 0.9, cx + w / 2,
                   base - h * 0.55);
    cairo_line_to(c, cx + w / 2, base);
    cairo_close_path(c);
  };
  Shape(cr, path, S::k_brass, 2, 0.6f, 0.3f);
  cairo_save(cr);
  path(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - w, base - h, 2 * w, h * 0.4);
  S::SetColor(cr, S::k_bronze, 0.9f);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Fish(cairo_t* cr, double cx, double cy, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  auto fish = [&](cairo_t* c) {
    cairo_move_to(c, -0.4 * s, 0);
    cairo_curve_to(c, -0.2 * s, -0.2 * s, 0.2 * s, -0.2 * s, 0.32 * s, 0);
    cairo_line_to(c, 0.48 * s, -0.14 * s);
    cairo_line_to(c, 0.48 * s, 0.14 * s);
    cairo_line_to(c, 0.32 * s, 0);
    cairo_curve_to(c, 0.2 * s, 0.2 * s, -0.2 * s, 0.2 * s, -0.4 * s, 0);
    cairo_close_path(c);
  };
  Shape(cr, fish, Color::Hex(0x7fb2d8), 2, 0.5f, 0.35f);
  Circle(cr, -0.26 * s, -0.03 * s, 0.035 * s);
  S::SetColor(cr, S::k_navy);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Fruit(cairo_t* cr, double cx, double cy, double r, Color c) {
  Shape(
      cr, [&](cairo_t* p) { Circle(p, cx, cy, r); }, c, 2, 0.6f, 0.3f);
  Shape(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, cx, cy - r * 0.9);
        cairo_curve_to(p, cx + r * 0.3, cy - r * 1.5, cx + r * 0.9, cy - r * 1.3, cx + r * 0.9,
                       cy - r * 1.2);
        cairo_curve_to(p, cx + r * 0.5, cy - r * 0.9, cx + r * 0.2, cy - r * 0.9, cx, cy - r * 0.9);
        cairo_close_path(p);
      },
      S::k_leafGreen, 1.2, 0.4f);
}

}  // namespace

void PaintLevelBadge(cairo_t* cr, const PieceKind& kind, int level) {
  // Every level wears its number as the player counts it (level 0 is "1", as in the collection),
  // large enough to read at a glance: equal pieces show equal numbers, whatever their colours.
  const double h = kind.Height(), r = k_levelBadgeRadius;
  S::NumberBadge(cr, r + 0.03, h - r - 0.03, r, level + 1, S::FrameColor(level));
}

void PaintBaseTile(cairo_t* cr, const PieceKind& kind, int level) {
  level = std::clamp(level, 0, k_maxLevel);
  Color frame = S::FrameColor(level);
  Color glow = S::RarityColor(level);
  double w = kind.Width(), h = kind.Height();
  auto outer = [&](cairo_t* c) { FootprintPath(c, kind, 0.035, 0.16); };
  if (level >= 4) {
    // Glowing gold: a warm halo inside the frame edge.
    cairo_save(cr);
    outer(cr);
    cairo_clip(cr);
    for (auto [x, y] : kind.footprint)
      S::Glow(cr, x + 0.5, h - 1 - y + 0.5, 0.9, S::k_goldLight.WithAlpha(0.6f));
    cairo_restore(cr);
  }
  Shape(cr, outer, frame, 2.5, level == 0 ? 0.3f : 0.6f, 0.35f);
  if (level == 0) {
    // Wood grain on the frame.
    cairo_save(cr);
    outer(cr);
    cairo_clip(cr);
    for (double y = 0.06; y < h; y += 0.11)
      Line(cr, 0, y, w, y + 0.03, S::k_woodDark.WithAlpha(0.35f), 1);
    cairo_restore(cr);
  }
  // The inner field: the level's rarity colour, deep in the middle, soft at the edge.
  auto inner = [&](cairo_t* c) { FootprintPath(c, kind, 0.12, 0.1); };
  // Its dark edge is stroked first and half covered by the field, so the cells read as one.
  inner(cr);
  S::SetColor(cr, S::k_navy, 0.85f);
  cairo_set_line_width(cr, S::UserPx(cr, 2) * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  inner(cr);
  Color field = level >= 5 ? S::Tint(S::k_gold, 0.25f)
                           : Color::Lerp(S::k_navy, glow, level == 0 ? 0.35f : 0.5f);
  S::SetColor(cr, field);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  for (auto [x, y] : kind.footprint)
    S::Glow(cr, x + 0.5, h - 1 - y + 0.45, 0.62,
            S::Tint(glow, level >= 5 ? 0.8f : 0.35f).WithAlpha(level == 0 ? 0.35f : 0.6f));
  if (level >= 5) {
    // The top level sparkles: small white stars scattered over the field.
    for (auto [x, y] : kind.footprint) {
      double top = h - 1 - y;
      for (auto [dx, dy] : {std::pair{0.3, 0.3}, {0.72, 0.45}, {0.42, 0.74}})
        S::Star(cr, x + dx, top + dy, 0.06, 0.02, 4);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Ornaments: rivets from bronze on, corner jewels from gold on, sparkles when glowing.
  if (level >= 1) {
    for (auto [x, y] : kind.footprint) {
      double top = h - 1 - y;
      for (double dx : {0.075, 0.925})
        for (double dy : {0.075, 0.925}) {
          double px = x + dx, py = top + dy;
          // Only corners that are corners of the whole shape.
          int nx = dx < 0.5 ? x - 1 : x + 1, ny = dy < 0.5 ? y + 1 : y - 1;
          if (kind.Covers(nx, y) || kind.Covers(x, ny)) continue;
          if (level >= 3)
            Shape(
                cr, [&](cairo_t* c) { S::Star(c, px, py, 0.075, 0.035, 4); },
                level >= 5 ? Color::White() : S::Tint(glow, 0.3f), 1, 0.5f);
          else
            Shape(
                cr, [&](cairo_t* c) { Circle(c, px, py, 0.035); }, S::Tint(frame, 0.3f), 1, 0.5f);
        }
    }
  }
  PaintLevelBadge(cr, kind, level);
}

void PaintBoardPiece(cairo_t* cr, const PieceKind& kind, int level) {
  level = std::clamp(level, 0, k_maxLevel);
  std::string a = kind.assetName;
  double h = kind.Height();
  Color trim = Trim(level);
  if (kind.family == Family::Ship) {
    PaintShipOnBoard(cr, kind, level);
  } else if (a == "swordsman") {
    Sailor(cr, 0.46, 0.9, 1.0, S::k_buttonBlue, S::k_brick, 0, level);
    Sword(cr, 0.72, 0.72, 0.85, level);
  } else if (a == "rifleman") {
    Sailor(cr, 0.45, 1.9, 1.3, Color::Hex(0x3f7d4a), S::k_navy, 1, level);
    Rifle(cr, 0.7, 0.25, 0.78, 1.45, level);
  } else if (a == "bomber") {
    Sailor(cr, 0.42, 0.9, 1.0, S::k_brick, Color::Hex(0x3d4a66), 2, level);
    Bomb(cr, 0.7, 0.7, 0.15, true);
  } else if (a == "cannon") {
    CannonSide(cr, 0.12, 0.12, 1.8, 0.8, level, 0);
  } else if (a == "harpoon") {
    HarpoonLauncher(cr, 0.5, 1.9, 1.2, level, true, 0);
  } else if (a == "sawblade") {
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, 0.42, 0.5, 0.16, 0.4, 0.04); }, S::k_wood, 2);
    SawBlade(cr, 0.5, 0.46, 0.36, level, 0);
  } else if (a == "ammo") {
    Crate(cr, 0.14, 0.42, 0.72, 0.48, level);
    for (int i = 0; i < 3; ++i) Shell(cr, 0.3 + i * 0.2, 0.5, 0.15, 0.38);
  } else if (a == "food") {
    Crate(cr, 0.14, 0.42, 1.72, 0.48, level);
    Fruit(cr, 0.36, 0.42, 0.13, Color::Hex(0xe04a3a));
    Fruit(cr, 0.62, 0.36, 0.13, Color::Hex(0xf29a2e));
    Fish(cr, 1.2, 0.36, 0.9, -0.15);
    Fruit(cr, 1.62, 0.4, 0.12, Color::Hex(0x9bd34a));
    (void)trim;
  }
  (void)h;
  PaintLevelBadge(cr, kind, level);
}

}  // namespace art
