// The "Shop" atlas: family badges "family_{Ship|Crew|Weapon|Ammo|Food}", damage-type icons
// "{Slash|Pierce|Explosive}_icon", the info card "shop_infoitem_00", ship pictures by rarity
// "shop_{AssetName}_{RR}", and the offer parts: container, rarity glows, sold-out stamp, cost
// tag, the padlock over an unaffordable price "shop_price_locked", reroll and close buttons, the
// panel, its header, the info card's stat icons and its shape diagram's cell "shop_footprint_cell".
#include <cmath>
#include <string>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/PaintKit.h"
#include "content/art/PieceArt.h"
#include "content/art/UiPainting.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

// Gives the rarity suffix of the ship pictures: 0 becomes "00" and 4 becomes "04".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A round badge of a family colour; `symbol` draws on a 100 × 100 grid centred at (50, 50).
// A price the coins do not reach: a padlock on a dark disc, drawn over the price's coin, so the
// price says it by its icon as well as by its red.
void PaintPriceLocked(cairo_t* cr, int w, int h) {
  // The smaller side sets the radius, so the disc stays round and inside the surface if the sides
  // differ.
  const double r = std::min(w, h) * 0.46, cx = w / 2.0, cy = h / 2.0;
  Shape(
      cr, [&](cairo_t* p) { Circle(p, cx, cy, r); }, S::k_navy, 2, 0.2f, 0.2f);
  // The shackle, then the body over its feet.
  cairo_new_path(cr);
  // From pi to 2 pi is the upper half, since y points down. The path is cleared beforehand because
  // cairo_arc would otherwise draw a line from any leftover point. The feet end at 0.12 r above
  // the centre, just under the body's top edge at 0.14 r.
  cairo_arc(cr, cx, cy - r * 0.12, r * 0.32, M_PI, 2 * M_PI);
  S::SetColor(cr, S::k_steel);
  cairo_set_line_width(cr, r * 0.17);
  cairo_stroke(cr);
  Shape(
      cr,
      [&](cairo_t* p) { S::RoundedRect(p, cx - r * 0.5, cy - r * 0.14, r, r * 0.74, r * 0.14); },
      S::k_gold, 1.5f, 0.5f, 0.25f);
  Dot(cr, cx, cy + r * 0.2, r * 0.11, S::k_navy);
}

// One cell of the info card's shape diagram: a white rounded square with a navy outline, tinted
// by the card (wood for a hull, cream for a piece).
void PaintFootprintCell(cairo_t* cr, int w, int h) {
  // The inset leaves room for the outline, which would be cut off if the square reached the
  // surface's edge.
  const double o = S::Px(2);
  Shape(
      cr, [&](cairo_t* p) { S::RoundedRect(p, o, o, w - 2 * o, h - 2 * o, w * 0.18); },
      Color{1, 1, 1, 1}, 2, 0.3f, 0.15f);
}

// The symbol's 100-unit grid is fitted to a square of side 1.24 r around the centre. Its corners
// lie 0.62 * 1.414 = 0.88 r out, so anything kept on the grid stays inside the disc. The scaling
// is undone afterwards, so a symbol may use grid coordinates freely.
void Badge(cairo_t* cr, int w, int h, Color c, const std::function<void(cairo_t*)>& symbol) {
  double r = std::min(w, h) * 0.44;
  Shape(
      cr, [&](cairo_t* p) { Circle(p, w / 2.0, h / 2.0, r); }, c, 3, 0.5f, 0.3f, 2);
  cairo_arc(cr, w / 2.0, h / 2.0, r * 0.8, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_set_line_width(cr, S::Px(2));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0 - r * 0.62, h / 2.0 - r * 0.62);
  cairo_scale(cr, r * 1.24 / 100, r * 1.24 / 100);
  symbol(cr);
  cairo_restore(cr);
}

void ShipSymbol(cairo_t* cr) {
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 8, 62);
        cairo_line_to(c, 92, 62);
        cairo_curve_to(c, 84, 84, 72, 90, 50, 90);
        cairo_curve_to(c, 28, 90, 16, 84, 8, 62);
        cairo_close_path(c);
      },
      S::k_wood, 3, 0.4f);
  // The mast goes over the hull's top edge and under the sails, so this order has to stay.
  Rod(cr, 50, 60, 50, 8, S::k_woodDark, 3);
  Shape(
      cr,
      [](cairo_t* c) {
        // Both sails are closed outlines in one path, sharing a fill and an outline style. Their
        // inner edges at x = 54 and 46 leave the mast at 50 showing between them.
        cairo_move_to(c, 54, 10);
        cairo_curve_to(c, 86, 24, 86, 44, 54, 56);
        cairo_close_path(c);
        cairo_move_to(c, 46, 16);
        cairo_curve_to(c, 24, 28, 24, 44, 46, 54);
        cairo_close_path(c);
      },
      S::k_sail, 3, 0.5f);
}

void CrewSymbol(cairo_t* cr) {
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 18, 96);
        cairo_curve_to(c, 18, 66, 32, 58, 50, 58);
        cairo_curve_to(c, 68, 58, 82, 66, 82, 96);
        cairo_close_path(c);
      },
      S::k_buttonBlue, 3, 0.4f);
  Shape(
      cr, [](cairo_t* c) { Circle(c, 50, 38, 22); }, S::k_skin, 3, 0.45f);
  Shape(
      cr,
      [](cairo_t* c) {
        // The cap is a half disc of radius 23, slightly more than the head's 22 and set 2 higher,
        // so no skin shows around it. Closing the path draws the flat brim at y = 36.
        cairo_arc(c, 50, 36, 23, M_PI, 2 * M_PI);
        cairo_close_path(c);
      },
      S::k_brick, 3, 0.4f);
}

void WeaponSymbol(cairo_t* cr) {
  cairo_save(cr);
  // The barrel is laid out flat around its own origin, then tilted by half a radian, about 29
  // degrees, so the muzzle on the right points up.
  cairo_translate(cr, 50, 56);
  cairo_rotate(cr, -0.5);
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, -34, -13);
        cairo_line_to(c, 30, -10);
        cairo_line_to(c, 30, 10);
        cairo_line_to(c, -34, 13);
        cairo_curve_to(c, -46, 13, -46, -13, -34, -13);
        cairo_close_path(c);
        // The muzzle ring joins the barrel's path, so both are filled and outlined together.
        S::RoundedRect(c, 28, -15, 10, 30, 3);
      },
      Color::Hex(0x4a5468), 3, 0.55f);
  cairo_restore(cr);
  // Painted after the restore, so the wheel uses plain grid coordinates and covers the tilted
  // barrel's lower part.
  Shape(
      cr, [](cairo_t* c) { Circle(c, 38, 78, 12); }, S::k_woodDark, 3);
}

void AmmoSymbol(cairo_t* cr) {
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 32, 92);
        cairo_line_to(c, 32, 44);
        cairo_curve_to(c, 32, 20, 44, 8, 50, 8);
        cairo_curve_to(c, 56, 8, 68, 20, 68, 44);
        cairo_line_to(c, 68, 92);
        cairo_close_path(c);
      },
      S::k_brass, 3, 0.6f);
  // The line spans x = 32 to 68, the full width of the case, so it has to follow any change to the
  // outline above.
  Line(cr, 32, 78, 68, 78, S::k_goldDark, 4);
}

void FoodSymbol(cairo_t* cr) {
  Shape(
      cr, [](cairo_t* c) { Circle(c, 50, 58, 30); }, Color::Hex(0xe04a3a), 3, 0.6f);
  Shape(
      cr,
      [](cairo_t* c) {
        // The leaf starts and ends at (50, 30), near the fruit's top, and is painted over the
        // fruit. The stem comes last and covers the point where they meet.
        cairo_move_to(c, 50, 30);
        cairo_curve_to(c, 56, 14, 74, 10, 80, 14);
        cairo_curve_to(c, 74, 28, 62, 32, 50, 30);
        cairo_close_path(c);
      },
      S::k_leafGreen, 3, 0.4f);
  Rod(cr, 50, 34, 46, 20, S::k_woodDark, 3);
}

// Damage types: a slash swoosh, a piercing point, an explosive burst.
void SlashIcon(cairo_t* cr, int w, int h) {
  // Coordinates run from the top left corner and are not centred, which suits the square surface
  // this icon is given.
  double s = std::min(w, h);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, s * 0.12, s * 0.88);
        // Two curves join the same two ends by different routes, leaving a blade that is widest in
        // the middle and sharp at both tips.
        cairo_curve_to(c, s * 0.3, s * 0.42, s * 0.55, s * 0.2, s * 0.9, s * 0.1);
        cairo_curve_to(c, s * 0.6, s * 0.32, s * 0.42, s * 0.55, s * 0.12, s * 0.88);
        cairo_close_path(c);
      },
      Color::Hex(0xff7a4a), 3, 0.6f, 0.2f);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, s * 0.3, s * 0.9);
        cairo_curve_to(c, s * 0.45, s * 0.62, s * 0.62, s * 0.48, s * 0.88, s * 0.4);
        cairo_curve_to(c, s * 0.66, s * 0.56, s * 0.5, s * 0.7, s * 0.3, s * 0.9);
        cairo_close_path(c);
      },
      Color::Hex(0xffc07a), 2.5, 0.6f, 0.2f);
}

void PierceIcon(cairo_t* cr, int w, int h) {
  double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // The point is drawn straight up and turned 45 degrees clockwise, so it aims at the top right.
  // PaintSwordStat uses the same turn.
  cairo_rotate(cr, M_PI / 4);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, 0, -s * 0.46);
        cairo_line_to(c, s * 0.16, -s * 0.18);
        cairo_line_to(c, s * 0.05, -s * 0.2);
        cairo_line_to(c, s * 0.05, s * 0.3);
        cairo_line_to(c, s * 0.14, s * 0.44);
        cairo_line_to(c, -s * 0.14, s * 0.44);
        cairo_line_to(c, -s * 0.05, s * 0.3);
        cairo_line_to(c, -s * 0.05, -s * 0.2);
        cairo_line_to(c, -s * 0.16, -s * 0.18);
        cairo_close_path(c);
      },
      Color::Hex(0x5ab8ff), 3, 0.6f, 0.25f);
  cairo_restore(cr);
}

void ExplosiveIcon(cairo_t* cr, int w, int h) {
  double s = std::min(w, h);
  Shape(
      cr, [&](cairo_t* c) { S::Star(c, w / 2.0, h / 2.0, s * 0.47, s * 0.28, 9); },
      Color::Hex(0xff8a2a), 3, 0.5f, 0.3f);
  // The inner star reaches 0.28 s, the depth of the outer star's notches, so it stays inside the
  // orange. Seven points against nine keep the spikes from lining up.
  Shape(
      cr, [&](cairo_t* c) { S::Star(c, w / 2.0, h / 2.0, s * 0.28, s * 0.16, 7); }, S::k_goldLight,
      2, 0.5f);
}

// The info card: a cream card with a coloured header band and a light inner border.
void PaintInfoCard(cairo_t* cr, int w, int h) {
  double o = S::Outline(1.4), r = S::Px(28);
  // Kept as a function because the outline is needed twice, for painting the card and then for
  // clipping the header. The foot is raised by 5 to match the last value of the paint style.
  auto card = [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o - S::Px(5), r); };
  S::PaintShape(cr, card, {S::k_cream, 4, 0.3f, 0.12f, 5});
  // The band is a plain rectangle from edge to edge; the clip gives it the card's rounded top
  // corners.
  cairo_save(cr);
  card(cr);
  cairo_clip(cr);
  // Must stay below the 100 set as card.border[3] in BuildShopAtlas, or part of the band would be
  // in the stretched area.
  double band = S::Px(90);
  S::LinearGradient(cr, 0, 0, 0, band, {{0, Color::Hex(0x3a8fc0)}, {1, Color::Hex(0x2c6688)}});
  cairo_rectangle(cr, 0, 0, w, band);
  cairo_fill(cr);
  Line(cr, 0, band, w, band, S::k_navy, 3);
  cairo_restore(cr);
  double in = S::Px(12);
  // The inner line sits closer to the centre, so its corner is tighter: 28 - 12 * 0.6 = 20.8. It
  // is stroked after the clip is gone and runs over the header too.
  S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(5), r - in * 0.6);
  S::SetColor(cr, Color::White(), 0.6f);
  cairo_set_line_width(cr, S::Px(3));
  cairo_stroke(cr);
}

void PaintOfferContainer(cairo_t* cr, int w, int h) {
  double o = S::Outline(1.3), r = S::Px(22);
  auto card = [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o - S::Px(5), r); };
  S::PaintShape(cr, card, {Color::Hex(0x2f5f7e), 3.5, 0.35f, 0.3f, 5});
  // The same inner frame as the info card with smaller numbers: inset 10 and corner radius 22 - 6
  // = 16.
  double in = S::Px(10);
  S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(5), r - in * 0.6);
  S::SetColor(cr, S::k_cream, 0.5f);
  cairo_set_line_width(cr, S::Px(2.5));
  cairo_stroke(cr);
}

// White glows for the code to tint with the rarity colour: a soft rounded halo and a burst.
void PaintGlowSoft(cairo_t* cr, int w, int h) {
  // The radius comes from the width alone, so the halo fades out at the edges of a square surface.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
  // Full strength over the middle, where the offer's picture covers most of it, then a soft
  // fall to nothing at the edge.
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.82, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  // Paints the whole surface; outside the radius the gradient keeps its last stop, which is fully
  // transparent.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void PaintGlowRays(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
  cairo_save(cr);
  for (int i = 0; i < 12; ++i) {
    // Twelve wedges, 30 degrees apart and 0.22 radians (about 12.6 degrees) wide, are gathered
    // into one path and used as a clip. Painting the soft halo through it gives rays with the same
    // fall to nothing at the edge.
    double a = i * M_PI / 6;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a - 0.11, a + 0.11);
    cairo_close_path(cr);
  }
  cairo_clip(cr);
  PaintGlowSoft(cr, w, h);
  cairo_restore(cr);
}

void PaintSoldOut(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // The tilt is about 12.6 degrees anticlockwise. On the 1.8 × 1.2 surface the stamp measures
  // 1.548 × 0.432, and turned it takes up about 1.60 × 0.76, so its corners stay inside. A steeper
  // tilt or a wider stamp needs this checked again.
  cairo_rotate(cr, -0.22);
  double bw = w * 0.86, bh = h * 0.36;
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, -bw / 2, -bh / 2, bw, bh, bh * 0.2); },
      S::k_buttonRed, 3.5, 0.4f, 0.3f, 3);
  S::RoundedRect(cr, -bw / 2 + S::Px(6), -bh / 2 + S::Px(6), bw - S::Px(12), bh - S::Px(12),
                 bh * 0.14);
  S::SetColor(cr, Color::White(), 0.7f);
  cairo_set_line_width(cr, S::Px(2.5));
  cairo_stroke(cr);
  S::PaintText(cr, "SOLD OUT", bh * 0.5, 0, 0, Color::White(), 3);
  cairo_restore(cr);
}

void PaintCostTag(cairo_t* cr, int w, int h) {
  double o = S::Outline(1.2);
  // A corner radius of half the inner height turns the rectangle into a pill.
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2); },
      S::Tint(S::k_navy, 0.15f), 3, 0.25f, 0.2f);
  cairo_save(cr);
  cairo_translate(cr, S::Px(2), S::Px(2));
  // The coin is a square nearly as tall as the tag, placed at its left end. That is why
  // BuildShopAtlas sets the left border to the tag's full height: the coin stays round when the
  // tag is stretched.
  PaintCoinIcon(cr, h - int(S::Px(4)), h - int(S::Px(4)));
  cairo_restore(cr);
}

void PaintRoundButton(cairo_t* cr, int w, int h, Color c, bool pressed,
                      const std::function<void(cairo_t*, double cx, double cy, double r)>& symbol) {
  double o = S::Outline(1.3), r = std::min(w, h) / 2.0 - o, lip = r * 0.16;
  // The face normally sits half a lip above the middle, and pressing lowers it by 0.7 lip to 0.2
  // below. The base underneath does not move, so its visible rim shrinks from about a full lip to
  // 0.3 of one.
  double cx = w / 2.0, cy = h / 2.0 - lip / 2 + (pressed ? lip * 0.7 : 0);
  Circle(cr, w / 2.0, h / 2.0 + lip / 2 - o * 0.2, r - lip / 2);
  S::SetColor(cr, S::Tint(c, -0.4f));
  // The path is kept, so the same circle can be outlined next.
  cairo_fill_preserve(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::Px(3.5));
  cairo_stroke(cr);
  Shape(
      cr, [&](cairo_t* p) { Circle(p, cx, cy, r - lip / 2); }, c, 3.5, pressed ? 0.25f : 0.55f,
      0.2f);
  // The symbol gets the face's centre, not the surface's, so it moves down with the face when
  // pressed.
  symbol(cr, cx, cy, r * 0.55);
}

void RerollSymbol(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 2; ++i) {
    // Two arcs on opposite sides, each 0.35 radians short of the half circle at both ends. The
    // gaps of 0.7 radians, about 40 degrees, leave room for the arrowheads.
    double a0 = i * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
    // Without this, the arc would be joined by a line to whatever point the path last held.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.78, a0, a1);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, r * 0.42);
    // The dark stroke is 0.42 r wide and the white one over it 0.24 r, which leaves a rim of 0.09
    // r on both sides.
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.78, a0, a1);
    S::SetColor(cr, Color::White());
    cairo_set_line_width(cr, r * 0.24);
    cairo_stroke(cr);
    double hx = cx + r * 0.78 * std::cos(a1), hy = cy + r * 0.78 * std::sin(a1);
    // t points along the circle in the arc's direction of travel and n points outward. The head's
    // base straddles the arc's end by 0.34 r along n, and its tip lies 0.42 r ahead along t, short
    // of the next arc's start.
    double tx = -std::sin(a1), ty = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
    auto head = [&](cairo_t* c) {
      cairo_move_to(c, hx + tx * r * 0.42, hy + ty * r * 0.42);
      cairo_line_to(c, hx + nx * r * 0.34, hy + ny * r * 0.34);
      cairo_line_to(c, hx - nx * r * 0.34, hy - ny * r * 0.34);
      cairo_close_path(c);
    };
    Shape(cr, head, Color::White(), 2, 0.2f, 0.1f);
  }
}

void CloseSymbol(cairo_t* cr, double cx, double cy, double r) {
  // Both dark bars are drawn before any white one. If each bar were finished in turn, the second
  // one's dark edge would cut through the first one's white.
  for (double a : {M_PI / 4, -M_PI / 4}) {
    double dx = std::cos(a) * r * 0.75, dy = std::sin(a) * r * 0.75;
    cairo_move_to(cr, cx - dx, cy - dy);
    cairo_line_to(cr, cx + dx, cy + dy);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, r * 0.5);
    // The cap stays set in the context, so the white bars in the second loop have round ends as
    // well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  for (double a : {M_PI / 4, -M_PI / 4}) {
    double dx = std::cos(a) * r * 0.75, dy = std::sin(a) * r * 0.75;
    cairo_move_to(cr, cx - dx, cy - dy);
    cairo_line_to(cr, cx + dx, cy + dy);
    S::SetColor(cr, Color::White());
    cairo_set_line_width(cr, r * 0.28);
    cairo_stroke(cr);
  }
}

void PaintShopHeader(cairo_t* cr, int w, int h) {
  // A ribbon banner with "SHOP".
  double o = S::Outline(1.3);
  auto tails = [&](cairo_t* c) {
    for (int side : {-1, 1}) {
      // The tails reach in to 0.16 and 0.84 of the width, while the front ribbon spans 0.12 to
      // 0.88, so their inner ends are hidden once the ribbon is painted over them.
      double x = side < 0 ? o : w - o, inner = side < 0 ? w * 0.16 : w * 0.84;
      cairo_move_to(c, x, h * 0.3);
      cairo_line_to(c, inner, h * 0.3);
      cairo_line_to(c, inner, h * 0.86);
      cairo_line_to(c, x, h * 0.86);
      // Subtracting side moves the notch toward the middle at both ends: to the right of the left
      // edge and to the left of the right one.
      cairo_line_to(c, x - side * w * 0.05, h * 0.58);
      cairo_close_path(c);
    }
  };
  Shape(cr, tails, S::Tint(S::k_buttonRed, -0.25f), 3.5, 0.3f, 0.3f);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, w * 0.12, o, w * 0.76, h * 0.76, h * 0.12); },
      S::k_buttonRed, 3.5, 0.5f, 0.3f, 3);
  S::PaintText(cr, "SHOP", h * 0.46, w / 2.0, h * 0.4, S::k_cream, 3.5);
}

void PaintHeart(cairo_t* cr, int w, int h) {
  double s = std::min(w, h);
  Shape(
      cr,
      [&](cairo_t* c) {
        double cx = w / 2.0, cy = h / 2.0;
        // Starts at the bottom tip, goes up the left half to the dip at the top and returns down
        // the right. The control points are mirrored in x, which keeps the halves equal.
        cairo_move_to(c, cx, cy + s * 0.38);
        cairo_curve_to(c, cx - s * 0.5, cy + s * 0.02, cx - s * 0.42, cy - s * 0.42, cx,
                       cy - s * 0.2);
        cairo_curve_to(c, cx + s * 0.42, cy - s * 0.42, cx + s * 0.5, cy + s * 0.02, cx,
                       cy + s * 0.38);
        cairo_close_path(c);
      },
      Color::Hex(0xff5a6a), 3, 0.6f, 0.3f);
}

void PaintSwordStat(cairo_t* cr, int w, int h) {
  double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, M_PI / 4);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, -s * 0.06, s * 0.16);
        cairo_line_to(c, -s * 0.06, -s * 0.32);
        cairo_line_to(c, 0, -s * 0.44);
        cairo_line_to(c, s * 0.06, -s * 0.32);
        cairo_line_to(c, s * 0.06, s * 0.16);
        cairo_close_path(c);
      },
      S::k_silver, 3, 0.6f);
  // The guard spans 0.14 s to 0.22 s and covers the blade's foot at 0.16 s; the grip then starts
  // at 0.2 s, over the guard's lower edge.
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, -s * 0.2, s * 0.14, s * 0.4, s * 0.08, s * 0.04); },
      S::k_gold, 2.5);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, -s * 0.05, s * 0.2, s * 0.1, s * 0.22, s * 0.04); },
      S::k_woodDark, 2.5);
  cairo_restore(cr);
}

void PaintSpeedStat(cairo_t* cr, int w, int h) {
  double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0;
  Shape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, s * 0.4); }, S::k_cream, 3, 0.4f);
  Line(cr, cx, cy, cx, cy - s * 0.26, S::k_navy, 3.5);
  Line(cr, cx, cy, cx + s * 0.18, cy + s * 0.06, S::k_navy, 3.5);
  // Painted last to cover the point where the two hands meet.
  Dot(cr, cx, cy, s * 0.05, S::k_buttonRed);
}

}  // namespace

// Registers the shop's sprites with their sizes in world units and the functions that paint them.
// Some entries are adjusted through the reference AddUnits returns, which sets page grouping or
// the borders that stay unstretched.
void BuildShopAtlas(SpriteTable& table) {
  // The family badges and the damage and stat icons, on pages of their own: the battle's damage
  // numbers, the collection and the info cards show them without the shop's offers.
  constexpr int k_badgePages = 1;
  struct FamilyBadge {
    const char* name;
    Color color;
    void (*symbol)(cairo_t*);
  };
  for (const FamilyBadge& f : {FamilyBadge{"Ship", S::k_buttonBlue, ShipSymbol},
                               {"Crew", S::k_buttonGreen, CrewSymbol},
                               {"Weapon", S::k_buttonRed, WeaponSymbol},
                               {"Ammo", S::k_buttonYellow, AmmoSymbol},
                               {"Food", Color::Hex(0xf08a3a), FoodSymbol}}) {
    // The paint function may run after the loop, when the temporary list behind f is gone, so it
    // captures copies of the colour and the function pointer.
    Color c = f.color;
    auto symbol = f.symbol;
    table
        .AddUnits(std::string("family_") + f.name, 0.62f, 0.62f,
                  [c, symbol](cairo_t* cr, int w, int h) { Badge(cr, w, h, c, symbol); })
        .pageGroup = k_badgePages;
  }
  table.AddUnits("Slash_icon", 0.5f, 0.5f, SlashIcon).pageGroup = k_badgePages;
  table.AddUnits("Pierce_icon", 0.5f, 0.5f, PierceIcon).pageGroup = k_badgePages;
  table.AddUnits("Explosive_icon", 0.5f, 0.5f, ExplosiveIcon).pageGroup = k_badgePages;

  // The info card is laid out 549 wide on the 1080 × 1920 interface; at 14 world units to the
  // screen height that is 4 × 4.67 units. Nine-sliced, it stretches to every card height.
  auto& card = table.AddUnits("shop_infoitem_00", 4.0f, 4.67f, PaintInfoCard);
  // Sets all four borders first, so the larger header value has to be assigned after this loop.
  // The inner frame's corner ends at 12 + 20.8 = 32.8, inside the 48.
  for (float& b : card.border) b = float(S::Px(48));
  card.border[3] = float(S::Px(100));  // keeps the header band whole

  // A ship's info picture, one per kind and rarity, each on a page of its own: a shop offers
  // at most one ship a roll, and only its picture is painted (when it is offered, see ShopPanel),
  // not the other thirty-odd a run may never show.
  for (const PieceKind& kind : PieceKinds()) {
    // Sail belongs to the Ship family but has an empty asset name; without the second test it
    // would get pictures named "shop__00" and so on.
    if (kind.family != Family::Ship || std::string(kind.assetName).empty()) continue;
    engine::Vec2 size = CombatShipSize(kind);
    // Fits the ship's longer side to 2.3 of the picture's 2.6 units and keeps its proportions. A
    // ship of 4 × 2 gets a scale of 0.575 and is drawn 2.3 × 1.15.
    float scale = 2.3f / std::max(size.x, size.y);
    for (int rarity = 0; rarity < 5; ++rarity) {
      // The entry lives in the static list from PieceKinds, so the pointer is still good when the
      // picture is painted later.
      const PieceKind* k = &kind;
      table
          .AddUnits(
              std::string("shop_") + kind.assetName + "_" + Two(rarity), 2.6f, 2.6f,
              [k, rarity, size, scale](cairo_t* cr, int w, int h) {
                S::Glow(cr, w / 2.0, h / 2.0, w * 0.5, S::RarityColor(rarity).WithAlpha(0.55f));
                // Converts the scaled ship to pixels: with w = 260, a side of 2.3 units becomes
                // 230, and centring leaves 15 on either side. The rarity is passed on as the
                // ship's level, and layer 0 alone is drawn.
                double sw = size.x * scale / 2.6 * w, sh = size.y * scale / 2.6 * h;
                cairo_save(cr);
                cairo_translate(cr, (w - sw) / 2, (h - sh) / 2);
                PaintCombatShip(cr, int(sw), int(sh), *k, rarity, 0);
                cairo_restore(cr);
                // The rarity's number, as on the board's pieces (rarity 0 shows "1").
                S::NumberBadge(cr, w * 0.15, h * 0.83, w * 0.11, rarity + 1, S::FrameColor(rarity));
              })
          .ownPage = true;
    }
  }

  auto& container = table.AddUnits("shop_item_container", 1.9f, 2.5f, PaintOfferContainer);
  // The inner frame's corner ends at 10 + 16 = 26, so a border of 34 keeps it out of the stretched
  // middle.
  for (float& b : container.border) b = float(S::Px(34));
  table.AddUnits("shop_rarity_glow_00", 1.8f, 1.8f, PaintGlowSoft);
  table.AddUnits("shop_rarity_glow_01", 2.2f, 2.2f, PaintGlowRays);
  table.AddUnits("shop_sold_out", 1.8f, 1.2f, PaintSoldOut);
  auto& tag = table.AddUnits("shop_cost_tag", 1.4f, 0.5f, PaintCostTag);
  table.AddUnits("shop_price_locked", 0.45f, 0.45f, PaintPriceLocked);
  table.AddUnits("shop_footprint_cell", 0.4f, 0.4f, PaintFootprintCell);
  tag.border[0] = float(tag.height);
  // The top and bottom borders take 0.9 of the height between them, leaving a thin strip in the
  // middle to stretch.
  tag.border[2] = tag.border[1] = tag.border[3] = float(tag.height) * 0.45f;
  // Each button is registered twice, plain and with "_pressed", at the same size, so swapping the
  // pictures does not shift the button.
  for (bool pressed : {false, true}) {
    std::string suffix = pressed ? "_pressed" : "";
    table.AddUnits("shop_reroll" + suffix, 0.95f, 0.95f, [pressed](cairo_t* cr, int w, int h) {
      PaintRoundButton(cr, w, h, S::k_buttonGreen, pressed, RerollSymbol);
    });
    table.AddUnits("shop_close" + suffix, 0.75f, 0.75f, [pressed](cairo_t* cr, int w, int h) {
      PaintRoundButton(cr, w, h, S::k_buttonRed, pressed, CloseSymbol);
    });
  }
  auto& panel = table.AddUnits("shop_panel", 4.0f, 4.0f, [](cairo_t* cr, int w, int h) {
    double o = S::Outline(1.4), r = S::Px(30);
    auto body = [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o - S::Px(5), r); };
    S::PaintShape(cr, body, {Color::Hex(0x1f4a66), 4, 0.3f, 0.3f, 5});
    double in = S::Px(12);
    S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(5), r - in * 0.6);
    S::SetColor(cr, S::k_cream, 0.5f);
    cairo_set_line_width(cr, S::Px(3));
    cairo_stroke(cr);
  });
  // The same rule as for the card: the inset of 12 plus the inner corner of 22.8 makes 34.8, which
  // has to stay under this border.
  for (float& b : panel.border) b = float(S::Px(44));
  table.AddUnits("shop_header", 3.4f, 0.95f, PaintShopHeader);
  table.AddUnits("shop_stat_hp", 0.45f, 0.45f, PaintHeart).pageGroup = k_badgePages;
  table.AddUnits("shop_stat_atk", 0.45f, 0.45f, PaintSwordStat).pageGroup = k_badgePages;
  table.AddUnits("shop_stat_speed", 0.45f, 0.45f, PaintSpeedStat).pageGroup = k_badgePages;
}

}  // namespace art
