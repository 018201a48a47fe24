// The "Enemies" atlas: the three families facing left, from the right of the battle.
//
// Creatures (squid-like "CreatureBase", crab-like "CreatureSpecial", the kraken "CreatureBoss")
// are whole pictures by frame: "{Type}_00" idle, "_01" attack, and for the boss "_02" its regular
// (ink) attack; the kraken adds its two raised tentacles "_Arm1" and "_Arm2" and the strike
// tentacle "_Tentacle". Skeletons (bone and rust, on log rafts) and zombies (sickly green and
// grey, in rotten boats) come in parts: "_Body", "_Platform", the weapon arm "_ArmR", the musket
// skeleton's second arm "_ArmL", and for zombies the empty hand after a throw "_Arm". The
// skeleton captain sails his own wreck, painted with his body. "SkeletonBoss_00" and
// "ZombieBoss_00" are portraits for the boss bar. Layouts: EnemyArt.h.
//
// Painting frame: world units, origin at the enemy's position, y down (Cairo's way). Bosses are
// the ordinary figures painted larger (k_bossScale), with their own hats, coats and wrecks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/BattleArt.h"
#include "content/art/EnemyArt.h"
#include "content/art/PaintKit.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

// Canvases: width, height and the origin's distance from the top, in world units.
constexpr double k_w = 1.7, k_h = 1.8, k_top = 1.0;
constexpr double k_bossW = 4.4, k_bossH = 4.6, k_bossTop = 2.6;
constexpr double k_bossScale = 2.3;

// Shoulders in the ordinary frame (y down).
constexpr double k_skelShoulder[2] = {0.0, -0.26};
constexpr double k_skelShoulderL[2] = {0.12, -0.24};
constexpr double k_zombShoulder[2] = {-0.02, -0.2};
// The kraken's tentacle roots in the boss frame (y down).
constexpr double k_krakenArm1[2] = {-0.95, 0.55};
constexpr double k_krakenArm2[2] = {1.05, 0.45};

const Color k_boneShade = S::Tint(S::k_bone, -0.25f);
const Color k_zombieSkin = S::k_zombieGreen;
const Color k_rot = S::Tint(S::k_zombieGrey, -0.25f);

bool IsBoss(const std::string& name) { return name.find("Boss") != std::string::npos; }

// A thick outlined stroke along the current path (tentacles, limbs).
void Limb(cairo_t* cr, const Path& path, Color c, double px540) {
  path(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, px540 + 5));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  path(cr);
  S::SetColor(cr, c);
  cairo_set_line_width(cr, S::UserPx(cr, px540));
  cairo_stroke(cr);
}

// A big cartoon eye looking left; `lid` 0..1 closes it from the top (0.35 looks cross).
void Eye(cairo_t* cr, double x, double y, double r, double lid, Color skin) {
  Shape(
      cr, [&](cairo_t* c) { Circle(c, x, y, r); }, Color::White(), 2.5, 0.2f, 0.12f);
  Dot(cr, x - r * 0.35, y + r * 0.05, r * 0.5, S::k_navy);
  Dot(cr, x - r * 0.5, y - r * 0.12, r * 0.17, Color::White());
  if (lid > 0) {
    cairo_save(cr);
    Circle(cr, x, y, r);
    cairo_clip(cr);
    double ly = y - r + 2 * r * lid;
    cairo_move_to(cr, x - r * 1.2, y - r * 1.2);
    cairo_line_to(cr, x + r * 1.2, y - r * 1.2);
    cairo_line_to(cr, x + r * 1.2, ly - r * 0.3);
    cairo_line_to(cr, x - r * 1.2, ly + r * 0.3);
    cairo_close_path(cr);
    S::SetColor(cr, skin);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    Line(cr, x - r * 1.05, ly + r * 0.3, x + r * 1.05, ly - r * 0.3, S::k_navy, 3);
  }
}

// --- Creatures ------------------------------------------------------------------------------

void SquidTentacles(cairo_t* cr, Color c) {
  for (int i = 0; i < 5; ++i) {
    double x = -0.28 + i * 0.15, sway = (i % 2 ? 1 : -1) * 0.06;
    Limb(
        cr,
        [&](cairo_t* p) {
          cairo_move_to(p, x, 0.1);
          cairo_curve_to(p, x + sway, 0.35, x - sway, 0.5, x + sway * 1.5, 0.66);
        },
        c, 9);
  }
}

void Squid(cairo_t* cr, int frame) {
  Color body = S::k_creatureGreen, dark = S::Tint(body, -0.3f);
  SquidTentacles(cr, dark);
  cairo_save(cr);
  if (frame == 1) {
    // Lunging: leaning forward and squashed as it spits.
    cairo_translate(cr, -0.04, 0.25);
    cairo_rotate(cr, -0.12);
    cairo_scale(cr, 1.06, 0.92);
    cairo_translate(cr, 0, -0.25);
  }
  auto mantle = [](cairo_t* c) {
    cairo_move_to(c, 0.06, -0.8);
    cairo_curve_to(c, 0.42, -0.8, 0.52, -0.3, 0.45, 0.08);
    cairo_curve_to(c, 0.4, 0.3, -0.32, 0.3, -0.38, 0.08);
    cairo_curve_to(c, -0.44, -0.3, -0.3, -0.8, 0.06, -0.8);
    cairo_close_path(c);
  };
  Shape(cr, mantle, body, 3, 0.45f, 0.3f);
  // Fins at the top and spots on the back.
  for (auto [x, y, r] : {std::tuple{0.22, -0.55, 0.06}, {0.32, -0.3, 0.05}, {0.1, -0.66, 0.04}})
    Dot(cr, x, y, r, S::Tint(body, -0.18f));
  Eye(cr, -0.14, -0.28, 0.17, frame == 1 ? 0.3 : 0, body);
  Eye(cr, 0.16, -0.32, 0.14, frame == 1 ? 0.3 : 0, body);
  if (frame == 1) {
    Shape(
        cr, [](cairo_t* c) { Circle(c, -0.3, 0.04, 0.08); }, Color::Hex(0x6b1f3a), 2.5, 0.1f);
    Dot(cr, -0.3, 0.07, 0.04, Color::Hex(0xe56a8a));
  } else {
    cairo_arc(cr, -0.2, -0.02, 0.08, M_PI * 0.55, M_PI * 0.95);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, S::UserPx(cr, 2.5));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void CrabClaw(cairo_t* cr, double x, double y, double s, bool open, Color c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  Shape(
      cr,
      [open](cairo_t* p) {
        double gap = open ? 0.55 : 0.2;
        cairo_move_to(p, 0.12, 0.02);
        cairo_curve_to(p, 0.05, -0.14, -0.18, -0.16, -0.26, -0.04 - gap * 0.1);
        cairo_line_to(p, -0.08, -0.02);
        cairo_line_to(p, -0.24, 0.04 + gap * 0.12);
        cairo_curve_to(p, -0.16, 0.14, 0.04, 0.14, 0.12, 0.02);
        cairo_close_path(p);
      },
      c, 2.5, 0.45f, 0.3f);
  cairo_restore(cr);
}

void Crab(cairo_t* cr, int frame) {
  Color shell = S::k_creaturePurple, light = S::Tint(shell, 0.35f);
  bool attack = frame == 1;
  // Legs behind the shell.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      double x = side * (0.2 + i * 0.13);
      Limb(
          cr,
          [&](cairo_t* p) {
            cairo_move_to(p, x * 0.6, 0.1);
            cairo_line_to(p, x + side * 0.12, 0.3);
            cairo_line_to(p, x + side * 0.16, 0.6);
          },
          S::Tint(shell, -0.2f), 6);
    }
  // The far claw behind, the near claw in front.
  Limb(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, 0.4, 0.0);
        cairo_line_to(p, 0.62, attack ? -0.4 : -0.2);
      },
      S::Tint(shell, -0.2f), 7);
  CrabClaw(cr, 0.66, attack ? -0.5 : -0.3, 0.7, attack, S::Tint(shell, -0.1f));
  // Eye stalks.
  for (auto [x, top] : {std::pair{-0.2, -0.62}, {0.06, -0.68}})
    Limb(
        cr,
        [x = x, top = top](cairo_t* p) {
          cairo_move_to(p, x + 0.04, -0.2);
          cairo_line_to(p, x, top);
        },
        light, 5);
  auto body = [](cairo_t* c) {
    cairo_move_to(c, -0.56, 0.06);
    cairo_curve_to(c, -0.56, -0.34, 0.58, -0.36, 0.58, 0.06);
    cairo_curve_to(c, 0.4, 0.24, -0.4, 0.24, -0.56, 0.06);
    cairo_close_path(c);
  };
  // Thorns along the shell's top: what it shoots.
  for (int i = 0; i < 5; ++i) {
    double x = -0.32 + i * 0.17, y = -0.2 - 0.06 * std::sin((i + 0.5) / 5.0 * M_PI);
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, x - 0.06, y + 0.06);
          cairo_line_to(c, x + 0.02, y - 0.14);
          cairo_line_to(c, x + 0.07, y + 0.06);
          cairo_close_path(c);
        },
        Color::Hex(0xd6a3f0), 2, 0.5f);
  }
  Shape(cr, body, shell, 3, 0.45f, 0.3f);
  for (auto [x, y] : {std::pair{0.1, -0.1}, {0.3, -0.04}, {-0.12, -0.16}})
    Dot(cr, x, y, 0.045, S::Tint(shell, 0.2f));
  Eye(cr, -0.2, -0.64, 0.12, attack ? 0.35 : 0, light);
  Eye(cr, 0.06, -0.7, 0.11, attack ? 0.35 : 0, light);
  // Mouth.
  if (attack) {
    Shape(
        cr, [](cairo_t* c) { S::RoundedRect(c, -0.44, -0.04, 0.16, 0.12, 0.05); },
        Color::Hex(0x4a1230), 2.2, 0.1f);
  } else {
    Line(cr, -0.44, 0.02, -0.3, 0.04, S::k_navy, 2.5);
  }
  // The near claw, raised to strike in the attack frame.
  Limb(
      cr,
      [&](cairo_t* p) {
        cairo_move_to(p, -0.36, 0.0);
        cairo_line_to(p, -0.5, attack ? -0.36 : -0.06);
      },
      S::Tint(shell, -0.1f), 8);
  CrabClaw(cr, -0.56, attack ? -0.48 : -0.12, 0.9, attack, shell);
}

// The kraken's tentacle with suckers, along a curve from (x0, y0) to a curled tip.
void KrakenTentacle(cairo_t* cr, double x0, double y0, double x1, double y1, double cx, double cy,
                    double width, Color c) {
  auto path = [&](cairo_t* p) {
    cairo_move_to(p, x0, y0);
    cairo_curve_to(p, cx, cy, cx, cy, x1, y1);
  };
  Limb(cr, path, c, width);
  // Suckers along the inner side.
  for (int i = 1; i < 6; ++i) {
    double t = i / 6.0, u = 1 - t;
    double x = u * u * u * x0 + 3 * u * u * t * cx + 3 * u * t * t * cx + t * t * t * x1;
    double y = u * u * u * y0 + 3 * u * u * t * cy + 3 * u * t * t * cy + t * t * t * y1;
    Shape(
        cr, [&](cairo_t* p) { Circle(p, x, y + 0.02, 0.045 * (1.2 - t * 0.6)); },
        Color::Hex(0xf0b8e0), 1.5, 0.3f);
  }
}

void Kraken(cairo_t* cr, int frame) {
  Color body = S::Tint(S::k_creaturePurple, -0.05f), spot = S::k_creatureGreen;
  cairo_save(cr);
  if (frame == 1) {  // slamming: pulled down and wide
    cairo_translate(cr, 0, 1.2);
    cairo_scale(cr, 1.06, 0.9);
    cairo_translate(cr, 0, -1.2);
  }
  // Tentacles into the water.
  for (int i = 0; i < 6; ++i) {
    double x = -0.85 + i * 0.36, dir = i < 3 ? -1 : 1;
    KrakenTentacle(cr, x, 0.6, x + dir * 0.35, 1.82, x + dir * 0.05, 1.5, 22,
                   S::Tint(body, -0.15f));
  }
  auto mantle = [](cairo_t* c) {
    cairo_move_to(c, 0.1, -2.3);
    cairo_curve_to(c, 1.05, -2.3, 1.35, -1.0, 1.25, 0.2);
    cairo_curve_to(c, 1.2, 0.95, -1.05, 0.95, -1.15, 0.2);
    cairo_curve_to(c, -1.25, -1.0, -0.85, -2.3, 0.1, -2.3);
    cairo_close_path(c);
  };
  // A crown of spines: this one is the boss.
  for (int i = 0; i < 5; ++i) {
    double a = -M_PI / 2 + (i - 2) * 0.36, x = 0.1 + 1.05 * std::cos(a),
           y = -1.2 + 1.05 * std::sin(a);
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, x - 0.16 * std::sin(a) * -1 - 0.12, y + 0.1);
          cairo_line_to(c, x + 0.45 * std::cos(a), y + 0.45 * std::sin(a));
          cairo_line_to(c, x + 0.14, y + 0.1);
          cairo_close_path(c);
        },
        S::k_gold, 2.5, 0.5f);
  }
  Shape(cr, mantle, body, 4.5, 0.45f, 0.3f);
  for (auto [x, y, r] : {std::tuple{0.75, -1.4, 0.16},
                         {0.95, -0.8, 0.11},
                         {0.5, -1.85, 0.12},
                         {-0.6, -1.65, 0.1},
                         {0.9, -0.2, 0.09}})
    Shape(
        cr, [x = x, y = y, r = r](cairo_t* c) { Circle(c, x, y, r); }, spot, 2, 0.4f);
  double lid = frame == 1 ? 0.45 : 0.0;
  Eye(cr, -0.5, -0.85, 0.4, lid, body);
  Eye(cr, 0.42, -0.92, 0.34, lid, body);
  // Mouth: a grin of teeth, gritted for the slam, wide open for the ink.
  if (frame == 2) {
    Shape(
        cr, [](cairo_t* c) { cairo_arc(c, -0.45, 0.12, 0.32, 0, 2 * M_PI); }, Color::Hex(0x2b1040),
        3, 0.1f);
    Dot(cr, -0.45, 0.22, 0.15, Color::Hex(0x3a1d5c));
    for (int i = 0; i < 4; ++i)
      Dot(cr, -0.7 - i * 0.12, 0.15 + i * 0.1, 0.05 - i * 0.008, Color::Hex(0x2b1d40));
  } else {
    double y = 0.12, hw = 0.42;
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, -0.45 - hw, y);
          cairo_curve_to(c, -0.45 - hw * 0.5, y + (frame == 1 ? 0.12 : 0.22), -0.45 + hw * 0.5,
                         y + (frame == 1 ? 0.12 : 0.22), -0.45 + hw, y - 0.04);
          cairo_close_path(c);
        },
        Color::Hex(0x2b1040), 3, 0.1f);
    for (int i = 0; i < 5; ++i) {
      double x = -0.45 - hw * 0.75 + i * hw * 0.36;
      Shape(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, x - 0.05, y);
            cairo_line_to(c, x, y + 0.09);
            cairo_line_to(c, x + 0.05, y - 0.01);
            cairo_close_path(c);
          },
          S::k_cream, 1.5, 0.3f);
    }
  }
  cairo_restore(cr);
}

void KrakenArm(cairo_t* cr, bool first) {
  Color c = S::Tint(S::k_creaturePurple, -0.15f);
  if (first)
    KrakenTentacle(cr, k_krakenArm1[0], k_krakenArm1[1], -1.9, -1.2, -2.0, 0.2, 26, c);
  else
    KrakenTentacle(cr, k_krakenArm2[0], k_krakenArm2[1], 1.95, -1.3, 2.05, 0.1, 26, c);
}

void StrikeTentacle(cairo_t* cr, int w, int h) {
  // Foot at the bottom middle, tip curling over at the top, a splash at the water.
  cairo_scale(cr, w / 1.1, h / 2.4);
  KrakenTentacle(cr, 0.55, 2.25, 0.35, 0.25, 0.95, 1.0, 28, S::Tint(S::k_creaturePurple, -0.1f));
  for (int i = 0; i < 5; ++i) {
    double x = 0.15 + i * 0.2;
    Shape(
        cr, [&](cairo_t* c) { Circle(c, x, 2.25 - (i % 2) * 0.06, 0.09 + (i % 2) * 0.03); },
        S::k_foam, 2, 0.4f);
  }
}

// --- Skeletons ------------------------------------------------------------------------------

enum class Hat { Bandana, Tricorn, Captain };

void Skull(cairo_t* cr, double x, double y, double r, Hat hat, Color hatColor) {
  Shape(
      cr,
      [&](cairo_t* c) {
        Circle(c, x, y, r);
        S::RoundedRect(c, x - r * 0.75, y + r * 0.35, r * 1.1, r * 0.75, r * 0.2);
      },
      S::k_bone, 3, 0.45f, 0.25f);
  // Eye sockets with an ember glow, a nose and the teeth line, all turned left.
  for (auto [ex, er] : {std::pair{x - r * 0.42, r * 0.3}, {x + r * 0.22, r * 0.26}}) {
    Dot(cr, ex, y + r * 0.05, er, S::k_navy);
    Dot(cr, ex - er * 0.15, y + r * 0.08, er * 0.38, Color::Hex(0xffb347));
  }
  Dot(cr, x - r * 0.2, y + r * 0.45, r * 0.09, S::k_navy);
  for (int i = 0; i < 4; ++i)
    Line(cr, x - r * 0.62 + i * r * 0.25, y + r * 0.72, x - r * 0.62 + i * r * 0.25, y + r * 0.98,
         S::k_navy, 1.5);
  if (hat == Hat::Bandana) {
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_arc(c, x, y, r * 1.04, M_PI * 1.05, M_PI * 1.95);
          cairo_line_to(c, x + r * 1.05, y - r * 0.1);
          cairo_line_to(c, x + r * 1.6, y + r * 0.35);
          cairo_line_to(c, x + r * 1.2, y - r * 0.45);
          cairo_close_path(c);
        },
        hatColor, 2.5, 0.4f);
    for (double dx : {-0.4, 0.1, 0.55}) Dot(cr, x + r * dx, y - r * 0.6, r * 0.08, S::k_cream);
  } else {
    double brim = hat == Hat::Captain ? 1.75 : 1.5;
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, x - r * brim, y - r * 0.45);
          cairo_curve_to(c, x - r * 0.8, y - r * 2.0, x + r * 0.8, y - r * 2.0, x + r * brim,
                         y - r * 0.45);
          cairo_curve_to(c, x + r * 0.5, y - r * 0.8, x - r * 0.5, y - r * 0.8, x - r * brim,
                         y - r * 0.45);
          cairo_close_path(c);
        },
        hatColor, 2.5, 0.35f);
    Line(cr, x - r * 1.0, y - r * 0.76, x + r * 1.0, y - r * 0.76,
         hat == Hat::Captain ? S::k_gold : S::k_rust, 2);
    if (hat == Hat::Captain) {
      // The skull and crossbones on the captain's hat.
      Line(cr, x - r * 0.32, y - r * 1.4, x + r * 0.32, y - r * 0.95, S::k_bone, 2);
      Line(cr, x + r * 0.32, y - r * 1.4, x - r * 0.32, y - r * 0.95, S::k_bone, 2);
      Dot(cr, x, y - r * 1.22, r * 0.18, S::k_bone);
    }
  }
}

void Bone(cairo_t* cr, double x0, double y0, double x1, double y1, double px) {
  Rod(cr, x0, y0, x1, y1, S::k_bone, px);
}

void SkeletonBody(cairo_t* cr, bool musket, bool captain) {
  double x = 0.02;
  // Legs and feet on the raft's deck.
  for (double lx : {x - 0.08, x + 0.07}) {
    Bone(cr, lx, 0.04, lx - 0.02, 0.4, 4);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, lx - 0.09, 0.37, 0.12, 0.05, 0.02); }, S::k_bone,
        2);
  }
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, x - 0.14, -0.02, 0.28, 0.1, 0.04); }, S::k_bone, 2.5,
      0.4f);
  // The far arm hangs behind when no second arm is shown.
  if (!musket) Bone(cr, x + 0.1, -0.24, x + 0.17, 0.0, 3.5);
  // Spine and ribcage, a rusty coat for the musketeer and the captain.
  Bone(cr, x, -0.02, x, -0.3, 4);
  if (musket || captain) {
    Color coat = captain ? Color::Hex(0x6a2a2a) : S::k_rust;
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, x - 0.17, -0.32);
          cairo_line_to(c, x + 0.17, -0.32);
          cairo_line_to(c, x + 0.2, 0.12);
          cairo_line_to(c, x + 0.08, 0.08);
          cairo_line_to(c, x + 0.04, 0.16);
          cairo_line_to(c, x - 0.06, 0.08);
          cairo_line_to(c, x - 0.19, 0.12);
          cairo_close_path(c);
        },
        coat, 2.5, 0.35f);
  }
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, x - 0.13, -0.32);
        cairo_curve_to(c, x - 0.16, -0.18, x - 0.1, -0.08, x, -0.08);
        cairo_curve_to(c, x + 0.1, -0.08, x + 0.16, -0.18, x + 0.13, -0.32);
        cairo_close_path(c);
      },
      S::k_bone, 2.5, 0.4f);
  for (double y : {-0.26, -0.2, -0.14}) Line(cr, x - 0.09, y, x + 0.09, y, k_boneShade, 2);
  if (captain)
    for (double y : {-0.26, -0.14}) Dot(cr, x - 0.1, y, 0.02, S::k_gold);
  Hat hat = captain ? Hat::Captain : (musket ? Hat::Tricorn : Hat::Bandana);
  Color hatColor = captain ? S::k_navy : (musket ? Color::Hex(0x4a3a2e) : S::k_rust);
  Skull(cr, x - 0.02, -0.55, 0.2, hat, hatColor);
}

void Raft(cairo_t* cr) {
  // A pole with a torn rust flag at the back, then two rows of logs lashed with rope.
  Rod(cr, 0.55, 0.42, 0.55, -0.55, S::k_woodDark, 3.5);
  Shape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 0.55, -0.53);
        cairo_line_to(c, 0.8, -0.5);
        cairo_line_to(c, 0.74, -0.42);
        cairo_line_to(c, 0.82, -0.33);
        cairo_line_to(c, 0.55, -0.3);
        cairo_close_path(c);
      },
      S::k_rust, 2, 0.3f);
  for (int row = 0; row < 2; ++row) {
    double y = 0.42 + row * 0.12;
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, -0.66 + row * 0.04, y, 1.3, 0.13, 0.06); },
        row ? S::k_woodDark : S::k_wood, 2.5, 0.35f);
    for (double lx = -0.58 + row * 0.04; lx < 0.62; lx += 0.26)
      Dot(cr, lx, y + 0.065, 0.035, S::Tint(S::k_wood, 0.25f));
  }
  for (double rx : {-0.4, 0.0, 0.4}) Line(cr, rx, 0.42, rx + 0.02, 0.66, S::k_deck, 3);
}

// The skeleton captain's own wreck: a broken longboat hull in front of his legs.
void Wreck(cairo_t* cr, double scale, Color wood) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  auto hull = [](cairo_t* c) {
    cairo_move_to(c, -0.78, 0.28);
    cairo_line_to(c, 0.72, 0.3);
    cairo_line_to(c, 0.62, 0.44);
    cairo_line_to(c, 0.7, 0.52);
    cairo_curve_to(c, 0.5, 0.8, -0.5, 0.8, -0.7, 0.6);
    cairo_curve_to(c, -0.8, 0.5, -0.82, 0.4, -0.78, 0.28);
    cairo_close_path(c);
  };
  Shape(cr, hull, wood, 2, 0.3f, 0.35f);
  cairo_save(cr);
  hull(cr);
  cairo_clip(cr);
  for (double y = 0.4; y < 0.8; y += 0.09) Line(cr, -0.9, y, 0.9, y, S::Tint(wood, -0.3f), 1.5);
  cairo_restore(cr);
  Line(cr, -0.74, 0.32, 0.66, 0.34, S::Tint(wood, 0.3f), 2.5);
  cairo_restore(cr);
}

// Arms are painted in the figure's frame; the sprite's pivot is the shoulder.
void SkeletonArm(cairo_t* cr, bool musket, bool second) {
  double sx = second ? k_skelShoulderL[0] : k_skelShoulder[0];
  double sy = second ? k_skelShoulderL[1] : k_skelShoulder[1];
  if (musket) {
    if (!second) {
      // The musket, held level toward the fleet.
      Rod(cr, 0.14, -0.2, -0.74, -0.3, S::k_iron, 3.5);
      Shape(
          cr,
          [](cairo_t* c) {
            cairo_move_to(c, 0.22, -0.28);
            cairo_line_to(c, -0.2, -0.3);
            cairo_line_to(c, -0.2, -0.24);
            cairo_line_to(c, 0.06, -0.2);
            cairo_line_to(c, 0.26, -0.1);
            cairo_close_path(c);
          },
          S::k_woodLight, 2.2, 0.4f);
      Bone(cr, sx, sy, -0.06, -0.2, 3.5);
      Dot(cr, -0.06, -0.21, 0.04, S::k_bone);
    } else {
      Bone(cr, sx, sy, -0.42, -0.27, 3.5);
      Dot(cr, -0.42, -0.27, 0.04, S::k_bone);
    }
    return;
  }
  // The bow: an arc held upright, with an arrow on the string.
  double bx = -0.38;
  Rod(cr, bx + 0.08, -0.64, bx + 0.08, 0.12, S::k_cream, 1);
  cairo_move_to(cr, bx + 0.08, -0.64);
  cairo_curve_to(cr, bx - 0.16, -0.5, bx - 0.16, -0.02, bx + 0.08, 0.12);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 8));
  cairo_stroke_preserve(cr);
  S::SetColor(cr, S::k_woodLight);
  cairo_set_line_width(cr, S::UserPx(cr, 4));
  cairo_stroke(cr);
  Rod(cr, 0.0, -0.26, -0.5, -0.26, S::k_bone, 1.5);
  Bone(cr, sx, sy, bx - 0.04, -0.26, 3.5);
  Dot(cr, bx - 0.04, -0.26, 0.04, S::k_bone);
}

void CaptainArm(cairo_t* cr) {
  // Raised, with an open bony hand that hurls barrels and nets.
  double sx = k_skelShoulder[0], sy = k_skelShoulder[1];
  Bone(cr, sx, sy, -0.3, -0.42, 3.5);
  Shape(
      cr,
      [](cairo_t* c) {
        Circle(c, -0.33, -0.45, 0.06);
        S::RoundedRect(c, -0.46, -0.5, 0.1, 0.03, 0.015);
        S::RoundedRect(c, -0.44, -0.56, 0.09, 0.03, 0.015);
      },
      S::k_bone, 1.8, 0.3f);
  // A hook in place of the thumb.
  cairo_arc(cr, -0.36, -0.36, 0.05, M_PI * 0.2, M_PI * 1.2);
  S::SetColor(cr, S::k_steel);
  cairo_set_line_width(cr, S::UserPx(cr, 3));
  cairo_stroke(cr);
}

// --- Zombies --------------------------------------------------------------------------------

void ZombieBody(cairo_t* cr, bool big, bool captain) {
  double x = 0.02, wide = big ? 1.25 : 1.0;
  Color shirt = captain ? Color::Hex(0x3d4c5c) : S::k_zombieGrey;
  // Legs in torn trousers.
  for (double lx : {x - 0.08 * wide, x + 0.08 * wide}) {
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, lx - 0.05, 0.06, 0.1, 0.34, 0.03); }, k_rot, 2.2,
        0.3f);
    Shape(
        cr, [&](cairo_t* c) { S::RoundedRect(c, lx - 0.08, 0.35, 0.12, 0.07, 0.03); },
        S::Tint(k_zombieSkin, -0.15f), 2);
  }
  // The far arm hangs behind.
  Rod(cr, x + 0.14 * wide, -0.22, x + 0.2 * wide, 0.06, S::Tint(k_zombieSkin, -0.2f), 6);
  // A hunched torso in a torn shirt.
  auto torso = [&](cairo_t* c) {
    cairo_move_to(c, x - 0.18 * wide, 0.12);
    cairo_curve_to(c, x - 0.24 * wide, -0.1, x - 0.16 * wide, -0.32, x + 0.02, -0.32);
    cairo_curve_to(c, x + 0.2 * wide, -0.32, x + 0.24 * wide, -0.1, x + 0.18 * wide, 0.12);
    cairo_line_to(c, x + 0.08, 0.08);
    cairo_line_to(c, x + 0.02, 0.14);
    cairo_line_to(c, x - 0.06, 0.08);
    cairo_close_path(c);
  };
  Shape(cr, torso, shirt, 2.5, 0.35f, 0.3f);
  // Green skin through a tear, a patch and a belt.
  Dot(cr, x - 0.06, -0.12, 0.05, k_zombieSkin);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, x + 0.05, -0.22, 0.08, 0.08, 0.01); },
      S::Tint(shirt, 0.25f), 1.5, 0.2f);
  Line(cr, x - 0.19 * wide, 0.04, x + 0.19 * wide, 0.04, captain ? S::k_gold : S::k_woodDark, 3);
  if (captain) {
    for (double y : {-0.24, -0.14}) Dot(cr, x - 0.08, y, 0.02, S::k_gold);
  }
  // The head: lopsided, one eye bulging, a stitched grin, turned left.
  double hx = x - 0.04, hy = -0.5, r = big ? 0.2 : 0.18;
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, hx, hy);
        cairo_scale(c, 1.0, 1.08);
        Circle(c, 0, 0, r);
        cairo_restore(c);
      },
      k_zombieSkin, 3, 0.4f, 0.3f);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, hx - r * 0.45, hy - r * 0.05, r * 0.34); }, S::k_cream, 2,
      0.3f);
  Dot(cr, hx - r * 0.58, hy - r * 0.02, r * 0.14, Color::Hex(0xb0332b));
  Line(cr, hx + r * 0.05, hy - r * 0.1, hx + r * 0.4, hy - r * 0.02, S::k_navy, 2.5);
  Line(cr, hx - r * 0.75, hy + r * 0.5, hx + r * 0.1, hy + r * 0.55, S::k_navy, 2);
  for (int i = 0; i < 4; ++i) {
    double sx = hx - r * 0.65 + i * r * 0.24;
    Line(cr, sx, hy + r * 0.4, sx, hy + r * 0.66, S::k_navy, 1.2);
  }
  if (captain) {
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, hx - r * 1.7, hy - r * 0.5);
          cairo_curve_to(c, hx - r * 0.8, hy - r * 2.0, hx + r * 0.8, hy - r * 2.0, hx + r * 1.7,
                         hy - r * 0.5);
          cairo_curve_to(c, hx + r * 0.5, hy - r * 0.85, hx - r * 0.5, hy - r * 0.85, hx - r * 1.7,
                         hy - r * 0.5);
          cairo_close_path(c);
        },
        Color::Hex(0x2d3b4a), 2.5, 0.35f);
    Line(cr, hx - r * 1.0, hy - r * 0.82, hx + r * 1.0, hy - r * 0.82, S::k_gold, 2);
  } else if (big) {
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_arc(c, hx, hy, r * 1.06, M_PI * 1.05, M_PI * 1.95);
          cairo_close_path(c);
        },
        Color::Hex(0x5a6a70), 2.2, 0.35f);
  } else {
    // Tufts of hair.
    for (double dx : {-0.3, 0.1, 0.45})
      Line(cr, hx + r * dx, hy - r * 0.95, hx + r * (dx + 0.12), hy - r * 1.25, S::k_navy, 2);
  }
}

void Rowboat(cairo_t* cr, double scale) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  Color wood = Color::Hex(0x7f8a6a);
  auto hull = [](cairo_t* c) {
    cairo_move_to(c, -0.74, 0.36);
    cairo_line_to(c, 0.7, 0.38);
    cairo_curve_to(c, 0.66, 0.56, 0.5, 0.68, 0.3, 0.7);
    cairo_line_to(c, -0.42, 0.7);
    cairo_curve_to(c, -0.62, 0.66, -0.74, 0.52, -0.74, 0.36);
    cairo_close_path(c);
  };
  Shape(cr, hull, wood, 2.5, 0.3f, 0.35f);
  cairo_save(cr);
  hull(cr);
  cairo_clip(cr);
  for (double y = 0.46; y < 0.72; y += 0.08) Line(cr, -0.8, y, 0.8, y, S::Tint(wood, -0.3f), 1.5);
  cairo_restore(cr);
  // A patched hole and a gunwale.
  Shape(
      cr, [](cairo_t* c) { S::RoundedRect(c, 0.12, 0.46, 0.16, 0.12, 0.02); }, S::k_woodLight, 1.5,
      0.3f);
  Line(cr, 0.13, 0.48, 0.27, 0.56, S::k_woodDark, 1.2);
  Line(cr, -0.72, 0.38, 0.68, 0.4, S::Tint(wood, 0.3f), 3);
  cairo_restore(cr);
}

void ZombieSwordArm(cairo_t* cr, bool withSword) {
  double sx = k_zombShoulder[0], sy = k_zombShoulder[1];
  double hx = -0.3, hy = -0.3;
  if (withSword) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -0.5);
    Shape(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, -0.03, -0.02);
          cairo_line_to(c, -0.03, -0.34);
          cairo_line_to(c, 0.0, -0.4);
          cairo_line_to(c, 0.03, -0.34);
          cairo_line_to(c, 0.03, -0.02);
          cairo_close_path(c);
        },
        Color::Hex(0xb5aa98), 2, 0.5f);
    Dot(cr, 0.01, -0.22, 0.015, S::k_rust);
    Shape(
        cr, [](cairo_t* c) { S::RoundedRect(c, -0.08, -0.04, 0.16, 0.04, 0.015); }, S::k_rust, 1.5);
    cairo_restore(cr);
  }
  Rod(cr, sx, sy, hx, hy, k_zombieSkin, 7);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, hx, hy, 0.045); }, S::Tint(k_zombieSkin, -0.1f), 2, 0.3f);
}

void ZombieAnchorArm(cairo_t* cr, bool withAnchor) {
  double sx = k_zombShoulder[0], sy = k_zombShoulder[1];
  double hx = -0.3, hy = -0.16;
  if (withAnchor) {
    // A big rusty anchor hanging upright from the fist: ring, stock, shank and flukes.
    Color iron = S::Tint(S::k_zombieGrey, -0.2f);
    double ax = hx - 0.04;
    Shape(
        cr, [&](cairo_t* c) { Circle(c, ax, hy - 0.1, 0.055); }, S::k_rust, 2.2, 0.3f);
    Dot(cr, ax, hy - 0.1, 0.025, S::Tint(S::k_rust, -0.5f));
    Rod(cr, ax, hy - 0.05, ax, hy + 0.46, iron, 6);
    Rod(cr, ax - 0.13, hy + 0.04, ax + 0.13, hy + 0.04, iron, 5);
    Shape(
        cr,
        [&](cairo_t* c) {
          double cy = hy + 0.3;
          cairo_arc_negative(c, ax, cy, 0.24, M_PI * 0.92, M_PI * 0.08);
          cairo_line_to(c, ax + 0.28, cy - 0.02);
          cairo_line_to(c, ax + 0.22, cy + 0.04);
          cairo_arc(c, ax, cy, 0.17, M_PI * 0.1, M_PI * 0.9);
          cairo_line_to(c, ax - 0.28, cy - 0.02);
          cairo_close_path(c);
        },
        iron, 2.5, 0.45f);
    Dot(cr, ax + 0.1, hy + 0.45, 0.02, S::k_rust);
    Dot(cr, ax - 0.02, hy + 0.2, 0.018, S::k_rust);
  }
  Rod(cr, sx, sy, hx, hy, k_zombieSkin, 8);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, hx, hy, 0.05); }, S::Tint(k_zombieSkin, -0.1f), 2, 0.3f);
}

void ZombieHookArm(cairo_t* cr, bool withHook) {
  double sx = k_zombShoulder[0], sy = k_zombShoulder[1];
  double hx = -0.32, hy = -0.26;
  if (withHook) {
    // A chain coiled from the fist to a great hook.
    for (int i = 0; i < 5; ++i) {
      double cx = hx - 0.01 - i * 0.04, cy = hy - 0.05 - i * 0.055;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, i % 2 ? 0.5 : 1, 1);
      Circle(cr, 0, 0, 0.028);
      cairo_restore(cr);
      S::SetColor(cr, S::k_navy);
      cairo_set_line_width(cr, S::UserPx(cr, 3.5));
      cairo_stroke_preserve(cr);
      S::SetColor(cr, S::k_steel);
      cairo_set_line_width(cr, S::UserPx(cr, 1.5));
      cairo_stroke(cr);
    }
    auto hook = [](cairo_t* c) {
      cairo_move_to(c, -0.5, -0.56);
      cairo_line_to(c, -0.5, -0.36);
      cairo_arc_negative(c, -0.62, -0.36, 0.12, 0, M_PI);
      cairo_line_to(c, -0.74, -0.46);
    };
    hook(cr);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, S::UserPx(cr, 10));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Shape(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, -0.74, -0.54);
          cairo_line_to(c, -0.79, -0.44);
          cairo_line_to(c, -0.69, -0.44);
          cairo_close_path(c);
        },
        Color::Hex(0x8d959e), 2, 0.5f);
    hook(cr);
    S::SetColor(cr, Color::Hex(0x8d959e));
    cairo_set_line_width(cr, S::UserPx(cr, 5));
    cairo_stroke(cr);
  }
  Rod(cr, sx, sy, hx, hy, k_zombieSkin, 8);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, hx, hy, 0.05); }, S::Tint(k_zombieSkin, -0.1f), 2, 0.3f);
}

// --- Boss portraits ---------------------------------------------------------------------------

void PortraitFrame(cairo_t* cr, int w, int h, Color ring, const Path& head) {
  double r = std::min(w, h) * 0.46;
  Shape(
      cr, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0, r); }, ring, 3.5, 0.4f, 0.3f);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0, r * 0.84); }, Color::Hex(0x1d3f55), 2, 0.2f,
      0.2f);
  cairo_save(cr);
  Circle(cr, w / 2.0, h / 2.0, r * 0.84);
  cairo_clip(cr);
  head(cr);
  cairo_restore(cr);
}

// --- The table ------------------------------------------------------------------------------

// A paint function in the figure's frame: canvas size, origin and, for bosses, the boss scale.
PaintFn InFrame(bool boss, std::function<void(cairo_t*)> paint, bool scaled = true) {
  return [boss, paint, scaled](cairo_t* cr, int w, int h) {
    double cw = boss ? k_bossW : k_w, ch = boss ? k_bossH : k_h, top = boss ? k_bossTop : k_top;
    cairo_scale(cr, w / cw, h / ch);
    cairo_translate(cr, cw / 2, top);
    if (boss && scaled) cairo_scale(cr, k_bossScale, k_bossScale);
    paint(cr);
  };
}

engine::Vec2 PivotAt(bool boss, double x, double y) {
  double cw = boss ? k_bossW : k_w, ch = boss ? k_bossH : k_h, top = boss ? k_bossTop : k_top;
  return {float((cw / 2 + x) / cw), float(1 - (top + y) / ch)};
}

// Where a figure's paint lands in its frame (world units from the frame's top-left, y down):
// painted once at a coarse density, its ink's box, widened by a coarse pixel and the edge's
// anti-aliasing so nothing of it is lost at the game's density.
struct InkBox {
  double x0, y0, x1, y1;
};
InkBox InkOf(bool boss, const std::function<void(cairo_t*)>& paint, bool scaled) {
  constexpr double k_coarse = 12;  // pixels a unit
  const double cw = boss ? k_bossW : k_w, ch = boss ? k_bossH : k_h;
  const int w = int(std::ceil(cw * k_coarse)), h = int(std::ceil(ch * k_coarse));
  engine::Image img = SpriteTable::PaintImage(w, h, InFrame(boss, paint, scaled));
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (img.At(x, y)[3] > 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {0, 0, cw, ch};  // nothing painted: the whole frame, as before
  const double sx = cw / w, sy = ch / h;
  const double margin = 2.0 / k_coarse + 3.0 / S::PixelsPerUnit();
  return {std::max(0.0, x0 * sx - margin), std::max(0.0, y0 * sy - margin),
          std::min(cw, (x1 + 1) * sx + margin), std::min(ch, (y1 + 1) * sy + margin)};
}

// A figure's picture in its frame, cut to where it paints: the parts of an enemy (a raised arm,
// a raft) are small in a frame the size of the whole figure. The sprite keeps the figure's
// density and its pivot stays on the same point of the figure (the enemy's origin, or a
// shoulder), which its box always holds, so it draws exactly where the whole frame did.
void AddFigure(SpriteTable& t, const std::string& name, bool boss, std::function<void(cairo_t*)> f,
               double px = 0, double py = 0, bool scaled = true) {
  const double k = boss && scaled ? k_bossScale : 1;
  const double cw = boss ? k_bossW : k_w, top = boss ? k_bossTop : k_top;
  const double pivotX = cw / 2 + px * k, pivotY = top + py * k;  // frame units, y down
  InkBox box = InkOf(boss, f, scaled);
  box.x0 = std::min(box.x0, pivotX);
  box.y0 = std::min(box.y0, pivotY);
  box.x1 = std::max(box.x1, pivotX);
  box.y1 = std::max(box.y1, pivotY);
  const double ppu = S::PixelsPerUnit();
  const int w = std::max(1, int(std::ceil((box.x1 - box.x0) * ppu)));
  const int h = std::max(1, int(std::ceil((box.y1 - box.y0) * ppu)));
  const engine::Vec2 pivot{float((pivotX - box.x0) * ppu / w),
                           float(1 - (pivotY - box.y0) * ppu / h)};
  t.Add(
      name, w, h,
      [boss, f = std::move(f), scaled, box, ppu, cw, top](cairo_t* cr, int, int) {
        cairo_scale(cr, ppu, ppu);
        cairo_translate(cr, cw / 2 - box.x0, top - box.y0);
        if (boss && scaled) cairo_scale(cr, k_bossScale, k_bossScale);
        f(cr);
      },
      pivot);
}

}  // namespace

void PaintBossPortrait(cairo_t* cr, int w, int h, int world) {
  switch (world) {
    case 0:
      PortraitFrame(cr, w, h, S::k_creatureGreen, [w, h](cairo_t* c) {
        cairo_translate(c, w * 0.5, h * 0.72);
        cairo_scale(c, w * 0.3, w * 0.3);
        Kraken(c, 0);
      });
      break;
    case 1:
      PortraitFrame(cr, w, h, S::k_bone, [w, h](cairo_t* c) {
        Skull(c, w * 0.5, h * 0.6, w * 0.22, Hat::Captain, S::k_navy);
      });
      break;
    default:
      PortraitFrame(cr, w, h, k_zombieSkin, [w, h](cairo_t* c) {
        cairo_translate(c, w * 0.52, h * 0.98);
        cairo_scale(c, w * 1.1, w * 1.1);
        ZombieBody(c, true, true);
      });
      break;
  }
}

const std::vector<std::string>& EnemyInternalNames() {
  static const std::vector<std::string> names = {"CreatureBase", "CreatureSpecial", "CreatureBoss",
                                                 "SkeletonBase", "SkeletonSpecial", "SkeletonBoss",
                                                 "ZombieBase",   "ZombieSpecial",   "ZombieBoss"};
  return names;
}

EnemyLayout EnemyLayoutOf(const std::string& name) {
  bool boss = IsBoss(name);
  EnemyLayout l;
  l.size =
      boss ? engine::Vec2{float(k_bossW), float(k_bossH)} : engine::Vec2{float(k_w), float(k_h)};
  l.pivot = PivotAt(boss, 0, 0);
  double k = boss ? k_bossScale : 1;
  if (name == "CreatureBoss") {
    l.shoulderR = {float(k_krakenArm1[0]), float(-k_krakenArm1[1])};
    l.shoulderL = {float(k_krakenArm2[0]), float(-k_krakenArm2[1])};
  } else if (name.rfind("Skeleton", 0) == 0) {
    l.shoulderR = {float(k_skelShoulder[0] * k), float(-k_skelShoulder[1] * k)};
    l.shoulderL = {float(k_skelShoulderL[0] * k), float(-k_skelShoulderL[1] * k)};
  } else if (name.rfind("Zombie", 0) == 0) {
    l.shoulderR = {float(k_zombShoulder[0] * k), float(-k_zombShoulder[1] * k)};
  }
  return l;
}

void BuildEnemiesAtlas(SpriteTable& t) {
  // Creatures, by frame.
  for (int f = 0; f < 2; ++f) {
    AddFigure(t, "CreatureBase_0" + std::to_string(f), false, [f](cairo_t* c) { Squid(c, f); });
    AddFigure(t, "CreatureSpecial_0" + std::to_string(f), false, [f](cairo_t* c) { Crab(c, f); });
  }
  for (int f = 0; f < 3; ++f)
    AddFigure(
        t, "CreatureBoss_0" + std::to_string(f), true, [f](cairo_t* c) { Kraken(c, f); }, 0, 0,
        false);
  AddFigure(
      t, "CreatureBoss_Arm1", true, [](cairo_t* c) { KrakenArm(c, true); }, k_krakenArm1[0],
      k_krakenArm1[1], false);
  AddFigure(
      t, "CreatureBoss_Arm2", true, [](cairo_t* c) { KrakenArm(c, false); }, k_krakenArm2[0],
      k_krakenArm2[1], false);
  t.AddUnits("CreatureBoss_Tentacle", 1.1f, 2.4f, StrikeTentacle, {0.5f, 0.15f / 2.4f});

  // Skeletons.
  for (bool musket : {false, true}) {
    std::string n = musket ? "SkeletonSpecial" : "SkeletonBase";
    AddFigure(t, n + "_Body", false, [musket](cairo_t* c) { SkeletonBody(c, musket, false); });
    AddFigure(t, n + "_Platform", false, Raft);
    AddFigure(
        t, n + "_ArmR", false, [musket](cairo_t* c) { SkeletonArm(c, musket, false); },
        k_skelShoulder[0], k_skelShoulder[1]);
    if (musket)
      AddFigure(
          t, n + "_ArmL", false, [](cairo_t* c) { SkeletonArm(c, true, true); }, k_skelShoulderL[0],
          k_skelShoulderL[1]);
  }
  AddFigure(t, "SkeletonBoss_Body", true, [](cairo_t* c) {
    SkeletonBody(c, false, true);
    Wreck(c, 1.0, Color::Hex(0x5b4a52));
  });
  AddFigure(t, "SkeletonBoss_ArmR", true, CaptainArm, k_skelShoulder[0], k_skelShoulder[1]);
  t.AddUnits("SkeletonBoss_00", 1.4f, 1.4f,
             [](cairo_t* cr, int w, int h) { PaintBossPortrait(cr, w, h, 1); });

  // Zombies.
  for (bool anchor : {false, true}) {
    std::string n = anchor ? "ZombieSpecial" : "ZombieBase";
    AddFigure(t, n + "_Body", false, [anchor](cairo_t* c) { ZombieBody(c, anchor, false); });
    AddFigure(t, n + "_Platform", false, [](cairo_t* c) { Rowboat(c, 1.0); });
    for (bool holding : {true, false})
      AddFigure(
          t, n + (holding ? "_ArmR" : "_Arm"), false,
          [anchor, holding](cairo_t* c) {
            if (anchor)
              ZombieAnchorArm(c, holding);
            else
              ZombieSwordArm(c, holding);
          },
          k_zombShoulder[0], k_zombShoulder[1]);
  }
  AddFigure(t, "ZombieBoss_Body", true, [](cairo_t* c) { ZombieBody(c, true, true); });
  AddFigure(t, "ZombieBoss_Platform", true, [](cairo_t* c) { Rowboat(c, 1.12); });
  for (bool holding : {true, false})
    AddFigure(
        t, holding ? "ZombieBoss_ArmR" : "ZombieBoss_Arm", true,
        [holding](cairo_t* c) { ZombieHookArm(c, holding); }, k_zombShoulder[0], k_zombShoulder[1]);
  t.AddUnits("ZombieBoss_00", 1.4f, 1.4f,
             [](cairo_t* cr, int w, int h) { PaintBossPortrait(cr, w, h, 2); });

  AddEnemyCompanions(t);
}

}  // namespace art
