// The "Menu" atlas: the menu scene's parts.
//
// Bottom tabs "tab_bar_00" (up) and "tab_bar_01" (pressed), nine-slice; the level path's nodes
// "level_completed", "level_current", "level_locked" (a number is written over them),
// "level_boss_00" to "_02" (the kraken, the skeleton captain and the zombie captain, cycling
// with the boss stages) and the bouncing markers "arrow_stage" and "arrow_boss", pointing down
// at the current node; the upgrade tree's slot backgrounds "popup_{Small|Medium|Large}" and
// "_green" once bought (nine-slice), its tube "metatube_00" (empty) and "_01" (filled), the slot
// icons "meta_{UpgradeType}" and "ability_{PieceType}" for the ship kinds, "ability_cannon_ship";
// and the scene's dressing: "checkmark", "lock", "chest_closed", "chest_open", "reward_glow",
// "prop_shark", "prop_rock", "prop_clouds"; the tab icons "tab_icon_map" (a sea chart with a
// dotted route to an X) and "tab_icon_upgrade" (an anvil with a raised hammer).
//
// Interface sizes follow the 1080 × 1920 canvas: 1920 canvas units are the 14 world units of the
// screen's height, so a 119 × 80 node is 0.87 × 0.58 units.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/EnemyArt.h"
#include "content/art/PaintKit.h"
#include "content/art/PieceArt.h"
#include "content/art/UiPainting.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

// Turns interface sizes into the world units AddUnits takes, so a 360 × 300 tab becomes 2.625 ×
// 2.1875 units. The painters work in pixels: the w and h they receive are the sprite's pixel size,
// not these units.
float Canvas(float units) { return units * ArtStyle::k_viewHeight / 1920.0f; }

// Gives all four nine-slice borders the same pixel width, capped at 45% of the shorter side so
// that opposite borders cannot meet and a tenth of that side is left to stretch. A 100 × 60 sprite
// asked for 40 gets 27. It reads the entry's width and height, so call it on what AddUnits
// returned.
void SetBorders(engine::SpriteSpec& e, float px) {
  for (float& b : e.border) b = std::min(px, std::min(e.width, e.height) * 0.45f);
}

// A rounded panel with a light inner border: the house panel in a colour.
void Panel(cairo_t* cr, int w, int h, Color c, double radius540 = 26) {
  // The outline is centred on the path, so the shape is inset by o to keep the stroke inside the
  // sprite.
  double o = S::Outline(1.3), r = S::Px(radius540);
  S::PaintShape(cr,
                [&](cairo_t* p) { S::RoundedRect(p, o, o, w - 2 * o, h - 2 * o - S::Px(4), r); },
                {c, 3.5, 0.35f, 0.3f, 4});
  double in = S::Px(9);
  // The inner corner radius shrinks with the inset so the two borders curve roughly together; the
  // floor of 1 keeps it positive when a small radius is asked for.
  S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(4), std::max(1.0, r - in * 0.6));
  S::SetColor(cr, S::k_cream, 0.55f);
  cairo_set_line_width(cr, S::Px(2.5));
  cairo_stroke(cr);
}

void Tab(cairo_t* cr, int w, int h, bool pressed) {
  // A tab rising from the bottom bar: rounded top corners only, a bright top when pressed.
  Color c = pressed ? Color::Hex(0x3fa9e8) : Color::Hex(0x24577a);
  double o = S::Outline(1.3), r = S::Px(30);
  // The sides run on to h + r, below the sprite, so the closing edge and its outline fall outside
  // the picture and the tab seems to grow out of the bar. The new sub-path stops cairo from
  // joining an earlier point to the first arc.
  auto body = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_arc(p, w - o - r, o + r, r, -M_PI / 2, 0);
    cairo_line_to(p, w - o, h + r);
    cairo_line_to(p, o, h + r);
    cairo_arc(p, o + r, o + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(p);
  };
  S::PaintShape(cr, body, {c, 3.5, pressed ? 0.6f : 0.3f, 0.35f, 0});
  double in = S::Px(9);
  // This border is left open: it climbs from the bottom left, rounds both top corners and ends at
  // the bottom right, so no line is drawn along the foot.
  cairo_move_to(cr, in, h);
  cairo_line_to(cr, in, in + r * 0.6);
  cairo_arc(cr, in + r * 0.6, in + r * 0.6, r * 0.6, M_PI, 3 * M_PI / 2);
  cairo_line_to(cr, w - in - r * 0.6, in);
  cairo_arc(cr, w - in - r * 0.6, in + r * 0.6, r * 0.6, -M_PI / 2, 0);
  cairo_line_to(cr, w - in, h);
  S::SetColor(cr, S::k_cream, pressed ? 0.7f : 0.35f);
  cairo_set_line_width(cr, S::Px(2.5));
  cairo_stroke(cr);
}

// A stage node: a round island stone seen at a slant, wider than tall.
void Node(cairo_t* cr, int w, int h, Color top, bool glow) {
  double cx = w / 2.0, rx = w * 0.44, ry = h * 0.36;
  // The glow is painted before the stone so that it shows only around it. Scaling y by h / w about
  // the node's centre squashes a circle of radius w / 2 into an ellipse that just fits the sprite;
  // at 119 × 80 the factor is about 0.67.
  if (glow) {
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.5);
    cairo_scale(cr, 1, double(h) / w);
    S::Glow(cr, 0, 0, w * 0.5, S::k_goldLight.WithAlpha(0.8f));
    cairo_restore(cr);
  }
  // Adds a unit circle scaled to an ellipse. The scale is undone before anything is stroked,
  // because cairo keeps the path's shape but would also squash the pen, making the outline thicker
  // on some sides than others.
  auto ellipse = [&](cairo_t* p, double y, double sx, double sy) {
    cairo_save(p);
    cairo_translate(p, cx, y);
    cairo_scale(p, sx, sy);
    cairo_new_sub_path(p);
    cairo_arc(p, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(p);
  };
  // The dark ellipse goes first and the bright one covers it 0.12 h higher, so the strip left
  // showing below reads as the stone's side. In an 80-high node that strip is 9.6 deep. Together
  // they span 0.10 h to 0.94 h, before outlines.
  Shape(
      cr, [&](cairo_t* p) { ellipse(p, h * 0.58, rx, ry); }, S::Tint(top, -0.45f), 3, 0.1f, 0.2f);
  Shape(
      cr, [&](cairo_t* p) { ellipse(p, h * 0.46, rx, ry); }, top, 3, 0.5f, 0.25f);
}

// Draws a padlock around (cx, cy), s being its nominal size. The shackle is stroked twice, navy at
// 8 and then steel at 3.5, which leaves a navy rim of 2.25 on each side; the arc is laid again
// because cairo_stroke clears the path. From π to 2π is the upper half, as y points down.
void LockIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_arc(cr, cx, cy - s * 0.15, s * 0.28, M_PI, 2 * M_PI);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 8));
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy - s * 0.15, s * 0.28, M_PI, 2 * M_PI);
  S::SetColor(cr, S::k_steel);
  cairo_set_line_width(cr, S::UserPx(cr, 3.5));
  cairo_stroke(cr);
  // The box comes after the shackle, and its top edge lies on the level where the shackle's ends
  // stop, so its outline covers the cut ends.
  Shape(
      cr,
      [&](cairo_t* p) {
        S::RoundedRect(p, cx - s * 0.42, cy - s * 0.15, s * 0.84, s * 0.62, s * 0.1);
      },
      S::k_gold, 3, 0.5f, 0.3f);
  Dot(cr, cx, cy + s * 0.1, s * 0.08, S::k_navy);
  Line(cr, cx, cy + s * 0.12, cx, cy + s * 0.3, S::k_navy, 3);
}

// The tick is a lambda because it is needed twice: each cairo_stroke uses up the path.
void CheckIcon(cairo_t* cr, double cx, double cy, double s) {
  auto tick = [&](cairo_t* p) {
    cairo_move_to(p, cx - s * 0.36, cy);
    cairo_line_to(p, cx - s * 0.1, cy + s * 0.26);
    cairo_line_to(p, cx + s * 0.4, cy - s * 0.3);
  };
  tick(cr);
  S::SetColor(cr, S::k_navy);
  // The first stroke is wider than the green one by UserPx(4), half of which shows on each side as
  // the outline. The round cap and join set here also serve the second stroke, and stay set on cr
  // after the return.
  cairo_set_line_width(cr, S::UserPx(cr, 4) + s * 0.22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  tick(cr);
  S::SetColor(cr, S::k_buttonGreen);
  cairo_set_line_width(cr, s * 0.22);
  cairo_stroke(cr);
}

// A chunky arrow pointing down, its tip at the bottom middle.
void DownArrow(cairo_t* cr, int w, int h, Color c, bool skull) {
  auto arrow = [&](cairo_t* p) {
    double o = S::Outline(1.4);
    cairo_move_to(p, w * 0.3, o);
    cairo_line_to(p, w * 0.7, o);
    cairo_line_to(p, w * 0.7, h * 0.45);
    cairo_line_to(p, w - o, h * 0.45);
    cairo_line_to(p, w * 0.5, h - o);
    cairo_line_to(p, o, h * 0.45);
    cairo_line_to(p, w * 0.3, h * 0.45);
    cairo_close_path(p);
  };
  S::PaintShape(cr, arrow, {c, 3.5, 0.55f, 0.3f, 0});
  if (skull) {
    // The skull is 0.28 w across, inside the shaft's 0.4 w: at w = 120 that is 33.6 in 48. The jaw
    // starts 0.6 r below the skull's centre and so overlaps it by 0.4 r, which makes the two read
    // as one shape.
    double cx = w * 0.5, cy = h * 0.42, r = w * 0.14;
    Dot(cr, cx, cy, r, S::k_bone);
    Dot(cr, cx - r * 0.4, cy, r * 0.28, S::k_navy);
    Dot(cr, cx + r * 0.4, cy, r * 0.28, S::k_navy);
    Shape(
        cr,
        [&](cairo_t* p) { S::RoundedRect(p, cx - r * 0.5, cy + r * 0.6, r, r * 0.5, r * 0.15); },
        S::k_bone, 1.5, 0.2f);
  }
}

// The tube between slots, vertical: a glass pipe with its fill.
void Tube(cairo_t* cr, int w, int h, bool filled) {
  double o = S::Outline(1.2);
  S::PaintShape(cr, [&](cairo_t* p) { S::RoundedRect(p, o, o, w - 2 * o, h - 2 * o, w * 0.3); },
                {Color::Hex(0x9fb3c3), 3, 0.4f, 0.3f, 0});
  // The channel takes the middle 0.44 w of the pipe and its radius is half of that, so its ends
  // are full half circles. For a pipe 44 wide the inset is 12.32, the channel 19.36 and the radius
  // 9.68.
  double in = w * 0.28;
  S::RoundedRect(cr, in, o + in * 0.6, w - 2 * in, h - 2 * o - in * 1.2, (w - 2 * in) / 2);
  // The fill's gradient runs across the pipe with its light peak at 40%, which makes it look
  // round. It does not change along the length, so stretching the middle slice leaves the shading
  // intact.
  if (filled)
    S::LinearGradient(cr, in, 0, w - in, 0,
                      {{0, S::Tint(S::k_buttonGreen, -0.2f)},
                       {0.4, S::Tint(S::k_buttonGreen, 0.35f)},
                       {1, S::Tint(S::k_buttonGreen, -0.25f)}});
  else
    S::SetColor(cr, Color::Hex(0x36485a));
  cairo_fill(cr);
}

// --- Slot icons -----------------------------------------------------------------------------

void IconBack(cairo_t* cr, int w, int h, Color c) {
  // The disc reaches 0.46 of the shorter side, leaving a thin margin for the outline. The white
  // glow sits above the centre as a highlight. Call this before drawing the glyph, since it would
  // cover one drawn earlier.
  double r = std::min(w, h) * 0.46;
  Shape(
      cr, [&](cairo_t* p) { Circle(p, w / 2.0, h / 2.0, r); }, c, 3, 0.45f, 0.3f);
  S::Glow(cr, w / 2.0, h * 0.42, r * 0.85, Color{1, 1, 1, 0.35f});
}

void Sword(cairo_t* cr, double cx, double cy, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  Shape(
      cr,
      [s](cairo_t* p) {
        cairo_move_to(p, -s * 0.08, s * 0.2);
        cairo_line_to(p, -s * 0.08, -s * 0.5);
        cairo_line_to(p, 0, -s * 0.64);
        cairo_line_to(p, s * 0.08, -s * 0.5);
        cairo_line_to(p, s * 0.08, s * 0.2);
        cairo_close_path(p);
      },
      S::k_silver, 3, 0.6f);
  Shape(
      cr, [s](cairo_t* p) { S::RoundedRect(p, -s * 0.24, s * 0.18, s * 0.48, s * 0.09, s * 0.04); },
      S::k_gold, 2.5);
  Rod(cr, 0, s * 0.3, 0, s * 0.46, S::k_woodDark, 6);
  cairo_restore(cr);
}

// Two mirrored curves run from the bottom point to the notch and back. The control points only
// pull on them: the lobes reach about 0.28 s above the centre and 0.41 s to each side, not the
// 0.48 s and 0.6 s written in the calls.
void Heart(cairo_t* cr, double cx, double cy, double s) {
  Shape(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, cx, cy + s * 0.42);
        cairo_curve_to(p, cx - s * 0.6, cy, cx - s * 0.5, cy - s * 0.48, cx, cy - s * 0.2);
        cairo_curve_to(p, cx + s * 0.5, cy - s * 0.48, cx + s * 0.6, cy, cx, cy + s * 0.42);
        cairo_close_path(p);
      },
      S::k_buttonRed, 3, 0.5f, 0.3f);
}

// The stem goes first so the leaves cover its upper end. The leaves sit on the diagonals, 0.2 s
// out with radius 0.19 s; neighbours are about 0.28 s apart, less than two radii, so they overlap
// into one clover.
void Clover(cairo_t* cr, double cx, double cy, double s) {
  Rod(cr, cx, cy, cx + s * 0.15, cy + s * 0.45, S::Tint(S::k_leafGreen, -0.2f), 5);
  Shape(
      cr,
      [&](cairo_t* p) {
        for (int i = 0; i < 4; ++i) {
          double a = i * M_PI / 2 + M_PI / 4;
          Circle(p, cx + std::cos(a) * s * 0.2, cy + std::sin(a) * s * 0.2, s * 0.19);
        }
      },
      S::k_leafGreen, 3, 0.5f, 0.3f);
}

void UpArrow(cairo_t* cr, double cx, double cy, double s) {
  S::PaintShape(cr,
                [&](cairo_t* p) {
                  cairo_move_to(p, cx, cy - s * 0.5);
                  cairo_line_to(p, cx + s * 0.4, cy);
                  cairo_line_to(p, cx + s * 0.16, cy);
                  cairo_line_to(p, cx + s * 0.16, cy + s * 0.45);
                  cairo_line_to(p, cx - s * 0.16, cy + s * 0.45);
                  cairo_line_to(p, cx - s * 0.16, cy);
                  cairo_line_to(p, cx - s * 0.4, cy);
                  cairo_close_path(p);
                },
                {S::k_buttonGreen, 3, 0.55f, 0.3f, 0});
}

// The eight spokes run from 0.1 s to 0.5 s, past the rim at 0.34 s, and the parts outside it
// become the handles. The rim and then the hub are painted over them; the hub's radius of 0.11 s
// hides their inner ends.
void Wheel(cairo_t* cr, double cx, double cy, double s) {
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    Rod(cr, cx + std::cos(a) * s * 0.1, cy + std::sin(a) * s * 0.1, cx + std::cos(a) * s * 0.5,
        cy + std::sin(a) * s * 0.5, S::k_woodLight, 6);
  }
  // Drops any path left over from the spokes, which would otherwise be stroked together with the
  // rim.
  cairo_new_path(cr);
  Circle(cr, cx, cy, s * 0.34);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 10));
  cairo_stroke(cr);
  Circle(cr, cx, cy, s * 0.34);
  S::SetColor(cr, S::k_wood);
  cairo_set_line_width(cr, S::UserPx(cr, 5.5));
  cairo_stroke(cr);
  Shape(
      cr, [&](cairo_t* p) { Circle(p, cx, cy, s * 0.11); }, S::k_gold, 2.5, 0.5f);
}

// Paints from back to front: glow, lid, coins, box, straps and lock plate. The order matters,
// because the box hides the lower part of the coins and the lid's bottom edge. The box fills 0.5 h
// to 0.92 h in both states; only the lid, coins and glow depend on `open`.
void Chest(cairo_t* cr, int w, int h, bool open) {
  double cx = w / 2.0, bw = w * 0.78, bh = h * 0.42, by = h * 0.5;
  if (open) S::Glow(cr, cx, by - h * 0.05, w * 0.45, S::k_goldLight.WithAlpha(0.9f));
  // Lid: closed, a rounded top over the box; open, tipped back behind it.
  auto lid = [&](cairo_t* p) {
    if (open) {
      cairo_move_to(p, cx - bw / 2, by - h * 0.02);
      cairo_line_to(p, cx - bw * 0.42, by - h * 0.38);
      cairo_curve_to(p, cx - bw * 0.2, by - h * 0.46, cx + bw * 0.2, by - h * 0.46, cx + bw * 0.42,
                     by - h * 0.38);
      cairo_line_to(p, cx + bw / 2, by - h * 0.02);
      cairo_close_path(p);
    } else {
      // The control points are 0.3 h above the box, but a curve of this form rises only three
      // quarters of that, so the closed lid peaks 0.225 h above it.
      cairo_move_to(p, cx - bw / 2, by);
      cairo_curve_to(p, cx - bw / 2, by - h * 0.3, cx + bw / 2, by - h * 0.3, cx + bw / 2, by);
      cairo_close_path(p);
    }
  };
  Shape(cr, lid, open ? S::k_woodDark : S::k_wood, 3.5, 0.45f, 0.3f);
  // Five coins, 0.15 bw apart and centred on the chest, with the second and fourth raised by 0.04
  // h to look heaped. In a 420 × 400 chest the radius is 25.2 and the low coins are centred 8
  // above the rim, so about a third of each is hidden by the box.
  if (open) {
    for (int i = 0; i < 5; ++i)
      Shape(
          cr,
          [&](cairo_t* p) {
            Circle(p, cx - bw * 0.3 + i * bw * 0.15, by - h * 0.02 - (i % 2) * h * 0.04, w * 0.06);
          },
          S::k_gold, 2, 0.6f);
  }
  Shape(
      cr, [&](cairo_t* p) { S::RoundedRect(p, cx - bw / 2, by, bw, bh, w * 0.04); }, S::k_wood, 3.5,
      0.4f, 0.3f);
  for (double f : {0.18, 0.82})
    Shape(
        cr,
        [&](cairo_t* p) {
          S::RoundedRect(p, cx - bw / 2 + bw * f - w * 0.04, by, w * 0.08, bh, w * 0.02);
        },
        S::k_gold, 2.5, 0.5f);
  // The plate starts 0.04 h above the box so that it bridges the seam with a closed lid. It is
  // 0.16 h tall, which puts its middle at by + 0.04 h, where the keyhole goes.
  Shape(
      cr,
      [&](cairo_t* p) {
        S::RoundedRect(p, cx - w * 0.07, by - h * 0.04, w * 0.14, h * 0.16, w * 0.03);
      },
      S::k_gold, 2.5, 0.6f);
  Dot(cr, cx, by + h * 0.04, w * 0.02, S::k_navy);
}

void Shark(cairo_t* cr, int w, int h) {
  // A fin and back cutting the water, heading right (the menu mirrors it to turn).
  double wl = h * 0.72;
  // The back is closed by a straight edge along the waterline wl, so nothing of the body shows
  // below the water.
  Shape(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, w * 0.08, wl);
        cairo_curve_to(p, w * 0.3, wl - h * 0.16, w * 0.7, wl - h * 0.18, w * 0.94, wl);
        cairo_close_path(p);
      },
      Color::Hex(0x6f8799), 3, 0.4f, 0.3f);
  Shape(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, w * 0.36, wl - h * 0.1);
        cairo_curve_to(p, w * 0.42, wl - h * 0.5, w * 0.52, wl - h * 0.66, w * 0.6, wl - h * 0.68);
        cairo_curve_to(p, w * 0.56, wl - h * 0.46, w * 0.6, wl - h * 0.24, w * 0.68, wl - h * 0.12);
        cairo_close_path(p);
      },
      Color::Hex(0x5b7386), 3, 0.45f, 0.3f);
  // Four foam dots at 0.1, 0.37, 0.64 and 0.91 of the width. Their centres are one radius below
  // the waterline, so their tops just touch it.
  for (int i = 0; i < 4; ++i)
    Dot(cr, w * (0.1 + i * 0.27), wl + h * 0.06, h * 0.06, Color{1, 1, 1, 0.8f});
}

void Rock(cairo_t* cr, int w, int h) {
  Shape(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, w * 0.06, h * 0.8);
        cairo_line_to(p, w * 0.2, h * 0.36);
        cairo_line_to(p, w * 0.42, h * 0.14);
        cairo_line_to(p, w * 0.6, h * 0.3);
        cairo_line_to(p, w * 0.78, h * 0.24);
        cairo_line_to(p, w * 0.94, h * 0.8);
        cairo_close_path(p);
      },
      Color::Hex(0x7c8a8e), 3, 0.45f, 0.35f);
  Shape(
      cr, [&](cairo_t* p) { S::RoundedRect(p, w * 0.32, h * 0.2, w * 0.2, h * 0.1, h * 0.05); },
      S::k_leafGreen, 2, 0.4f);
  // The foam is a flat ellipse from 0.74 h to 0.90 h, painted last so that it hides the rock's
  // straight base at 0.8 h.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h * 0.82);
  cairo_scale(cr, w * 0.5, h * 0.08);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  S::SetColor(cr, S::k_foam, 0.85f);
  cairo_fill(cr);
}

void Clouds(cairo_t* cr, int w, int h) {
  // The puffs and the bar form a single path so they are painted as one cloud. The bar ends at
  // 0.85 h, just below the lowest puff at 0.84 h, and so gives the cloud its flat underside.
  Shape(
      cr,
      [&](cairo_t* p) {
        Circle(p, w * 0.3, h * 0.58, h * 0.26);
        Circle(p, w * 0.5, h * 0.42, h * 0.34);
        Circle(p, w * 0.7, h * 0.58, h * 0.24);
        S::RoundedRect(p, w * 0.12, h * 0.55, w * 0.76, h * 0.3, h * 0.15);
      },
      Color::Hex(0xfdfdff), 2.5, 0.3f, 0.12f);
}

// The Game tab: a parchment chart, its edges a little wavy, a dotted route ending at a red X.
void MapIcon(cairo_t* cr, int w, int h) {
  // The top and bottom edges bend the same way, up at 0.35 w and down at 0.65 w, so the sheet
  // looks rippled while keeping its height.
  const double x0 = w * 0.12, x1 = w * 0.88, y0 = h * 0.18, y1 = h * 0.82;
  Shape(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, x0, y0);
        cairo_curve_to(p, w * 0.35, y0 - h * 0.05, w * 0.65, y0 + h * 0.05, x1, y0);
        cairo_line_to(p, x1, y1);
        cairo_curve_to(p, w * 0.65, y1 + h * 0.05, w * 0.35, y1 - h * 0.05, x0, y1);
        cairo_close_path(p);
      },
      Color::Hex(0xf3dca6), 3.5, 0.4f, 0.25f);
  // Route points are fractions of the sprite's size. The last dot ends at 0.628 w, just short of
  // the cross, whose arms begin at 0.64 w.
  const double pts[][2] = {{0.24, 0.7}, {0.34, 0.6}, {0.42, 0.5}, {0.52, 0.46}, {0.6, 0.4}};
  for (const auto& pt : pts) Dot(cr, w * pt[0], h * pt[1], w * 0.028, S::k_woodDark);
  const double cx = w * 0.72, cy = h * 0.33, r = w * 0.08;
  Rod(cr, cx - r, cy - r, cx + r, cy + r, S::k_brick, 7);
  Rod(cr, cx - r, cy + r, cx + r, cy - r, S::k_brick, 7);
}

// The Upgrade tab: an iron anvil with a hammer raised over it.
void AnvilIcon(cairo_t* cr, int w, int h) {
  Shape(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, w * 0.12, h * 0.5);
        cairo_line_to(p, w * 0.86, h * 0.5);
        cairo_line_to(p, w * 0.78, h * 0.62);
        cairo_line_to(p, w * 0.62, h * 0.64);
        cairo_line_to(p, w * 0.66, h * 0.84);
        cairo_line_to(p, w * 0.3, h * 0.84);
        cairo_line_to(p, w * 0.36, h * 0.64);
        cairo_curve_to(p, w * 0.24, h * 0.62, w * 0.14, h * 0.58, w * 0.12, h * 0.5);
        cairo_close_path(p);
      },
      S::k_iron, 3.5, 0.5f, 0.3f);
  Rod(cr, w * 0.36, h * 0.46, w * 0.66, h * 0.12, S::k_woodLight, 9);
  cairo_save(cr);
  cairo_translate(cr, w * 0.66, h * 0.14);
  cairo_rotate(cr, -0.85);
  Shape(
      cr,
      [&](cairo_t* p) { S::RoundedRect(p, -w * 0.16, -h * 0.07, w * 0.32, h * 0.14, w * 0.03); },
      S::k_iron, 3.5, 0.5f, 0.3f);
  cairo_restore(cr);
}

}  // namespace

// Adds each menu sprite with its name, its size in world units and a painter. The painters capture
// loop values by copy, so none depends on a local of this function still being alive when it runs.
// Borders are set through the returned reference before the next sprite is added.
void BuildMenuAtlas(SpriteTable& t) {
  for (int pressed = 0; pressed < 2; ++pressed) {
    auto& e = t.AddUnits("tab_bar_0" + std::to_string(pressed), Canvas(360), Canvas(300),
                         [pressed](cairo_t* cr, int w, int h) { Tab(cr, w, h, pressed == 1); });
    // The border is wider than the tab's S::Px(30) corner radius, so the rounded corners lie in
    // the slices that are not stretched.
    SetBorders(e, float(S::Px(40)));
  }

  float nodeW = Canvas(119), nodeH = Canvas(80);
  t.AddUnits("level_completed", nodeW, nodeH,
             [](cairo_t* cr, int w, int h) { Node(cr, w, h, S::k_gold, false); });
  t.AddUnits("level_current", nodeW, nodeH,
             [](cairo_t* cr, int w, int h) { Node(cr, w, h, S::k_buttonBlue, true); });
  t.AddUnits("level_locked", nodeW, nodeH,
             [](cairo_t* cr, int w, int h) { Node(cr, w, h, Color::Hex(0x8d9aa6), false); });
  for (int i = 0; i < 3; ++i)
    t.AddUnits("level_boss_0" + std::to_string(i), Canvas(269), Canvas(265),
               [i](cairo_t* cr, int w, int h) { PaintBossPortrait(cr, w, h, i); });
  t.AddUnits("arrow_stage", Canvas(90), Canvas(100),
             [](cairo_t* cr, int w, int h) { DownArrow(cr, w, h, S::k_buttonYellow, false); },
             {0.5f, 0.0f});
  t.AddUnits("arrow_boss", Canvas(120), Canvas(130),
             [](cairo_t* cr, int w, int h) { DownArrow(cr, w, h, S::k_buttonRed, true); },
             {0.5f, 0.0f});

  struct SlotSize {
    const char* name;
    float canvas;
  };
  // Only the first entry names SlotSize; the compiler deduces the list's type from it, so it
  // cannot be shortened like the others. Each size gives a blue and a green panel: "Medium" is
  // 2.41 units square and makes "popup_Medium" and "popup_Medium_green".
  for (const SlotSize& s : {SlotSize{"Small", 260}, {"Medium", 330}, {"Large", 420}}) {
    for (bool green : {false, true}) {
      Color c = green ? Color::Hex(0x3f9e48) : Color::Hex(0x2c6688);
      auto& e =
          t.AddUnits(std::string("popup_") + s.name + (green ? "_green" : ""), Canvas(s.canvas),
                     Canvas(s.canvas), [c](cairo_t* cr, int w, int h) { Panel(cr, w, h, c); });
      SetBorders(e, float(S::Px(34)));
    }
  }
  for (int filled = 0; filled < 2; ++filled) {
    auto& e = t.AddUnits("metatube_0" + std::to_string(filled), Canvas(44), Canvas(140),
                         [filled](cairo_t* cr, int w, int h) { Tube(cr, w, h, filled == 1); });
    // Only the pair of borders along the tube's length is set here. It is taken from the width
    // because the rounding of the pipe and of its channel is too, whatever the tube's length.
    e.border[1] = e.border[3] = float(e.width) * 0.45f;
  }

  float icon = Canvas(200);
  // Registers "meta_" + name: the disc in the `back` colour, then the glyph f, called with the
  // centre and a size of 0.7 of the shorter side. On a 200-pixel icon s is 140, so a glyph
  // reaching s / 2 extends 70 from the centre, inside the disc's radius of 92. The painter keeps
  // its own copy of f.
  auto meta = [&](const char* name, Color back,
                  std::function<void(cairo_t*, double, double, double)> f) {
    t.AddUnits(std::string("meta_") + name, icon, icon, [back, f](cairo_t* cr, int w, int h) {
      IconBack(cr, w, h, back);
      f(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.7);
    });
  };
  // The sword's middle lies above its anchor, so it is moved down a little to sit better on the
  // disc.
  meta("Attack", S::k_buttonRed,
       [](cairo_t* c, double x, double y, double s) { Sword(c, x, y + s * 0.05, s, 0.6); });
  meta("Health", S::k_buttonGreen,
       [](cairo_t* c, double x, double y, double s) { Heart(c, x, y, s); });
  meta("Luck", Color::Hex(0x2f8f6a),
       [](cairo_t* c, double x, double y, double s) { Clover(c, x, y - s * 0.05, s); });
  // PaintGemIcon is given a size but no position, so the origin is moved first and restored before
  // the arrow. With s = 100 the gem covers -50 to 30 across, and the arrow, 10 to 50, overlaps its
  // right side.
  meta("GemBoost", S::k_gem, [](cairo_t* c, double x, double y, double s) {
    int d = int(s * 0.8);
    cairo_save(c);
    cairo_translate(c, x - s * 0.5, y - s * 0.4);
    PaintGemIcon(c, d, d);
    cairo_restore(c);
    UpArrow(c, x + s * 0.3, y + s * 0.12, s * 0.5);
  });
  // The heart is painted first, smaller and to the lower right, so the sword crosses in front of
  // it and both stay readable.
  meta("AttackHealth", S::k_buttonYellow, [](cairo_t* c, double x, double y, double s) {
    Heart(c, x + s * 0.14, y + s * 0.1, s * 0.7);
    Sword(c, x - s * 0.12, y, s * 0.85, 0.6);
  });
  meta("ShipAbility", S::k_buttonBlue,
       [](cairo_t* c, double x, double y, double s) { Wheel(c, x, y, s); });
  meta("NewUnlock", Color::Hex(0xf08a3a), [](cairo_t* c, double x, double y, double s) {
    Shape(
        c, [&](cairo_t* p) { S::Star(p, x, y + s * 0.04, s * 0.5, s * 0.22); }, S::k_goldLight, 3,
        0.6f);
  });

  // Ship abilities: the ship itself with a cannon run out at its side.
  for (const PieceKind& kind : PieceKinds()) {
    // Kinds outside the ship family, and ships with an empty asset name, get no ability icon.
    if (kind.family != Family::Ship || std::string(kind.assetName).empty()) continue;
    // The painter keeps this pointer rather than a copy of the kind, so the entries of
    // PieceKinds() must stay in place for as long as the painter may run.
    const PieceKind* k = &kind;
    auto paint = [k](cairo_t* cr, int w, int h) {
      IconBack(cr, w, h, S::k_buttonBlue);
      engine::Vec2 size = CombatShipSize(*k);
      // Fits the ship's longer side to 0.72 of the icon and keeps its proportions. A 1 × 2 ship on
      // a 200-pixel icon gets a scale of 72 and is painted 72 × 144, then centred.
      double scale = 0.72 * w / std::max(size.x, size.y);
      int sw = int(size.x * scale), sh = int(size.y * scale);
      cairo_save(cr);
      cairo_translate(cr, (w - sw) / 2.0, (h - sh) / 2.0);
      // Layer 0 is painted before layer 1, which goes on top. Each has its own save and restore
      // inside the shared translation, so drawing state changed by one cannot reach the other.
      cairo_save(cr);
      PaintCombatShip(cr, sw, sh, *k, 0, 0);
      cairo_restore(cr);
      cairo_save(cr);
      PaintCombatShip(cr, sw, sh, *k, 0, 1);
      cairo_restore(cr);
      cairo_restore(cr);
      // The side cannon: a barrel out of a port near the bow.
      double px = w * 0.62, py = h * 0.58;
      // Drawn after both ship layers so that it lies over the hull. The barrel runs from 0.56 w to
      // 0.82 w, rising slightly, and the small disc at its end forms the muzzle.
      Rod(cr, px - w * 0.06, py, px + w * 0.2, py - h * 0.02, S::k_iron, 9);
      Shape(
          cr, [&](cairo_t* p) { Circle(p, px + w * 0.2, py - h * 0.02, w * 0.035); }, S::k_iron,
          2.5, 0.5f);
    };
    t.AddUnits(std::string("ability_") + kind.type, icon, icon, paint);
    // This ship's painter is registered a second time under a fixed name, so the same picture can
    // be found by either name.
    if (std::string(kind.type) == "basic_ship_1")
      t.AddUnits("ability_cannon_ship", icon, icon, paint);
  }

  // At 0.9 of the sprite the tick just fits: with a side of 110, s is 99 and the right end, with
  // half the green stroke, reaches 105.5. A larger factor would soon cut its outline.
  t.AddUnits("checkmark", Canvas(110), Canvas(110), [](cairo_t* cr, int w, int h) {
    CheckIcon(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.9);
  });
  t.AddUnits("lock", Canvas(110), Canvas(110), [](cairo_t* cr, int w, int h) {
    LockIcon(cr, w / 2.0, h / 2.0 + h * 0.06, std::min(w, h) * 0.85);
  });
  t.AddUnits("chest_closed", Canvas(420), Canvas(400),
             [](cairo_t* cr, int w, int h) { Chest(cr, w, h, false); });
  t.AddUnits("chest_open", Canvas(420), Canvas(400),
             [](cairo_t* cr, int w, int h) { Chest(cr, w, h, true); });
  t.AddUnits("reward_glow", 2.0f, 2.0f, [](cairo_t* cr, int w, int h) {
    // Twelve wedges, one every 30 degrees and each about 12.9 degrees wide, leave gaps of about 17
    // between the rays. They gather in one path, so a single fill paints them all with the same
    // gradient.
    for (int i = 0; i < 12; ++i) {
      double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
      cairo_move_to(cr, w / 2.0, h / 2.0);
      cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0, a0, a1);
      cairo_close_path(cr);
    }
    // The alpha falls from 0.9 at the centre to 0 at w / 2, where the wedges end, so the rays fade
    // away with no visible rim. cairo_set_source takes its own reference, but the one created here
    // must still be released after the fill.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    S::Glow(cr, w / 2.0, h / 2.0, w * 0.3, Color{1, 1, 0.9f, 0.8f});
  });
  // White, clear at the top and full at the bottom along a soft curve: tinted, a shade with no
  // edge (the path page's foot, the ends of scrolled lists).
  for (bool down : {false, true})
    t.AddUnits(down ? "sea_fade_top" : "sea_fade", Canvas(32), Canvas(256),
               [down](cairo_t* cr, int w, int h) {
                 // Swapping the gradient's ends turns the fade over: "sea_fade" is opaque at the
                 // bottom and "sea_fade_top" at the top.
                 cairo_pattern_t* p = cairo_pattern_create_linear(0, down ? h : 0, 0, down ? 0 : h);
                 for (int i = 0; i <= 8; ++i) {
                   const double t = i / 8.0;
                   // The stop's alpha is t²(3 − 2t), which is flat at both ends, so neither the
                   // clear nor the full end shows a line. At t = 0.25, 0.5 and 0.75 it gives about
                   // 0.16, 0.5 and 0.84. Cairo blends linearly between stops, and nine of them are
                   // enough to follow the curve. Here t is the offset, not the sprite table.
                   cairo_pattern_add_color_stop_rgba(p, t, 1, 1, 1, t * t * (3 - 2 * t));
                 }
                 cairo_set_source(cr, p);
                 cairo_rectangle(cr, 0, 0, w, h);
                 cairo_fill(cr);
                 cairo_pattern_destroy(p);
               });
  t.AddUnits("prop_shark", Canvas(300), Canvas(160), Shark);
  t.AddUnits("prop_rock", Canvas(260), Canvas(200), Rock);
  t.AddUnits("prop_clouds", Canvas(420), Canvas(200), Clouds);
  t.AddUnits("tab_icon_map", Canvas(160), Canvas(160), MapIcon);
  t.AddUnits("tab_icon_upgrade", Canvas(160), Canvas(160), AnvilIcon);
}

}  // namespace art
