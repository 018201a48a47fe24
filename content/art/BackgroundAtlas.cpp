// The "Background" atlas: the battle sea seen from above, "background_upper_{morning|afternoon|
// night}", and the board's parts: cell tiles, the deck-place marker, the placement overlay (and
// its crossed form for a refused cell), the obstacle (and its unaffordable look), the board
// frame, the inventory strip, the merge arrow and a plain white square for veils.
#include <algorithm>
#include <cmath>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/PaintKit.h"
#include "content/art/SeaPainting.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

// The sea covers the widest view the battle camera keeps (7.875 units) and the tallest phones
// (19.5:9 shows about 17 units), painted at most 1920 px tall.
constexpr float k_seaW = 8.0f, k_seaH = 18.0f;

void PaintCell(cairo_t* cr, int w, int h, bool dark) {
  double inset = S::Px(1.5), r = w * 0.14;
  S::RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
  S::SetColor(cr, dark ? Color::Hex(0x0d4f5e) : Color::Hex(0x15677a), 0.78f);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_set_line_width(cr, S::Px(2));
  cairo_stroke(cr);
  // A faint inner light at the top edge.
  S::RoundedRect(cr, w * 0.16, h * 0.1, w * 0.68, h * 0.08, h * 0.04);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
  cairo_fill(cr);
}

void PaintDeckHint(cairo_t* cr, int w, int h) {
  // A dashed cream square with a small anchor-rope dot at its middle: "a crew may stand here".
  double inset = w * 0.12;
  S::RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, w * 0.12);
  double dash[] = {S::Px(6), S::Px(4)};
  cairo_set_dash(cr, dash, 2, 0);
  S::SetColor(cr, S::k_cream, 0.85f);
  cairo_set_line_width(cr, S::Px(3));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  Circle(cr, w / 2.0, h / 2.0, w * 0.07);
  S::SetColor(cr, S::k_cream, 0.6f);
  cairo_fill(cr);
}

// A cell's drop tint, drawn over the dragged piece: a light wash with a bold rim, so the piece
// shows through and the colour still reads around its edges (the renderer's colour tints it).
void PaintFeedback(cairo_t* cr, int w, int h) {
  const double rim = std::max(2.0, w * 0.09);
  const double inset = S::Px(2);
  S::RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, w * 0.14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_width(cr, rim);
  cairo_new_path(cr);
  S::RoundedRect(cr, inset + rim * 0.5, inset + rim * 0.5, w - 2 * inset - rim, h - 2 * inset - rim,
                 w * 0.12);
  cairo_stroke(cr);
}

// A cell that refuses the drop: the overlay's frame with a bold cross through it, so the verdict
// reads by shape as well as by its red tint.
void PaintFeedbackRefused(cairo_t* cr, int w, int h) {
  PaintFeedback(cr, w, h);
  const double a = w * 0.27, b = w * 0.73;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, a, h * 0.27);
    cairo_line_to(cr, b, h * 0.73);
    cairo_move_to(cr, b, h * 0.27);
    cairo_line_to(cr, a, h * 0.73);
    // A darker rim under the white, so the cross keeps its edge whatever the tint.
    if (pass == 0)
      cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.55);
    else
      cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, pass == 0 ? w * 0.2 : w * 0.13);
    cairo_stroke(cr);
  }
}

void PaintObstacle(cairo_t* cr, int w, int /*h*/, bool unaffordable) {
  // A heap of rocks with a price tag of 5 coins; a red tag with a padlock for its coin when the
  // player cannot pay.
  double s = w;
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, s * 0.1, s * 0.82);
        cairo_curve_to(c, s * 0.06, s * 0.55, s * 0.24, s * 0.4, s * 0.4, s * 0.44);
        cairo_curve_to(c, s * 0.5, s * 0.22, s * 0.78, s * 0.26, s * 0.82, s * 0.48);
        cairo_curve_to(c, s * 0.96, s * 0.56, s * 0.94, s * 0.8, s * 0.86, s * 0.86);
        cairo_close_path(c);
      },
      Color::Hex(0x7d8794), 3, 0.45f, 0.35f, 2);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, s * 0.3, s * 0.84);
        cairo_curve_to(c, s * 0.28, s * 0.66, s * 0.4, s * 0.58, s * 0.54, s * 0.62);
        cairo_curve_to(c, s * 0.66, s * 0.62, s * 0.7, s * 0.76, s * 0.66, s * 0.86);
        cairo_close_path(c);
      },
      Color::Hex(0x98a3ae), 2.5, 0.5f, 0.3f);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, s * 0.44, s * 0.42);
        cairo_curve_to(c, s * 0.5, s * 0.34, s * 0.6, s * 0.34, s * 0.64, s * 0.42);
        cairo_close_path(c);
      },
      S::k_leafGreen, 1.5, 0.4f);
  Color tag = unaffordable ? S::k_buttonRed : S::Tint(S::k_navy, 0.1f);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, s * 0.14, s * 0.06, s * 0.72, s * 0.28, s * 0.14); },
      tag, 2.5, 0.35f, 0.2f);
  if (unaffordable) {
    // Not only red: the coin gives way to a padlock, as on the shop's prices.
    Shape(
        cr, [&](cairo_t* c) { Circle(c, s * 0.3, s * 0.2, s * 0.11); }, S::k_navy, 1.5, 0.2f);
    cairo_new_path(cr);
    cairo_arc(cr, s * 0.3, s * 0.185, s * 0.045, M_PI, 2 * M_PI);
    S::SetColor(cr, S::k_steel);
    cairo_set_line_width(cr, s * 0.022);
    cairo_stroke(cr);
    cairo_rectangle(cr, s * 0.255, s * 0.185, s * 0.09, s * 0.07);
    S::SetColor(cr, S::k_gold);
    cairo_fill(cr);
  } else {
    Shape(
        cr, [&](cairo_t* c) { Circle(c, s * 0.3, s * 0.2, s * 0.1); }, S::k_gold, 1.5, 0.6f);
  }
  S::PaintText(cr, "5", s * 0.2, s * 0.6, s * 0.2, unaffordable ? Color::White() : S::k_cream, 2);
}

void PaintBoardFrame(cairo_t* cr, int w, int h) {
  // A wooden dock frame around the grid; its middle is open water (clear). The rim is as thick
  // as the board's frame margin (0.26 units), so the wood runs around the cells and never under
  // them.
  double o = S::Outline(1.4), r = S::Px(24), t = S::Px(15);
  auto frame = [&](cairo_t* c) {
    S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o, r);
    cairo_new_sub_path(c);
    // The hole, drawn the other way round so it stays open.
    double x0 = t, y0 = t, x1 = w - t, y1 = h - t, rr = r * 0.5;
    cairo_move_to(c, x0 + rr, y0);
    cairo_arc_negative(c, x0 + rr, y0 + rr, rr, -M_PI / 2, -M_PI);
    cairo_line_to(c, x0, y1 - rr);
    cairo_arc_negative(c, x0 + rr, y1 - rr, rr, M_PI, M_PI / 2);
    cairo_line_to(c, x1 - rr, y1);
    cairo_arc_negative(c, x1 - rr, y1 - rr, rr, M_PI / 2, 0);
    cairo_line_to(c, x1, y0 + rr);
    cairo_arc_negative(c, x1 - rr, y0 + rr, rr, 0, -M_PI / 2);
    cairo_close_path(c);
  };
  Shape(cr, frame, S::k_wood, 3.5, 0.45f, 0.3f, 4);
  // Plank joints, and a bolt on the rim beside each corner.
  const double step = S::Px(68);
  for (double x = step; x < w - t; x += step) {
    Line(cr, x, o, x, t, S::k_woodDark, 1.5);
    Line(cr, x, h - t, x, h - o, S::k_woodDark, 1.5);
  }
  for (double y = step; y < h - t; y += step) {
    Line(cr, o, y, t, y, S::k_woodDark, 1.5);
    Line(cr, w - t, y, w - o, y, S::k_woodDark, 1.5);
  }
  for (double x : {t * 0.5, w - t * 0.5})
    for (double y : {r + t, h - r - t}) Dot(cr, x, y, S::Px(3), S::k_goldDark);
  for (double y : {t * 0.5, h - t * 0.5})
    for (double x : {r + t, w - r - t}) Dot(cr, x, y, S::Px(3), S::k_goldDark);
}

void PaintInventoryStrip(cairo_t* cr, int w, int h) {
  double o = S::Outline(1.4), r = S::Px(26);
  auto body = [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o - S::Px(4), r); };
  S::PaintShape(cr, body, {S::Tint(S::k_woodDark, 0.05f), 4, 0.35f, 0.3f, 4});
  double in = S::Px(12);
  S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(4), r - in * 0.6);
  S::SetColor(cr, S::Tint(S::k_woodDark, -0.35f));
  cairo_fill_preserve(cr);
  S::SetColor(cr, S::k_woodLight, 0.8f);
  cairo_set_line_width(cr, S::Px(2.5));
  cairo_stroke(cr);
}

void PaintMergeArrow(cairo_t* cr, int w, int h) {
  // A bright green arrow pointing down at the piece it sits on.
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, w * 0.5, h * 0.94);
        cairo_line_to(c, w * 0.92, h * 0.5);
        cairo_line_to(c, w * 0.66, h * 0.5);
        cairo_line_to(c, w * 0.66, h * 0.08);
        cairo_line_to(c, w * 0.34, h * 0.08);
        cairo_line_to(c, w * 0.34, h * 0.5);
        cairo_line_to(c, w * 0.08, h * 0.5);
        cairo_close_path(c);
      },
      S::k_buttonGreen, 3, 0.55f, 0.3f, 3);
}

}  // namespace

void BuildBackgroundAtlas(SpriteTable& table) {
  float ppu = std::min(S::PixelsPerUnit(), 1920.0f / k_seaH);
  int sw = int(std::lround(k_seaW * ppu)), sh = int(std::lround(k_seaH * ppu));
  struct Time {
    const char* name;
    SeaLight light;
  };
  for (Time t : {Time{"morning", SeaLight::Morning},
                 {"afternoon", SeaLight::Afternoon},
                 {"night", SeaLight::Night}}) {
    SeaLight light = t.light;
    // A stage shows one of them: each on a page of its own, painted when its stage comes.
    engine::SpriteSpec& sea =
        table.Add(std::string("background_upper_") + t.name, sw, sh,
                  [light](cairo_t* cr, int w, int h) { PaintSeaScene(cr, w, h, light, false); });
    sea.pixelsPerUnit = ppu;
    sea.ownPage = true;
  }
  table.AddUnits("board_cell_00", S::k_cell, S::k_cell,
                 [](cairo_t* cr, int w, int h) { PaintCell(cr, w, h, false); });
  table.AddUnits("board_cell_01", S::k_cell, S::k_cell,
                 [](cairo_t* cr, int w, int h) { PaintCell(cr, w, h, true); });
  table.AddUnits("board_deck_hint", S::k_cell, S::k_cell, PaintDeckHint);
  table.AddUnits("board_feedback", S::k_cell, S::k_cell, PaintFeedback);
  table.AddUnits("board_feedback_refused", S::k_cell, S::k_cell, PaintFeedbackRefused);
  table.AddUnits("board_obstacle", S::k_cell, S::k_cell,
                 [](cairo_t* cr, int w, int h) { PaintObstacle(cr, w, h, false); });
  table.AddUnits("board_obstacle_red", S::k_cell, S::k_cell,
                 [](cairo_t* cr, int w, int h) { PaintObstacle(cr, w, h, true); });
  auto& frame = table.AddUnits("board_frame", 3.0f, 3.0f, PaintBoardFrame);
  for (float& b : frame.border) b = float(S::Px(40));
  auto& strip = table.AddUnits("inventory_strip", 3.0f, 1.6f, PaintInventoryStrip);
  for (float& b : strip.border) b = float(S::Px(36));
  table.AddUnits("merge_arrow", 0.42f, 0.5f, PaintMergeArrow, {0.5f, 0.0f});
  table.Add("white", 4, 4, [](cairo_t* cr, int, int) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
}

}  // namespace art
