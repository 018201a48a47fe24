#pragma once
// The art brief in code: the one place painters take sizes, colours and the house shapes from.
//
// One pixels-per-unit for the whole game, fixed the first time it is read: the battle camera
// shows 14 world units of height on a 9:16 screen, so PixelsPerUnit() = ceil(screen height / 14),
// clamped to [48, 256] (69 on a 540 × 960 window). Every sprite size is world units × that; a
// board cell is 0.78 units (54 px at 540 × 960). Line widths are given as they look at 540 × 960
// and scale with the pixel density (Px).
//
// Cairo paints premultiplied ARGB32 with y growing downwards; the helpers keep that convention and
// work under a uniform scale too (outline widths and shadow offsets stay in device pixels).
// Colours are engine::Color (straight alpha, 0..1).
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace art {

using engine::Color;

// A filled shape in the house style: navy outline, soft vertical shading, a light rim along the
// top edge and, for things that float, a soft shadow below.
struct ShapeStyle {
  Color fill;
  float outline = 3;        // outline width in pixels at 540 × 960 (scaled by Px); 0 for none
  float highlight = 0.35f;  // strength of the top rim light, 0..1
  float shade = 0.22f;      // how much darker the bottom is than the top, 0..1
  float shadow = 0;         // drop-shadow offset in pixels at 540 × 960; 0 for none
  Color outlineColor{0.106f, 0.165f, 0.290f, 1};  // k_navy
};

class ArtStyle {
 public:
  // --- Scale -------------------------------------------------------------------------------
  static constexpr float k_cell = 0.78f;        // world units per board cell
  static constexpr float k_viewHeight = 14.0f;  // world units the battle camera shows
  static constexpr int k_minPixelsPerUnit = 48;
  static constexpr int k_maxPixelsPerUnit = 256;
  static constexpr int k_referencePixelsPerUnit = 69;  // at 540 × 960, where outlines are 3 px

  // ceil(screenHeight / 14) clamped to [48, 256].
  static int PixelsPerUnitFor(int screenHeight);
  // The game's pixels-per-unit, computed from engine::Screen::height on first use, then fixed.
  static float PixelsPerUnit();
  // Pixels at the game's density for a length that is `px540` pixels at 540 × 960.
  static double Px(double px540);
  // Px in the current user space of cr (for painting under a scale).
  static double UserPx(cairo_t* cr, double px540);
  // Pixels for a length in world units.
  static int Units(double units);
  // Outline width in pixels; `weight` 1 for ordinary shapes, about 1.5 for large ones.
  static double Outline(double weight = 1) { return Px(3 * weight); }

  // --- Palette -----------------------------------------------------------------------------
  static constexpr Color k_navy = Color::Hex(0x1b2a4a);  // every outline
  static constexpr Color k_seaDeep = Color::Hex(0x0a4a57);
  static constexpr Color k_sea = Color::Hex(0x12808c);
  static constexpr Color k_turquoise = Color::Hex(0x3cc8c0);
  static constexpr Color k_foam = Color::Hex(0xd9f6ef);
  static constexpr Color k_skyMorning = Color::Hex(0xa8e0f0);
  static constexpr Color k_skyHaze = Color::Hex(0xf6e8c6);
  static constexpr Color k_wood = Color::Hex(0xa8683b);
  static constexpr Color k_woodLight = Color::Hex(0xd09458);
  static constexpr Color k_woodDark = Color::Hex(0x6c3d22);
  static constexpr Color k_brick = Color::Hex(0xb9452f);
  static constexpr Color k_sail = Color::Hex(0xf5ead2);
  static constexpr Color k_deck = Color::Hex(0xe6cc98);
  static constexpr Color k_gold = Color::Hex(0xf7c23a);
  static constexpr Color k_goldLight = Color::Hex(0xffe68c);
  static constexpr Color k_goldDark = Color::Hex(0xc5861a);
  static constexpr Color k_gem = Color::Hex(0xc03ad8);  // magenta-violet
  static constexpr Color k_gemLight = Color::Hex(0xf0a0ff);
  static constexpr Color k_brass = Color::Hex(0xd3a243);  // ammunition
  static constexpr Color k_bronze = Color::Hex(0xc27a3c);
  static constexpr Color k_silver = Color::Hex(0xc6d2dd);
  static constexpr Color k_iron = Color::Hex(0x59657a);
  static constexpr Color k_steel = Color::Hex(0x9aa8b8);
  static constexpr Color k_skin = Color::Hex(0xf2c49b);
  static constexpr Color k_creatureGreen = Color::Hex(0x5dbb63);
  static constexpr Color k_creaturePurple = Color::Hex(0x7f4fb3);
  static constexpr Color k_bone = Color::Hex(0xe9e0c9);
  static constexpr Color k_rust = Color::Hex(0xa5542c);
  static constexpr Color k_zombieGreen = Color::Hex(0x93b55a);
  static constexpr Color k_zombieGrey = Color::Hex(0x7b8985);
  static constexpr Color k_leafGreen = Color::Hex(0x56b04a);
  static constexpr Color k_cream = Color::Hex(0xfff4dc);

  // The shop's rarity colours, which also rule every level glow: Common, Uncommon, Rare, Epic,
  // Legendary. A piece's level is its rarity number; level 5 glows legendary gold.
  static constexpr Color k_rarity[5] = {{0.8196f, 0.8196f, 0.8196f, 1},
                                        {0.0706f, 0.8471f, 0.1961f, 1},
                                        {0, 0.5686f, 0.9255f, 1},
                                        {0.7922f, 0.149f, 1, 1},
                                        {0.9961f, 0.7255f, 0.1569f, 1}};
  static Color RarityColor(int level);

  // Chunky interface buttons.
  static constexpr Color k_buttonGreen = Color::Hex(0x55c84a);
  static constexpr Color k_buttonBlue = Color::Hex(0x3a9ce9);
  static constexpr Color k_buttonRed = Color::Hex(0xe5513f);
  static constexpr Color k_buttonYellow = Color::Hex(0xf7c331);

  // The frame of a base tile at a level 0..5: wood, bronze, silver, gold, glowing gold, and
  // glowing gold with jewels.
  static Color FrameColor(int level);

  // Mixes toward white (t > 0) or black (t < 0); |t| in 0..1.
  static Color Tint(Color c, float t);

  // --- Cairo helpers -----------------------------------------------------------------------
  static void SetColor(cairo_t* cr, Color c);
  static void SetColor(cairo_t* cr, Color c, float alpha);
  static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
  // A star or pip path: `points` tips between radii `outer` and `inner`, one tip straight up.
  static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
  // A vertical or any linear gradient as the source: stops are (offset 0..1, colour).
  static void LinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                             std::initializer_list<std::pair<double, Color>> stops);
  // A soft disc of `c` fading to clear at radius r.
  static void Glow(cairo_t* cr, double cx, double cy, double r, Color c);
  // The house shape: shadow, shaded fill, top rim light, navy outline. `path` adds the outline
  // path to cr (it is called several times).
  static void PaintShape(cairo_t* cr, const std::function<void(cairo_t*)>& path,
                         const ShapeStyle& style);
  // A round badge with a number in it (levels 1 to 5), readable without colour.
  static void NumberBadge(cairo_t* cr, double cx, double cy, double r, int number, Color ring);

  // Painted titles: the heavy sans (Lato Black, else Roboto Black, through fontconfig).
  static void SelectTitleFont(cairo_t* cr, double size);
  // Adds the text's outline path centred on (cx, cy) by its ink extents.
  static void TextPath(cairo_t* cr, const std::string& text, double size, double cx, double cy);
  // Light text with a dark outline, as over the sea; outline in pixels at 540 × 960.
  static void PaintText(cairo_t* cr, const std::string& text, double size, double cx, double cy,
                        Color fill, double outline = 3, Color outlineColor = k_navy);
};

}  // namespace art
