// Combat pictures of the pieces: ships seen at a slant (the ship, and its front bulwark as a
// second layer over the crew's feet), units facing right (crew body and arms, weapons idle,
// aiming and firing), and the kind icons.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArtStyle.h"
#include "content/art/PaintKit.h"
#include "content/art/PieceArt.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

// Level 0 gives plain iron and higher levels their frame colour. Callers that want coloured trim
// even at level 0 pass std::max(level, 1).
Color Trim(int level) { return level == 0 ? S::k_iron : S::FrameColor(level); }

// --- Ships ---------------------------------------------------------------------------------

struct ShipShape {
  // All the ship painters work in these units, with y running down from the picture's top;
  // PaintCombatShip sets the scale that turns them into pixels.
  double w, h;    // world units
  double deckY;   // y (down) of the deck line where the crew stand
  double x0, x1;  // stern and bow
  double keel;    // depth of the hull below the deck line
  Color hull;
};

// Derives the hull's measures from the same size and pivot that place the picture, so the painted
// deck line and the pivot agree. The pivot counts up from the bottom as a fraction: a 1.3 high
// ship with its deck 0.42 up gets deckY = 0.88. Names not listed below keep the wooden hull.
ShipShape ShapeOf(const PieceKind& k) {
  std::string a = k.assetName;
  engine::Vec2 size = CombatShipSize(k), pivot = CombatShipPivot(k);
  // Stern and bow stay clear of the picture's edges, so the bow's outline is never cut.
  ShipShape s{size.x, size.y, size.y * (1 - pivot.y), 0.06, size.x - 0.08, 0.3, S::k_wood};
  if (a == "basicship2") s.hull = S::k_brick;
  if (a == "taunter") s.hull = Color::Hex(0x6d7a8c);
  if (a == "gold") s.hull = S::k_woodDark;
  // The comma puts both assignments under the one condition. The deeper keel goes with this ship's
  // higher deck: 0.48 - 0.36 leaves 0.12 below the hull, as 0.42 - 0.3 does for the default.
  if (a == "ammoship") s.hull = Color::Hex(0x8a4b2c), s.keel = 0.36;
  if (a == "submarine") s.hull = Color::Hex(0x4f7f8c), s.keel = 0.22;
  return s;
}

// The near side of the hull: rail at deckY - 0.06, bow rising to the right, keel below.
void HullSide(cairo_t* c, const ShipShape& s) {
  // Only lays down the path; the callers fill, clip or stroke it. With deckY = 0.88 the stern's
  // rail is at 0.78, the bow's tip at 0.68 and the keel at 1.18.
  double y = s.deckY;
  cairo_move_to(c, s.x0, y - 0.1);
  cairo_line_to(c, s.x1 - 0.18, y - 0.06);
  cairo_curve_to(c, s.x1 - 0.08, y - 0.08, s.x1 - 0.02, y - 0.14, s.x1, y - 0.2);
  cairo_curve_to(c, s.x1 - 0.04, y + s.keel * 0.5, s.x1 - 0.18, y + s.keel, s.x1 - 0.36,
                 y + s.keel);
  cairo_line_to(c, s.x0 + 0.16, y + s.keel);
  cairo_curve_to(c, s.x0 + 0.04, y + s.keel * 0.8, s.x0, y + s.keel * 0.3, s.x0, y - 0.1);
  cairo_close_path(c);
}

// The bulwark: the upper band of the near side, which hides the crew's feet.
void Bulwark(cairo_t* cr, const ShipShape& s, int level) {
  cairo_save(cr);
  HullSide(cr, s);
  cairo_clip(cr);
  // The rectangle runs from 0.25 above the deck line to 0.08 below it and across the full width.
  // The hull clip trims it, so its upper edge follows the rail instead of being straight.
  auto band = [&](cairo_t* c) { cairo_rectangle(c, 0, s.deckY - 0.25, s.w, 0.25 + 0.08); };
  cairo_new_path(cr);
  band(cr);
  S::SetColor(cr, S::Tint(s.hull, 0.12f));
  cairo_fill(cr);
  Line(cr, 0, s.deckY + 0.08, s.w, s.deckY + 0.08, S::Tint(s.hull, -0.35f), 2);
  // Drops the hull clip before the rail cap is stroked; otherwise the half of the stroke outside
  // the hull would be cut away.
  cairo_restore(cr);
  // The rail cap in the level's trim, following the top edge.
  cairo_move_to(cr, s.x0 + 0.02, s.deckY - 0.1);
  cairo_line_to(cr, s.x1 - 0.18, s.deckY - 0.06);
  cairo_curve_to(cr, s.x1 - 0.08, s.deckY - 0.08, s.x1 - 0.02, s.deckY - 0.14, s.x1, s.deckY - 0.2);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 7));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The path is kept so that the narrower coloured stroke runs along the same line. Of the 7
  // pixels of navy, 1.75 stay visible on either side as an outline.
  cairo_stroke_preserve(cr);
  // Level 0 shows light wood here, not the iron that Trim(0) would give.
  S::SetColor(cr, level > 0 ? Trim(level) : S::k_woodLight);
  cairo_set_line_width(cr, S::UserPx(cr, 3.5));
  cairo_stroke(cr);
  // The outline of the side again, so the band's edges stay crisp.
  HullSide(cr, s);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 3.5));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Paints the far, visible surface of the deck. Its near edge lies lower than the rail, so the hull
// side has to be painted afterwards to cover it.
void Deck(cairo_t* cr, const ShipShape& s) {
  auto deck = [&](cairo_t* c) {
    double y = s.deckY;
    cairo_move_to(c, s.x0 + 0.04, y - 0.08);
    cairo_curve_to(c, s.x0 + 0.1, y - 0.24, s.x1 - 0.3, y - 0.26, s.x1 - 0.04, y - 0.18);
    cairo_line_to(c, s.x1 - 0.1, y - 0.04);
    cairo_line_to(c, s.x0 + 0.1, y - 0.02);
    cairo_close_path(c);
  };
  Shape(cr, deck, S::k_deck, 2.5, 0.2f, 0.1f);
  cairo_save(cr);
  deck(cr);
  cairo_clip(cr);
  // Four plank lines result, at 0.22, 0.16, 0.10 and 0.04 above the deck line; the clip ends them
  // at the deck's curved edge.
  for (double y = s.deckY - 0.22; y < s.deckY; y += 0.06)
    Line(cr, 0, y, s.w, y, S::Tint(S::k_deck, -0.2f), 1);
  cairo_restore(cr);
}

// A mast at x from the deck to `top`, with one or two square sails and a pennant.
void Mast(cairo_t* cr, const ShipShape& s, double x, double top, double sailW, int sails, int level,
          Color pennant) {
  // Below the first 0.1 under the mast top, the sails share the height evenly, each using 86% of
  // its share so a gap remains. For deckY = 0.88, top = 0.09 and one sail, the base is 0.74, the
  // share 0.55 and the sail runs from 0.19 to about 0.66. `sails` must be at least 1.
  double base = s.deckY - 0.14;
  Rod(cr, x, base, x, top, S::k_woodDark, 3.5);
  double span = (base - top - 0.1) / sails;
  for (int i = 0; i < sails; ++i) {
    double y0 = top + 0.1 + i * span, y1 = y0 + span * 0.86;
    // The lowest sail has the full width and those above it 82%, so a width of 0.5 gives
    // half-widths of 0.25 below and 0.205 above.
    double hw = sailW * (i == sails - 1 ? 1.0 : 0.82) / 2;
    auto sail = [&](cairo_t* c) {
      // Both side edges bend to the right, towards the bow, which makes the sail look filled from
      // astern.
      cairo_move_to(c, x - hw, y0);
      cairo_line_to(c, x + hw, y0);
      cairo_curve_to(c, x + hw + 0.06, (y0 + y1) / 2, x + hw + 0.04, y1, x + hw, y1);
      cairo_line_to(c, x - hw, y1);
      cairo_curve_to(c, x - hw + 0.06, (y0 + y1) / 2, x - hw + 0.04, y0, x - hw, y0);
      cairo_close_path(c);
    };
    Shape(cr, sail, level >= 5 ? S::k_goldLight : S::k_sail, 2.5, 0.45f, 0.3f);
    Rod(cr, x - hw - 0.03, y0, x + hw + 0.03, y0, S::k_woodDark, 2.5);
    // The emblem goes on the lowest sail and appears from level 3; from level 5 the cloth itself
    // turns gold as well.
    if (i == sails - 1 && level >= 3)
      Shape(
          cr, [&](cairo_t* c) { S::Star(c, x + 0.02, (y0 + y1) / 2, hw * 0.45, hw * 0.2); },
          S::FrameColor(level), 1.5, 0.4f);
  }
  auto flag = [&](cairo_t* c) {
    cairo_move_to(c, x, top);
    cairo_line_to(c, x - 0.24, top + 0.05);
    cairo_line_to(c, x - 0.18, top + 0.09);
    cairo_line_to(c, x - 0.26, top + 0.14);
    cairo_line_to(c, x, top + 0.12);
    cairo_close_path(c);
  };
  Shape(cr, flag, pennant, 2, 0.3f);
}

void PortHoles(cairo_t* cr, const ShipShape& s, int n, double y, Color c) {
  for (int i = 0; i < n; ++i) {
    // Spreads the holes evenly from 0.25 past the stern to 0.35 short of the bow. Four holes on
    // the submarine (x0 = 0.06, x1 = 1.62) fall at 0.31, 0.63, 0.95 and 1.27. The max keeps a
    // single hole from dividing by zero.
    double x = s.x0 + 0.25 + i * (s.x1 - s.x0 - 0.6) / std::max(1, n - 1);
    Shape(
        cr, [&](cairo_t* p) { S::RoundedRect(p, x - 0.05, y - 0.035, 0.1, 0.07, 0.02); }, c, 1.5,
        0.5f);
  }
}

// Paints the whole ship from back to front: masts, deck, hull side, details, bulwark. Each step
// relies on later ones to hide its lower edge, so the order matters. The submarine has its own
// branch and returns before the deck and bulwark.
void ShipLayer0(cairo_t* cr, const PieceKind& k, int level) {
  std::string a = k.assetName;
  ShipShape s = ShapeOf(k);
  Color pennant = level >= 4 ? S::k_gold : S::k_brick;
  double top = 0.09;  // the mast top, low enough for the pennant to clear the top edge
  if (a == "submarine") {
    // Low and long: a steel capsule, a conning tower with a periscope. Everything keeps clear of
    // the picture's edges so no outline is cut off.
    double y = s.deckY;
    // The periscope starts inside the tower, 0.02 below its roof, and is painted first so that the
    // tower hides its foot. The hull then hides the tower's foot in the same way.
    Rod(cr, s.w * 0.55, y - 0.38, s.w * 0.55, y - 0.47, S::k_iron, 2.5);
    Rod(cr, s.w * 0.55, y - 0.47, s.w * 0.62, y - 0.47, S::k_iron, 2.5);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, s.w * 0.38, y - 0.4, s.w * 0.26, 0.38, 0.08); },
        Color::Hex(0x3f6a76), 3, 0.45f, 0.3f);
    for (double x : {0.45, 0.55})
      Shape(
          cr, [&](cairo_t* c) { Circle(c, s.w * x, y - 0.27, 0.035); }, Color::Hex(0xbfefff), 1.2,
          0.6f);
    auto hull = [&](cairo_t* c) {
      S::RoundedRect(c, 0.14, y - 0.08, s.w - 0.24, s.keel + 0.1, 0.16);
    };
    Shape(cr, hull, s.hull, 3.5, 0.45f, 0.35f);
    PortHoles(cr, s, 4, y + 0.06, Color::Hex(0xbfefff));
    Line(cr, 0.2, y - 0.02, s.w - 0.16, y - 0.02, Trim(level), 2.5);
    // Tail fin and propeller guard.
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, 0.18, y - 0.02);
          cairo_line_to(c, 0.06, y - 0.16);
          cairo_line_to(c, 0.06, y + 0.2);
          cairo_line_to(c, 0.18, y + 0.1);
          cairo_close_path(c);
        },
        S::k_iron, 2.5);
    return;
  }
  if (a == "basicship1") {
    Mast(cr, s, s.w * 0.48, top, 0.62, 1, level, pennant);
  } else if (a == "basicship2") {
    Mast(cr, s, s.w * 0.58, top, 0.56, 1, level, pennant);
    Rod(cr, s.w * 0.58, s.deckY - 0.5, s.w * 0.95, s.deckY - 0.38, S::k_woodDark, 2.5);
  } else if (a == "taunter") {
    Mast(cr, s, s.w * 0.5, top, 0.6, 1, level, S::k_brick);
  } else if (a == "gold") {
    // Passing at least level 3 gives this ship its sail emblem from the start, since Mast draws
    // the star from that level on.
    Mast(cr, s, s.w * 0.58, top, 0.62, 2, std::max(level, 3), S::k_gold);
  } else if (a == "sniper") {
    // A tall mast with a crow's nest high up.
    Mast(cr, s, s.w * 0.55, top, 0.5, 2, level, pennant);
    // At a height of 1.8 the nest's rim is at 0.576, just above the lower edge of the upper sail
    // (about 0.64). It is painted after the mast so that it sits in front of both.
    double ny = s.h * 0.32;
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, s.w * 0.55 - 0.2, ny);
          cairo_line_to(c, s.w * 0.55 + 0.2, ny);
          cairo_line_to(c, s.w * 0.55 + 0.15, ny + 0.14);
          cairo_line_to(c, s.w * 0.55 - 0.15, ny + 0.14);
          cairo_close_path(c);
        },
        S::k_woodLight, 2.5, 0.4f, 0.3f);
    Line(cr, s.w * 0.55 - 0.17, ny + 0.05, s.w * 0.55 + 0.17, ny + 0.05, Trim(level), 2);
  } else if (a == "ammoship") {
    // The mast nearer the stern is 0.08 shorter than the other one.
    Mast(cr, s, s.w * 0.34, top + 0.08, 0.48, 2, level, pennant);
    Mast(cr, s, s.w * 0.68, top, 0.52, 2, level, pennant);
  }
  // The masts are already painted, so the deck's far edge covers their feet; the hull side that
  // follows covers the deck's near edge.
  Deck(cr, s);
  Shape(
      cr, [&](cairo_t* c) { HullSide(c, s); }, s.hull, 3.5, 0.3f, 0.35f);
  // Hull details: planks, gun ports, shields, cabin, chest.
  cairo_save(cr);
  HullSide(cr, s);
  cairo_clip(cr);
  // The planks start 0.14 below the deck line, clear of the bulwark band that ends at 0.08. A keel
  // of 0.3 gives three lines, at 0.14, 0.21 and 0.28.
  for (double y = s.deckY + 0.14; y < s.deckY + s.keel; y += 0.07)
    Line(cr, 0, y, s.w, y, S::Tint(s.hull, -0.25f), 1);
  cairo_restore(cr);
  if (a == "ammoship") {
    for (int i = 0; i < 4; ++i) {
      // With x0 = 0.06 the four ports sit at 0.36, 0.66, 0.96 and 1.26. Their tops are 0.13 below
      // the deck line, so the bulwark painted later leaves them visible.
      double x = s.x0 + 0.3 + i * 0.3;
      Shape(
          cr, [&](cairo_t* c) { S::RoundedRect(c, x - 0.06, s.deckY + 0.13, 0.12, 0.09, 0.02); },
          S::k_navy, 0);
      Rod(cr, x, s.deckY + 0.175, x + 0.1, s.deckY + 0.175, S::k_iron, 3);
    }
  }
  if (a == "taunter") {
    for (int i = 0; i < 3; ++i) {
      // The shields' tops reach 0.06 below the deck line, so the bulwark band, which ends at 0.08,
      // later overlaps them slightly.
      double x = s.x0 + 0.32 + i * 0.36, y = s.deckY + 0.15;
      Shape(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, x - 0.11, y - 0.09);
            cairo_line_to(c, x + 0.11, y - 0.09);
            cairo_curve_to(c, x + 0.11, y + 0.04, x + 0.05, y + 0.1, x, y + 0.12);
            cairo_curve_to(c, x - 0.05, y + 0.1, x - 0.11, y + 0.04, x - 0.11, y - 0.09);
            cairo_close_path(c);
          },
          S::k_brick, 2, 0.45f);
      Shape(
          cr, [&](cairo_t* c) { S::Star(c, x, y, 0.05, 0.022); },
          level >= 3 ? S::k_goldLight : S::k_cream, 1);
    }
  }
  if (a == "basicship2") {
    // Wheelhouse at the stern.
    double y = s.deckY;
    // The house ends 0.08 above the deck line, a little below the rail, so the bulwark painted
    // later hides its foot. The roof comes after the walls to lap over them.
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, s.x0 + 0.1, y - 0.42, 0.34, 0.34, 0.04); },
        S::k_cream, 2.5, 0.4f, 0.25f);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, s.x0 + 0.06, y - 0.48, 0.42, 0.09, 0.03); },
        S::k_brick, 2.5);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, s.x0 + 0.18, y - 0.35, 0.18, 0.1, 0.02); },
        S::k_buttonBlue, 1.5, 0.6f);
  }
  if (a == "gold") {
    double y = s.deckY;
    // Here x1 is 1.52, so five studs result, at 0.26, 0.48, 0.70, 0.92 and 1.14.
    for (double x = s.x0 + 0.2; x < s.x1 - 0.3; x += 0.22)
      Shape(
          cr, [&](cairo_t* c) { Circle(c, x, y + 0.16, 0.04); }, S::k_gold, 1.2, 0.6f);
  }
  if (level >= 1)
    Line(cr, s.x0 + 0.12, s.deckY + s.keel - 0.06, s.x1 - 0.38, s.deckY + s.keel - 0.06,
         Trim(level), 2.5);
  // The same call paints layer 1 for these ships, so the front band laid over the crew matches
  // this one exactly. Change the band in Bulwark, not here.
  Bulwark(cr, s, level);
  if (a == "gold") {
    // The treasure chest on the stern deck (drawn over the bulwark, it sits proud of it).
    double x = s.x0 + 0.26, y = s.deckY - 0.08;
    // The coins come before the box, which hides their lower parts; every second one sits 0.03
    // higher to make an uneven heap.
    for (int i = 0; i < 4; ++i)
      Shape(
          cr, [&](cairo_t* c) { Circle(c, x - 0.09 + i * 0.06, y - 0.16 - (i % 2) * 0.03, 0.04); },
          S::k_gold, 1.2, 0.6f);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, x - 0.14, y - 0.15, 0.28, 0.17, 0.03); },
        S::k_woodLight, 2.5, 0.4f, 0.3f);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, x - 0.03, y - 0.12, 0.06, 0.07, 0.01); }, S::k_gold,
        1.2);
  }
}

// --- Units ---------------------------------------------------------------------------------

constexpr double k_unitW = 0.62, k_unitH = 0.72;
// Measured from the picture's left and top edges. UnitPivot turns these same values into pivots,
// so moving a figure here moves its pivot too.
constexpr double k_feetY = 0.68, k_bodyX = 0.3;
// CrewArm draws the arm from this point, and UnitPivot and UnitShoulderOffset report it, so the
// joint stays in place when it is changed here.
constexpr double k_shoulderX = 0.34, k_shoulderY = 0.41;

struct CrewLook {
  Color shirt, hat;
  int hatStyle;  // 0 bandana, 1 tricorn, 2 beanie
};

// Any name other than the two listed gets the blue shirt and the bandana.
CrewLook LookOf(const std::string& a) {
  if (a == "rifleman") return {Color::Hex(0x3f7d4a), S::k_navy, 1};
  if (a == "bomber") return {S::k_brick, Color::Hex(0x3d4a66), 2};
  return {S::k_buttonBlue, S::k_brick, 0};
}

// Paints a crew member from back to front, without the near arm. That arm is a picture of its own,
// so that it can turn about the shoulder.
void CrewBody(cairo_t* cr, const std::string& a, int level) {
  CrewLook look = LookOf(a);
  double x = k_bodyX, feet = k_feetY;
  // The far arm hangs behind the body.
  Rod(cr, x - 0.06, 0.42, x - 0.1, 0.54, S::Tint(look.shirt, -0.2f), 7);
  Dot(cr, x - 0.1, 0.55, 0.035, S::k_skin);
  // Legs and boots.
  for (double lx : {x - 0.05, x + 0.05}) {
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, lx - 0.04, 0.5, 0.08, feet - 0.52, 0.02); },
        S::k_navy, 2, 0.2f);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, lx - 0.045, feet - 0.05, 0.11, 0.05, 0.02); },
        S::k_woodDark, 1.5);
  }
  // Torso with stripes and a belt in the level's trim.
  auto torso = [&](cairo_t* c) {
    cairo_move_to(c, x - 0.12, 0.56);
    cairo_curve_to(c, x - 0.14, 0.44, x - 0.1, 0.36, x, 0.36);
    cairo_curve_to(c, x + 0.1, 0.36, x + 0.14, 0.44, x + 0.12, 0.56);
    cairo_close_path(c);
  };
  Shape(cr, torso, look.shirt, 2.5, 0.4f, 0.3f);
  cairo_save(cr);
  torso(cr);
  cairo_clip(cr);
  // Gives four stripes, from 0.41 to 0.545. The clip trims both the stripes and the belt
  // rectangle, which are wider than the torso, to its outline.
  for (double y = 0.41; y < 0.56; y += 0.045)
    Line(cr, x - 0.2, y, x + 0.2, y, S::Tint(look.shirt, 0.45f), 1.5);
  cairo_rectangle(cr, x - 0.2, 0.51, 0.4, 0.03);
  S::SetColor(cr, Trim(level));
  cairo_fill(cr);
  cairo_restore(cr);
  // Head in profile-ish: eye and nose on the right.
  double hx = x + 0.01, hy = 0.25, hr = 0.125;
  Shape(
      cr, [&](cairo_t* c) { Circle(c, hx, hy, hr); }, S::k_skin, 2.5, 0.45f, 0.2f);
  // The nose is a second circle centred almost on the head's edge, so about half of it sticks out
  // to the right.
  Shape(
      cr, [&](cairo_t* c) { Circle(c, hx + hr * 0.95, hy + 0.02, 0.03); }, S::k_skin, 1.5, 0.2f);
  Dot(cr, hx + 0.06, hy - 0.005, 0.02, S::k_navy);
  // With y pointing down, these angles pass through the lowest point of the circle, which makes
  // the arc a smile.
  cairo_arc(cr, hx + 0.05, hy + 0.05, 0.03, 0.3, M_PI - 0.6);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 1.5));
  cairo_stroke(cr);
  Color hatColor = level >= 5 ? S::k_gold : look.hat;
  if (look.hatStyle == 0) {
    Shape(
        cr,
        [&](cairo_t* c) {
          // The arc covers the top of the head; the points after it form the knot's tail behind
          // the head, on the left.
          cairo_arc(c, hx, hy, hr * 1.03, M_PI * 1.02, M_PI * 1.98);
          cairo_line_to(c, hx - hr * 1.0, hy - hr * 0.1);
          cairo_line_to(c, hx - hr * 1.55, hy + hr * 0.2);
          cairo_line_to(c, hx - hr * 1.15, hy - hr * 0.3);
          cairo_close_path(c);
        },
        hatColor, 2, 0.4f);
  } else if (look.hatStyle == 1) {
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, hx - hr * 1.5, hy - hr * 0.45);
          cairo_curve_to(c, hx - hr * 0.8, hy - hr * 1.8, hx + hr * 0.8, hy - hr * 1.8,
                         hx + hr * 1.5, hy - hr * 0.45);
          cairo_curve_to(c, hx + hr * 0.5, hy - hr * 0.75, hx - hr * 0.5, hy - hr * 0.75,
                         hx - hr * 1.5, hy - hr * 0.45);
          cairo_close_path(c);
        },
        hatColor, 2, 0.35f);
    Line(cr, hx - hr * 0.9, hy - hr * 0.72, hx + hr * 0.9, hy - hr * 0.72, Trim(std::max(level, 1)),
         1.5);
  } else {
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_arc(c, hx, hy - hr * 0.1, hr * 1.03, M_PI, 2 * M_PI);
          cairo_close_path(c);
          // The bobble belongs to the same path as the cap, so both get one fill and one outline
          // style.
          Circle(c, hx - hr * 0.2, hy - hr * 1.2, hr * 0.25);
        },
        hatColor, 2, 0.4f);
  }
}

// Paints the near arm at its place in the full unit picture, not at the origin, so it fits the
// body without an offset when both share a frame. Without the tool, the arm and hand remain in the
// same pose.
void CrewArm(cairo_t* cr, const std::string& a, int level, bool withTool) {
  CrewLook look = LookOf(a);
  double sx = k_shoulderX, sy = k_shoulderY;
  double hx = sx + 0.13, hy = sy + 0.07;            // the hand, forward and a little down
  // Both assignments hang on this condition through the comma. The hand moves from (0.47, 0.48) to
  // (0.44, 0.31).
  if (a == "bomber") hx = sx + 0.1, hy = sy - 0.1;  // raised to throw
  if (withTool && a == "swordsman") {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    // The sword is drawn upright with the hand as its origin, so this tips it about 29 degrees
    // forward around the grip.
    cairo_rotate(cr, 0.5);
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, -0.025, -0.02);
          cairo_line_to(c, -0.025, -0.27);
          cairo_line_to(c, 0, -0.32);
          cairo_line_to(c, 0.025, -0.27);
          cairo_line_to(c, 0.025, -0.02);
          cairo_close_path(c);
        },
        S::k_silver, 2, 0.6f);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, -0.07, -0.03, 0.14, 0.035, 0.015); },
        Trim(std::max(level, 1)), 1.5);
    cairo_restore(cr);
  }
  if (withTool && a == "rifleman") {
    // The barrel ends 0.03 short of the picture's right edge. The rifle, like the sword, is
    // painted before the arm so that the hand closes over it.
    Rod(cr, sx - 0.14, hy + 0.02, k_unitW - 0.03, hy - 0.01, S::k_iron, 3);
    Rod(cr, sx - 0.16, hy + 0.03, sx + 0.06, hy + 0.01, S::k_woodLight, 6);
    Line(cr, sx + 0.16, hy, sx + 0.19, hy, Trim(std::max(level, 1)), 5);
  }
  Rod(cr, sx, sy, hx, hy, look.shirt, 7);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, hx, hy, 0.038); }, S::k_skin, 2, 0.3f);
  if (withTool && a == "bomber") {
    // The bomb is painted after the hand and rests on top of it: its centre is 0.08 above the
    // hand's and its radius is 0.075.
    double r = 0.075, bx = hx + 0.02, by = hy - 0.08;
    Shape(
        cr, [&](cairo_t* c) { Circle(c, bx, by, r); }, Color::Hex(0x2e3440), 2.5, 0.5f, 0.3f);
    Shape(
        cr,
        [&](cairo_t* c) {
          S::RoundedRect(c, bx - r * 0.3, by - r * 1.3, r * 0.6, r * 0.4, r * 0.08);
        },
        S::k_brass, 1.5);
    Shape(
        cr, [&](cairo_t* c) { S::Star(c, bx + r * 0.5, by - r * 1.7, r * 0.5, r * 0.22, 6); },
        S::k_gold, 1.2, 0.6f);
  }
}

// Weapons stand on a low wooden mount; the picture faces right.
void WeaponUnit(cairo_t* cr, const std::string& a, int level, int part) {
  // Level 0 uses a dark steel of its own instead of Trim's iron. The parts are 0 for idle, 1 for
  // aiming and 2 for firing, and each is a complete picture. An unlisted name draws nothing.
  Color metal = level == 0 ? Color::Hex(0x4a5468) : Trim(level);
  double feet = k_feetY;
  if (a == "cannon") {
    double recoil = part == 2 ? 0.04 : 0;
    // A negative angle turns the barrel anticlockwise, lifting the muzzle by about 7 degrees while
    // aiming. Firing sets it level again and pushes it 0.04 back.
    double lift = part == 1 ? -0.12 : 0;
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, 0.1, feet - 0.02);
          cairo_line_to(c, 0.14, feet - 0.2);
          cairo_line_to(c, 0.42, feet - 0.2);
          cairo_line_to(c, 0.48, feet - 0.02);
          cairo_close_path(c);
        },
        S::k_wood, 2.5, 0.35f, 0.3f);
    cairo_save(cr);
    cairo_translate(cr, 0.28 - recoil, feet - 0.26);
    cairo_rotate(cr, lift);
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, -0.16, -0.07);
          cairo_line_to(c, 0.26, -0.05);
          cairo_line_to(c, 0.26, 0.05);
          cairo_line_to(c, -0.16, 0.07);
          cairo_curve_to(c, -0.24, 0.07, -0.24, -0.07, -0.16, -0.07);
          cairo_close_path(c);
          // The muzzle ring joins the barrel's path, so the two are shaded and outlined in one go.
          S::RoundedRect(c, 0.24, -0.075, 0.06, 0.15, 0.02);
        },
        metal, 2.5, 0.55f, 0.3f);
    if (part == 2) {
      Shape(
          cr, [&](cairo_t* c) { S::Star(c, 0.4, 0, 0.12, 0.05, 7); }, S::k_gold, 1.5, 0.6f);
      Shape(
          cr, [&](cairo_t* c) { S::Star(c, 0.4, 0, 0.06, 0.03, 7); }, Color::White(), 0);
    }
    // While aiming, a small spark sits at the barrel's rear; the large flash at the muzzle belongs
    // to firing.
    if (part == 1)
      Shape(
          cr, [&](cairo_t* c) { S::Star(c, -0.2, -0.08, 0.045, 0.02, 6); }, S::k_gold, 1, 0.6f);
    cairo_restore(cr);
    // The wheels come after the restore, so they neither tilt nor recoil with the barrel, and they
    // cover the front of the carriage.
    for (double wx : {0.18, 0.4}) {
      Shape(
          cr, [&](cairo_t* c) { Circle(c, wx, feet - 0.06, 0.06); }, S::k_woodDark, 2, 0.3f);
      Dot(cr, wx, feet - 0.06, 0.02, S::k_iron);
    }
  } else if (a == "harpoon") {
    double angle = part == 0 ? 0.6 : 1.1;  // idle: raised; aiming and firing: level at the foe
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, 0.14, feet);
          cairo_line_to(c, 0.24, feet - 0.18);
          cairo_line_to(c, 0.36, feet - 0.18);
          cairo_line_to(c, 0.46, feet);
          cairo_close_path(c);
        },
        S::k_wood, 2.5, 0.35f, 0.3f);
    cairo_save(cr);
    cairo_translate(cr, 0.3, feet - 0.22);
    // The launcher is drawn pointing straight up and turned clockwise from there: 0.6 is about 34
    // degrees from upright and 1.1 about 63.
    cairo_rotate(cr, angle);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, -0.04, -0.34, 0.08, 0.4, 0.03); }, metal, 2.5,
        0.5f);
    double bowY = -0.2;
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, -0.17, bowY + 0.08);
          cairo_curve_to(c, -0.1, bowY - 0.06, 0.1, bowY - 0.06, 0.17, bowY + 0.08);
          cairo_curve_to(c, 0.1, bowY - 0.02, -0.1, bowY - 0.02, -0.17, bowY + 0.08);
          cairo_close_path(c);
        },
        S::k_woodDark, 2, 0.3f);
    bool loaded = part != 2;
    // The string's middle is pulled back to -0.04 while a bolt is loaded and lies at the bow's
    // -0.2 after the shot.
    Line(cr, -0.17, bowY + 0.08, 0, loaded ? bowY + 0.16 : bowY, S::k_cream, 1.2);
    Line(cr, 0.17, bowY + 0.08, 0, loaded ? bowY + 0.16 : bowY, S::k_cream, 1.2);
    if (loaded) {
      Shape(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 0, -0.5);
            cairo_line_to(c, 0.05, -0.38);
            cairo_line_to(c, 0.016, -0.39);
            cairo_line_to(c, 0.016, 0.1);
            cairo_line_to(c, -0.016, 0.1);
            cairo_line_to(c, -0.016, -0.39);
            cairo_line_to(c, -0.05, -0.38);
            cairo_close_path(c);
          },
          S::k_silver, 2, 0.6f);
    } else {
      for (double d : {-0.06, 0.0, 0.06})
        Line(cr, d, -0.42, d, -0.56, Color::White().WithAlpha(0.8f), 2);
    }
    cairo_restore(cr);
  } else if (a == "sawblade") {
    // A spring arm holding the blade; firing leaves the arm empty with a swish.
    double armAngle = part == 1 ? -0.5 : (part == 2 ? 0.6 : 0);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, 0.16, feet - 0.12, 0.28, 0.12, 0.03); }, S::k_wood,
        2.5, 0.35f);
    cairo_save(cr);
    cairo_translate(cr, 0.3, feet - 0.12);
    // Negative angles lean the arm back to the left and positive ones forward: about 29 degrees
    // back while aiming and 34 forward after firing.
    cairo_rotate(cr, armAngle);
    Rod(cr, 0, 0, 0, -0.24, S::k_iron, 4);
    if (part != 2) {
      double r = 0.17, cy = -0.34;
      Color blade = level == 0 ? S::k_silver : S::Tint(Trim(level), 0.25f);
      Shape(
          cr,
          [&](cairo_t* c) {
            int teeth = 10;
            // After this cairo has no current point, so the first line_to in the loop acts as a
            // move_to and no stray line leads into the blade.
            cairo_new_sub_path(c);
            for (int i = 0; i < teeth; ++i) {
              double t = i * 2 * M_PI / teeth;
              // Each tooth spans 2 pi / 10, about 0.63 radians, and its three points lie at 0, 0.2
              // and 0.55 within it. With more teeth the last point would pass the start of the
              // next tooth and the outline would cross itself.
              cairo_line_to(c, r * 0.78 * std::cos(t), cy + r * 0.78 * std::sin(t));
              cairo_line_to(c, r * std::cos(t + 0.2), cy + r * std::sin(t + 0.2));
              cairo_line_to(c, r * 0.86 * std::cos(t + 0.55), cy + r * 0.86 * std::sin(t + 0.55));
            }
            cairo_close_path(c);
          },
          blade, 2.5, 0.55f, 0.3f);
      Shape(
          cr, [&](cairo_t* c) { Circle(c, 0, cy, r * 0.25); }, S::k_brick, 2, 0.5f);
    } else {
      cairo_arc(cr, 0, -0.24, 0.2, -M_PI * 0.9, -M_PI * 0.3);
      S::SetColor(cr, Color::White(), 0.8f);
      cairo_set_line_width(cr, S::UserPx(cr, 3));
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

// Every measure is a fraction of w and h, so the icon fits any pixel size. The hull is painted
// last and covers the mast's foot.
void SailIcon(cairo_t* cr, double w, double h) {
  double cx = w / 2, top = h * 0.16, base = h * 0.84;
  Rod(cr, cx - w * 0.06, top, cx - w * 0.06, base, S::k_woodDark, 4);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, cx - w * 0.02, top + h * 0.04);
        cairo_curve_to(c, cx + w * 0.34, top + h * 0.16, cx + w * 0.34, base - h * 0.2,
                       cx - w * 0.02, base - h * 0.08);
        cairo_close_path(c);
      },
      S::k_sail, 3, 0.5f, 0.3f, 3);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, cx - w * 0.1, top + h * 0.1);
        cairo_curve_to(c, cx - w * 0.3, top + h * 0.3, cx - w * 0.3, base - h * 0.25, cx - w * 0.1,
                       base - h * 0.12);
        cairo_close_path(c);
      },
      S::Tint(S::k_sail, -0.05f), 3, 0.4f, 0.3f);
  Shape(
      cr,
      [&](cairo_t* c) {
        S::RoundedRect(c, cx - w * 0.3, base - h * 0.06, w * 0.52, h * 0.08, h * 0.03);
      },
      S::k_wood, 3);
}

}  // namespace

// The single source of a ship's size in world units: ShapeOf, the pivot, the deck slots and the
// picture scale all derive from it. Unknown names get the smallest ship's 1.3 x 1.3.
engine::Vec2 CombatShipSize(const PieceKind& kind) {
  std::string a = kind.assetName;
  if (a == "basicship1") return {1.3f, 1.3f};
  if (a == "basicship2" || a == "taunter") return {1.45f, 1.35f};
  if (a == "gold") return {1.6f, 1.45f};
  if (a == "sniper") return {1.35f, 1.8f};
  if (a == "submarine") return {1.7f, 1.0f};
  if (a == "ammoship") return {1.65f, 1.55f};
  return {1.3f, 1.3f};
}

engine::Vec2 CombatShipPivot(const PieceKind& kind) {
  // The middle of the deck, where the crew stand: a fixed height above the bottom edge.
  engine::Vec2 size = CombatShipSize(kind);
  // Dividing by the height turns the fixed distance into a fraction: 0.42 becomes about 0.32 on a
  // 1.3 high ship and 0.42 on the 1.0 high submarine.
  float deckFromBottom = std::string(kind.assetName) == "ammoship" ? 0.48f : 0.42f;
  return {0.5f, deckFromBottom / size.y};
}

void PaintCombatShip(cairo_t* cr, int w, int h, const PieceKind& kind, int level, int layer) {
  engine::Vec2 size = CombatShipSize(kind);
  // Maps world units onto w x h pixels. The scale stays on the context afterwards, so a caller
  // painting more than once must save and restore around each call.
  cairo_scale(cr, w / size.x, h / size.y);
  if (layer == 0) {
    ShipLayer0(cr, kind, level);
  } else {
    ShipShape s = ShapeOf(kind);
    if (std::string(kind.assetName) == "submarine") {
      // A low rail along the top of the hull.
      double y = s.deckY;
      // The submarine's layer 0 has no bulwark, so this rail shows only where layer 1 is drawn as
      // well.
      Shape(
          cr, [&](cairo_t* c) { S::RoundedRect(c, 0.12, y - 0.07, s.w - 0.3, 0.08, 0.03); },
          S::Tint(s.hull, 0.1f), 2.5, 0.4f);
      Line(cr, 0.16, y - 0.03, s.w - 0.22, y - 0.03, Trim(level), 2);
    } else {
      Bulwark(cr, s, level);
    }
  }
}

namespace {

// The usable deck, stern to bow, relative to the pivot (which is the deck's middle).
std::pair<double, double> DeckSpan(const PieceKind& kind) {
  ShipShape s = ShapeOf(kind);
  double mid = s.w * 0.5;
  // The ends keep 0.22 from the stern and 0.34 from the bow. On a 1.3 wide ship the span is -0.37
  // to 0.23, so it reaches further towards the stern than the bow.
  return {s.x0 + 0.22 - mid, s.x1 - 0.34 - mid};
}

std::vector<engine::Vec2> SlotsAt(const PieceKind& kind, std::initializer_list<double> fractions,
                                  float y) {
  auto [from, to] = DeckSpan(kind);
  std::vector<engine::Vec2> out;
  // A fraction of 0 is the stern end of the span and 1 the bow end; the slots keep the order in
  // which the fractions are given.
  for (double f : fractions) out.push_back({float(from + (to - from) * f), y});
  return out;
}

}  // namespace

std::vector<engine::Vec2> CombatShipCrewSlots(const PieceKind& kind) {
  // The first place is near the middle, the next towards the bow and the last towards the stern.
  // On a 1.3 wide ship they are at about -0.12, 0.06 and -0.29.
  return SlotsAt(kind, {0.42, 0.72, 0.14}, 0.02f);
}

std::vector<engine::Vec2> CombatShipWeaponSlots(const PieceKind& kind) {
  // These fractions fall between or beyond the crew's 0.14, 0.42 and 0.72, so no weapon shares a
  // crew member's place.
  return SlotsAt(kind, {0.88, 0.05, 0.58}, -0.02f);
}

engine::Vec2 UnitSize() { return {float(k_unitW), float(k_unitH)}; }

engine::Vec2 UnitPivot(int part, Family family) {
  // Bodies and weapon pictures stand on their feet; a crew arm turns about its shoulder.
  if (family == Family::Crew && part > 0)
    return {float(k_shoulderX / k_unitW), float(1 - k_shoulderY / k_unitH)};
  // Drawing coordinates run down while pivots run up, hence the 1 minus: the feet at 0.68 of 0.72
  // give about 0.06, and the shoulder above gives about 0.43.
  return {float(k_bodyX / k_unitW), float(1 - k_feetY / k_unitH)};
}

engine::Vec2 UnitShoulderOffset() {
  // Points from the feet pivot to the shoulder, 0.04 forward and 0.27 up. An arm picture whose
  // pivot is placed there meets the body as it was drawn.
  return {float(k_shoulderX - k_bodyX), float(k_feetY - k_shoulderY)};
}

void PaintUnit(cairo_t* cr, int w, int h, const PieceKind& kind, int level, int part) {
  // As in PaintCombatShip, the scale is left on the context, so the caller has to restore it.
  cairo_scale(cr, w / k_unitW, h / k_unitH);
  std::string a = kind.assetName;
  if (kind.family == Family::Crew) {
    // Part 0 is the body and part 1 the arm with its tool; any other part is the empty-handed arm.
    if (part == 0)
      CrewBody(cr, a, level);
    else
      CrewArm(cr, a, level, part == 1);
  } else {
    WeaponUnit(cr, a, level, part);
  }
}

void PaintKindIcon(cairo_t* cr, int w, int h, const PieceKind& kind) {
  double r = std::min(w, h) * 0.47;
  Shape(
      cr, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0, r); }, Color::Hex(0x2c6688), 3, 0.35f,
      0.3f);
  S::Glow(cr, w / 2.0, h * 0.45, r * 0.9, S::k_turquoise.WithAlpha(0.5f));
  // A kind without an asset name gets the sail picture and returns before any board cells are
  // worked out.
  if (std::string(kind.assetName).empty()) {
    SailIcon(cr, w, h);
    return;
  }
  int cols = kind.Width(), rows = kind.Height();
  // The longer side takes 74% of the icon, inside the disc's 94%. A 3 x 2 piece at 100 pixels has
  // cells of about 24.7 and starts near (13, 25.3).
  double cell = std::min(w, h) * 0.74 / std::max(cols, rows);
  cairo_save(cr);
  cairo_translate(cr, (w - cols * cell) / 2, (h - rows * cell) / 2);
  cairo_scale(cr, cell, cell);
  PaintBoardPiece(cr, kind, 0);
  cairo_restore(cr);
}

}  // namespace art
