// The "Projectiles" atlas: "{ProjectileType}_{LL}", every picture drawn pointing up (the flight
// turns it to its direction) with its pivot at its middle. The kinds fired by pieces (cannon,
// harpoon, sawblade, tesla, swordsman, rifleman, bomber) come in levels 00 to 05, growing a little
// and gaining the level's trim and glow; the enemies' kinds (spit, thorn, arrow, bullet, sword,
// anchor, ink, barrel, net, hook) are fired at level 0 only and have "_00".
//
// Sizes are world units at scale 1: small enough to fly between ships and enemies, each with a
// solid silhouette so its shadow (the same sprite, darkened by the game) still reads.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/PaintKit.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

using Draw = std::function<void(cairo_t*, int level)>;

// Pads a single digit with a zero, so 5 becomes "05" and 12 stays "12".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Level 0 gets plain iron here and does not reach FrameColor.
Color Trim(int level) { return level == 0 ? S::k_iron : S::FrameColor(level); }

// A level's glow behind a piece's projectile: none at 0 to 2, the rarity colour from 3, gold at 5.
void LevelGlow(cairo_t* cr, double r, int level) {
  if (level < 3) return;
  // Level 5 is taken by the gold branch, so within levels 0 to 5 RarityColor sees just 3 and 4.
  Color c = level >= 5 ? S::k_goldLight : S::RarityColor(level);
  S::Glow(cr, 0, 0, r, c.WithAlpha(0.55f));
}

// --- Pieces' projectiles --------------------------------------------------------------------

void Cannonball(cairo_t* cr, int level) {
  // The glow is centred on the origin and has to come first, so that the solid ball covers its
  // middle.
  LevelGlow(cr, 0.2, level);
  Shape(
      cr, [](cairo_t* c) { Circle(c, 0, 0, 0.11); }, Color::Hex(0x3a4354), 2.5, 0.6f, 0.35f);
  Dot(cr, -0.035, -0.04, 0.03, Color{1, 1, 1, 0.55f});
  if (level > 0) {
    // A band round the ball in the level's trim.
    cairo_save(cr);
    // The band's rectangle is 0.24 wide and the ball 0.22, so clipping to the ball trims the
    // band's ends to the round edge. A cairo clip can only shrink, hence the save and restore
    // around it.
    Circle(cr, 0, 0, 0.11);
    cairo_clip(cr);
    cairo_rectangle(cr, -0.12, 0.015, 0.24, 0.035);
    S::SetColor(cr, Trim(level));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Drawn from the barb's tip at y = -0.34 to the rope's end at 0.36, a length of 0.70 that has to
// fit the 0.74 height given in k_kinds.
void Harpoon(cairo_t* cr, int level) {
  LevelGlow(cr, 0.22, level);
  // Rope tail, shaft, then the barbed head on top.
  cairo_move_to(cr, 0, 0.2);
  // The two control points sway to opposite sides, which bends the rope into an S. It starts at
  // 0.2, under the shaft's end at 0.22, so the shaft hides the joint.
  cairo_curve_to(cr, 0.05, 0.26, -0.05, 0.3, 0.01, 0.36);
  S::SetColor(cr, S::k_woodLight);
  // The context is scaled to world units at this point, so a bare 2 would be two whole units wide;
  // UserPx gives the width that suits the current scale.
  cairo_set_line_width(cr, S::UserPx(cr, 2));
  cairo_stroke(cr);
  Rod(cr, 0, 0.22, 0, -0.14, S::k_woodLight, 3.5);
  Shape(
      cr,
      [](cairo_t* c) {
        // The head's base at y = -0.12 reaches below the shaft's top at -0.14, which leaves no gap
        // between them.
        cairo_move_to(c, 0, -0.34);
        cairo_line_to(c, 0.08, -0.16);
        cairo_line_to(c, 0.03, -0.18);
        cairo_line_to(c, 0.03, -0.12);
        cairo_line_to(c, -0.03, -0.12);
        cairo_line_to(c, -0.03, -0.18);
        cairo_line_to(c, -0.08, -0.16);
        cairo_close_path(c);
      },
      level > 0 ? S::Tint(Trim(level), 0.2f) : S::k_steel, 2, 0.6f);
}

void SawBlade(cairo_t* cr, int level) {
  LevelGlow(cr, 0.26, level);
  const int teeth = 12;
  Shape(
      cr,
      [](cairo_t* c) {
        // With no current point, the first cairo_line_to acts as a move, so the loop needs no
        // special case for the first tooth.
        cairo_new_sub_path(c);
        for (int i = 0; i < teeth; ++i) {
          // A tooth takes 30 degrees: it climbs from radius 0.15 at its start to 0.2 at 65 percent
          // of the step (19.5 degrees), then drops back to 0.15 at 30. The uneven split makes the
          // teeth lean in one direction.
          double a0 = i * 2 * M_PI / teeth, a1 = a0 + 2 * M_PI / teeth * 0.65;
          cairo_line_to(c, 0.15 * std::cos(a0), 0.15 * std::sin(a0));
          cairo_line_to(c, 0.2 * std::cos(a1), 0.2 * std::sin(a1));
        }
        cairo_close_path(c);
      },
      S::k_silver, 2.5, 0.5f, 0.3f);
  // The trim colour sits on the hub, so the steel teeth look the same at every level.
  Shape(
      cr, [](cairo_t* c) { Circle(c, 0, 0, 0.075); }, Trim(level), 2, 0.5f);
  Dot(cr, 0, 0, 0.025, S::k_navy);
}

// The blue glow is part of the picture at every level, so LevelGlow is not used. Levels 0 to 4
// differ in size alone; level 5 also turns the bolt gold.
void TeslaBolt(cairo_t* cr, int level) {
  S::Glow(cr, 0, 0, 0.26, Color::Hex(0x8ff4ff).WithAlpha(0.6f));
  auto bolt = [](cairo_t* c) {
    cairo_move_to(c, 0.03, -0.3);
    cairo_line_to(c, -0.09, 0.0);
    cairo_line_to(c, 0.0, 0.0);
    cairo_line_to(c, -0.05, 0.3);
    cairo_line_to(c, 0.1, -0.05);
    cairo_line_to(c, 0.01, -0.05);
    cairo_line_to(c, 0.1, -0.3);
    cairo_close_path(c);
  };
  Shape(cr, bolt, level >= 5 ? S::k_goldLight : Color::Hex(0xcffbff), 2, 0.6f, 0.15f);
}

// Shared by Swordsman and RustySword, which differ through the two colours; the level has no
// effect on the drawing. The parts run from the tip down, and the guard at y = 0.07 to 0.115 is
// painted after the blade to cover its foot at 0.08.
void ThrownSword(cairo_t* cr, int level, Color blade, Color hilt) {
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, -0.035, 0.08);
        cairo_line_to(c, -0.035, -0.2);
        cairo_line_to(c, 0, -0.27);
        cairo_line_to(c, 0.035, -0.2);
        cairo_line_to(c, 0.035, 0.08);
        cairo_close_path(c);
      },
      blade, 2, 0.6f);
  Line(cr, 0, -0.18, 0, 0.06, S::Tint(blade, -0.2f), 1.2);
  Shape(
      cr, [](cairo_t* c) { S::RoundedRect(c, -0.1, 0.07, 0.2, 0.045, 0.02); }, hilt, 2);
  Rod(cr, 0, 0.12, 0, 0.2, S::k_woodDark, 3);
  Dot(cr, 0, 0.23, 0.025, hilt);
  (void)level;
}

void Swordsman(cairo_t* cr, int level) {
  LevelGlow(cr, 0.26, level);
  // Raising level 0 to 1 keeps the hilt off Trim's iron, so levels 0 and 1 share a hilt colour and
  // differ in size.
  ThrownSword(cr, level, S::k_silver, Trim(std::max(level, 1)));
}

void RifleBullet(cairo_t* cr, int level) {
  LevelGlow(cr, 0.14, level);
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, -0.04, 0.1);
        cairo_line_to(c, -0.04, -0.03);
        // Two mirrored curves meet at (0, -0.13) to form the nose, so a change to one needs the
        // same change with x negated in the other.
        cairo_curve_to(c, -0.04, -0.09, -0.01, -0.12, 0, -0.13);
        cairo_curve_to(c, 0.01, -0.12, 0.04, -0.09, 0.04, -0.03);
        cairo_line_to(c, 0.04, 0.1);
        cairo_close_path(c);
      },
      level > 0 ? Trim(level) : S::k_brass, 2, 0.6f);
  // The groove is shaded from brass at every level, even where the body has taken the level's
  // trim.
  Line(cr, -0.035, 0.0, 0.035, 0.0, S::Tint(S::k_brass, -0.35f), 1.2);
}

void Bomb(cairo_t* cr, int level) {
  LevelGlow(cr, 0.24, level);
  // The cap goes under the ball. It spans y = -0.15 to -0.09 and the ball's top is at 0.02 - 0.13
  // = -0.11, so 0.04 of the cap stays visible.
  Shape(
      cr, [](cairo_t* c) { S::RoundedRect(c, -0.05, -0.15, 0.1, 0.06, 0.015); }, Trim(level), 2);
  cairo_move_to(cr, 0, -0.15);
  cairo_curve_to(cr, 0.02, -0.2, 0.06, -0.2, 0.07, -0.23);
  S::SetColor(cr, S::k_woodLight);
  cairo_set_line_width(cr, S::UserPx(cr, 2));
  cairo_stroke(cr);
  // The spark is placed just past the fuse's end at (0.07, -0.23); move the two together.
  S::Glow(cr, 0.075, -0.24, 0.05, Color::Hex(0xffd35a));
  Shape(
      cr, [](cairo_t* c) { Circle(c, 0, 0.02, 0.13); }, Color::Hex(0x2f3747), 2.5, 0.6f, 0.3f);
  Dot(cr, -0.045, -0.03, 0.03, Color{1, 1, 1, 0.5f});
}

// --- Enemies' projectiles -------------------------------------------------------------------

void Spit(cairo_t* cr, int) {
  // A green gob with a drip trailing behind (down).
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 0, -0.13);
        cairo_curve_to(c, 0.13, -0.13, 0.12, 0.06, 0.03, 0.1);
        // The control points at 0.16 and 0.18 pull the drip down without being reached: halfway
        // along, the curve is at about y = 0.153.
        cairo_curve_to(c, 0.02, 0.16, -0.02, 0.18, -0.03, 0.1);
        cairo_curve_to(c, -0.12, 0.06, -0.13, -0.13, 0, -0.13);
        cairo_close_path(c);
      },
      S::Tint(S::k_creatureGreen, 0.15f), 2, 0.5f, 0.3f);
  Dot(cr, -0.04, -0.06, 0.025, Color{1, 1, 1, 0.7f});
}

void Thorn(cairo_t* cr, int) {
  Shape(
      cr,
      [](cairo_t* c) {
        // Both long edges start from the tip and mirror each other, widening to 0.06 on either
        // side at the base.
        cairo_move_to(c, 0, -0.22);
        cairo_curve_to(c, 0.03, -0.1, 0.07, 0.08, 0.06, 0.16);
        cairo_curve_to(c, 0.02, 0.2, -0.02, 0.2, -0.06, 0.16);
        cairo_curve_to(c, -0.07, 0.08, -0.03, -0.1, 0, -0.22);
        cairo_close_path(c);
      },
      S::k_creaturePurple, 2, 0.55f, 0.3f);
  Line(cr, 0, -0.12, 0, 0.12, S::Tint(S::k_creaturePurple, 0.45f), 1.2);
}

void Arrow(cairo_t* cr, int) {
  Rod(cr, 0, 0.24, 0, -0.18, S::k_bone, 2.5);
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 0, -0.3);
        cairo_line_to(c, 0.055, -0.17);
        cairo_line_to(c, -0.055, -0.17);
        cairo_close_path(c);
      },
      S::k_rust, 2, 0.5f);
  // Side takes the values -1 and 1, which mirrors one vane across the shaft. It is painted after
  // the shaft, so the vanes' inner edges lie over it.
  for (int side = -1; side <= 1; side += 2)
    Shape(
        cr,
        [side](cairo_t* c) {
          cairo_move_to(c, 0, 0.12);
          cairo_line_to(c, side * 0.06, 0.18);
          cairo_line_to(c, side * 0.06, 0.28);
          cairo_line_to(c, 0, 0.23);
          cairo_close_path(c);
        },
        S::k_brick, 1.5, 0.4f);
}

void MusketBall(cairo_t* cr, int) {
  S::Glow(cr, 0, 0.02, 0.13, Color::Hex(0xffcf6a).WithAlpha(0.5f));
  Shape(
      cr, [](cairo_t* c) { Circle(c, 0, 0, 0.065); }, Color::Hex(0x7d8494), 2, 0.6f, 0.35f);
}

void RustySword(cairo_t* cr, int level) {
  ThrownSword(cr, level, Color::Hex(0xb5aa98), S::k_rust);
  // Notches and rust spots on the blade.
  Dot(cr, 0.02, -0.1, 0.014, S::k_rust);
  Dot(cr, -0.015, 0.0, 0.012, S::k_rust);
}

void Anchor(cairo_t* cr, int) {
  Color iron = S::Tint(S::k_zombieGrey, -0.15f);
  Rod(cr, 0, -0.18, 0, 0.14, iron, 4);
  Rod(cr, -0.1, -0.12, 0.1, -0.12, iron, 3.5);
  Shape(
      cr,
      [](cairo_t* c) {
        // Angles grow clockwise on screen because y points down, so 90 degrees is the bottom. The
        // outer arc runs backwards from 171 to 9 degrees through the bottom, and the inner one
        // returns from 14.4 to 165.6. Opposite directions make a closed crescent, with the points
        // at x = 0.2 and -0.2 as its flukes.
        cairo_arc_negative(c, 0, 0.02, 0.17, M_PI * 0.95, M_PI * 0.05);
        cairo_line_to(c, 0.2, 0.0);
        cairo_arc(c, 0, 0.02, 0.12, M_PI * 0.08, M_PI * 0.92);
        cairo_line_to(c, -0.2, 0.0);
        cairo_close_path(c);
      },
      iron, 2.5, 0.5f);
  Shape(
      cr, [](cairo_t* c) { Circle(c, 0, -0.22, 0.045); }, S::k_rust, 2, 0.4f);
}

void InkBlob(cairo_t* cr, int) {
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_new_sub_path(c);
        for (int i = 0; i < 16; ++i) {
          // Sixteen points, 22.5 degrees apart, alternate between a far and a near radius. The
          // sine makes them uneven without random numbers, so the blob is the same on every build:
          // point 0 lies at 0.16 and point 1 at 0.12 + 0.015 * sin(1.7), about 0.135.
          double a = i * M_PI / 8, r = (i % 2 ? 0.12 : 0.16) + 0.015 * std::sin(i * 1.7);
          cairo_line_to(c, r * std::cos(a), r * std::sin(a));
        }
        cairo_close_path(c);
      },
      Color::Hex(0x2b1d40), 2, 0.35f, 0.2f);
  Dot(cr, -0.045, -0.05, 0.03, Color::Hex(0x9b7fd0).WithAlpha(0.8f));
  for (double x : {-0.13, 0.14}) Dot(cr, x, 0.16, 0.03, Color::Hex(0x2b1d40));
}

void Barrel(cairo_t* cr, int) {
  auto barrel = [](cairo_t* c) {
    cairo_move_to(c, -0.12, -0.15);
    cairo_curve_to(c, -0.17, -0.05, -0.17, 0.05, -0.12, 0.15);
    cairo_line_to(c, 0.12, 0.15);
    cairo_curve_to(c, 0.17, 0.05, 0.17, -0.05, 0.12, -0.15);
    cairo_close_path(c);
  };
  Shape(cr, barrel, S::k_wood, 2.5, 0.4f, 0.3f);
  // At y = 0.09 the bulging side is about 0.144 from the middle, so hoops drawn to 0.15 stand out
  // slightly from the staves.
  for (double y : {-0.09, 0.09}) Line(cr, -0.15, y, 0.15, y, S::k_iron, 3);
  // The skull mark and a lit fuse: this one explodes.
  Dot(cr, 0, 0, 0.045, S::k_bone);
  for (double x : {-0.016, 0.016}) Dot(cr, x, -0.005, 0.011, S::k_navy);
  cairo_move_to(cr, 0.04, -0.15);
  cairo_curve_to(cr, 0.05, -0.2, 0.09, -0.2, 0.1, -0.23);
  S::SetColor(cr, S::k_woodLight);
  cairo_set_line_width(cr, S::UserPx(cr, 2));
  cairo_stroke(cr);
  S::Glow(cr, 0.1, -0.235, 0.05, Color::Hex(0xffd35a));
}

void NetBundle(cairo_t* cr, int) {
  // A flung net opening in flight: a rope square with weights at the corners.
  auto net = [](cairo_t* c) {
    cairo_move_to(c, 0, -0.2);
    cairo_curve_to(c, 0.1, -0.12, 0.16, -0.08, 0.2, 0.0);
    cairo_curve_to(c, 0.12, 0.08, 0.08, 0.12, 0.0, 0.2);
    cairo_curve_to(c, -0.08, 0.12, -0.12, 0.08, -0.2, 0.0);
    cairo_curve_to(c, -0.16, -0.08, -0.1, -0.12, 0, -0.2);
    cairo_close_path(c);
  };
  net(cr);
  S::SetColor(cr, S::k_navy, 0.2f);
  cairo_fill(cr);
  cairo_save(cr);
  net(cr);
  cairo_clip(cr);
  // Eight offsets give eight strands in each diagonal direction. The dark strands are finished
  // before the light ones start; in a single loop, a later strand's dark edge would cut across
  // light rope already drawn.
  for (double d = -0.3; d <= 0.3; d += 0.08) {
    Line(cr, d - 0.3, -0.3, d + 0.3, 0.3, S::k_navy, 3);
    Line(cr, d + 0.3, -0.3, d - 0.3, 0.3, S::k_navy, 3);
  }
  for (double d = -0.3; d <= 0.3; d += 0.08) {
    Line(cr, d - 0.3, -0.3, d + 0.3, 0.3, S::k_deck, 1.3);
    Line(cr, d + 0.3, -0.3, d - 0.3, 0.3, S::k_deck, 1.3);
  }
  // The clip has to go before the rim is stroked, or the outer half of the rim's width would be
  // cut off.
  cairo_restore(cr);
  net(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 5));
  cairo_stroke_preserve(cr);
  S::SetColor(cr, S::k_woodLight);
  cairo_set_line_width(cr, S::UserPx(cr, 2.5));
  cairo_stroke(cr);
  // Naming the type in the first entry is enough for the whole list. The lambda copies x and y
  // under their own names because C++17 does not let it capture structured bindings directly.
  for (auto [x, y] : {std::pair{0.0, -0.2}, {0.2, 0.0}, {0.0, 0.2}, {-0.2, 0.0}})
    Shape(
        cr, [x = x, y = y](cairo_t* c) { Circle(c, x, y, 0.035); }, S::k_iron, 1.5, 0.6f);
}

void Hook(cairo_t* cr, int) {
  // A rusty hook, point first, on a length of chain.
  for (int i = 0; i < 3; ++i) {
    double y = 0.08 + i * 0.065;
    cairo_save(cr);
    cairo_translate(cr, 0, y);
    // The middle link is squeezed to half width, as if seen from the side. The scale is undone
    // before the stroke: the path keeps its shape, while the line keeps an even thickness.
    cairo_scale(cr, i % 2 ? 0.5 : 1, 1);
    Circle(cr, 0, 0, 0.035);
    cairo_restore(cr);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, S::UserPx(cr, 4));
    cairo_stroke_preserve(cr);
    S::SetColor(cr, S::k_steel);
    cairo_set_line_width(cr, S::UserPx(cr, 1.8));
    cairo_stroke(cr);
  }
  // The hook itself, an upturned J with its point leading and a barb.
  auto hook = [](cairo_t* c) {
    // An open path, meant for stroking. It goes up the shank, over the top through y = -0.16, and
    // down to (0.12, 0), where the separate barb takes over.
    cairo_move_to(c, -0.04, 0.07);
    cairo_line_to(c, -0.04, -0.08);
    cairo_arc(c, 0.04, -0.08, 0.08, M_PI, 2 * M_PI);
    cairo_line_to(c, 0.12, 0.0);
  };
  Color iron = Color::Hex(0x8d959e);
  hook(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 9));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The barb is painted between the wide dark stroke and the narrow light one, so the light stroke
  // runs over the joint and ties the two together.
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 0.12, 0.07);
        cairo_line_to(c, 0.165, -0.01);
        cairo_line_to(c, 0.075, -0.01);
        cairo_close_path(c);
      },
      iron, 2.2, 0.5f);
  hook(cr);
  S::SetColor(cr, iron);
  cairo_set_line_width(cr, S::UserPx(cr, 4.5));
  cairo_stroke(cr);
  Dot(cr, 0.0, -0.14, 0.014, S::k_rust);
}

// One row of the atlas. The draw function works around the origin in world units, and its picture
// should fit within half of w and h on either side.
struct Kind {
  const char* name;
  float w, h;  // world units at level 0
  bool levelled;
  void (*draw)(cairo_t*, int);
};

// Seven levelled kinds with six pictures and ten others with one make 52 sprites. The paint
// functions hold references to these rows, which works because the table lives as long as the
// program.
const Kind k_kinds[] = {
    {"cannon", 0.3f, 0.3f, true, Cannonball},    {"harpoon", 0.24f, 0.74f, true, Harpoon},
    {"sawblade", 0.46f, 0.46f, true, SawBlade},  {"tesla", 0.4f, 0.66f, true, TeslaBolt},
    {"swordsman", 0.3f, 0.54f, true, Swordsman}, {"rifleman", 0.16f, 0.3f, true, RifleBullet},
    {"bomber", 0.36f, 0.52f, true, Bomb},        {"spit", 0.3f, 0.34f, false, Spit},
    {"thorn", 0.18f, 0.46f, false, Thorn},       {"arrow", 0.16f, 0.64f, false, Arrow},
    {"bullet", 0.24f, 0.24f, false, MusketBall}, {"sword", 0.28f, 0.54f, false, RustySword},
    {"anchor", 0.46f, 0.5f, false, Anchor},      {"ink", 0.38f, 0.38f, false, InkBlob},
    {"barrel", 0.38f, 0.5f, false, Barrel},      {"net", 0.46f, 0.46f, false, NetBundle},
    {"hook", 0.36f, 0.5f, false, Hook},
};

}  // namespace

void BuildProjectilesAtlas(SpriteTable& table) {
  for (const Kind& k : k_kinds) {
    for (int level = 0; level <= (k.levelled ? 5 : 0); ++level) {
      // A higher level flies a slightly larger picture; the drawing keeps its proportions.
      float grow = 1 + 0.06f * level;
      // The cell and the drawing grow by the same factor: the level 5 cannonball has 1 + 0.06 * 5
      // = 1.3, so its cell is 0.39 instead of 0.3.
      float w = k.w * grow, h = k.h * grow;
      table.AddUnits(std::string(k.name) + "_" + Two(level), w, h,
                     [&k, w, h, grow, level](cairo_t* cr, int pw, int ph) {
                       // Cairo applies the last transform first: grow, then move to the middle,
                       // then convert to pixels. For the cannonball at level 5, x = 0.15 becomes
                       // 0.195, then 0.39, which is the right edge at pw.
                       cairo_scale(cr, pw / w, ph / h);
                       cairo_translate(cr, w / 2, h / 2);
                       cairo_scale(cr, grow, grow);
                       k.draw(cr, level);
                     });
    }
  }
}

}  // namespace art
