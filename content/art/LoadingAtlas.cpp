// The "Loading" atlas: the loading scene's sea picture, the title and the loading bar.
#include <algorithm>
#include <cmath>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/SeaPainting.h"

namespace art {

namespace {

using S = ArtStyle;

// The title: an anchor emblem behind "FLEET FORGE" in two heavy lines, gold-cream with a navy
// outline and a soft drop shadow.
void PaintLogo(cairo_t* cr, int w, int h) {
  double u = w / 100.0;  // the logo is drawn on a 100-unit-wide grid
  double cx = w / 2.0;
  // Emblem: a navy disc with a gold ring and a gold anchor, behind the upper line.
  double ey = h * 0.25, er = h * 0.215;
  S::PaintShape(cr, [&](cairo_t* c) { cairo_arc(c, cx, ey, er, 0, 2 * M_PI); },
                {S::k_sea, 4, 0.4f, 0.35f, 5});
  cairo_arc(cr, cx, ey, er * 0.82, 0, 2 * M_PI);
  S::SetColor(cr, S::k_goldLight, 0.9f);
  cairo_set_line_width(cr, S::Px(3));
  cairo_stroke(cr);
  // Crossed cannons behind the anchor: barrel, muzzle ring and the knob at the breech.
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, cx, ey + er * 0.1);
    cairo_rotate(cr, side * 0.66);
    auto cannon = [&](cairo_t* c) {
      cairo_move_to(c, -er * 0.09, -er * 0.78);
      cairo_line_to(c, er * 0.09, -er * 0.78);
      cairo_line_to(c, er * 0.14, er * 0.5);
      cairo_line_to(c, -er * 0.14, er * 0.5);
      cairo_close_path(c);
      S::RoundedRect(c, -er * 0.13, -er * 0.86, er * 0.26, er * 0.14, er * 0.05);
      cairo_new_sub_path(c);
      cairo_arc(c, 0, er * 0.58, er * 0.1, 0, 2 * M_PI);
    };
    S::PaintShape(cr, cannon, {S::k_iron, 2.5, 0.45f, 0.3f, 0});
    cairo_restore(cr);
  }
  // Anchor: shank, ring, stock and the curved arms with flukes.
  auto anchor = [&](cairo_t* c) {
    double t = er * 0.11;
    S::RoundedRect(c, cx - t / 2, ey - er * 0.55, t, er * 1.15, t / 2);
    S::RoundedRect(c, cx - er * 0.38, ey - er * 0.42, er * 0.76, t, t / 2);
    cairo_new_sub_path(c);
    cairo_arc(c, cx, ey - er * 0.66, er * 0.13, 0, 2 * M_PI);
    cairo_new_sub_path(c);
    cairo_arc(c, cx, ey + er * 0.1, er * 0.55, M_PI * 0.12, M_PI * 0.88);
    cairo_arc_negative(c, cx, ey + er * 0.1, er * 0.55 - t, M_PI * 0.88, M_PI * 0.12);
    cairo_close_path(c);
    for (int side : {-1, 1}) {
      double fx = cx + side * er * 0.52, fy = ey + er * 0.28;
      cairo_new_sub_path(c);
      cairo_move_to(c, fx - side * er * 0.02, fy - er * 0.2);
      cairo_line_to(c, fx + side * er * 0.16, fy + er * 0.06);
      cairo_line_to(c, fx - side * er * 0.12, fy + er * 0.05);
      cairo_close_path(c);
    }
  };
  S::PaintShape(cr, anchor, {S::k_gold, 2.5, 0.6f, 0.25f, 0});

  // The two lines of the title.
  auto line = [&](const char* text, double size, double y) {
    cairo_save(cr);
    cairo_new_path(cr);
    S::TextPath(cr, text, size, cx, y + S::Px(5));
    S::SetColor(cr, S::k_navy, 0.45f);
    cairo_fill(cr);  // shadow
    S::TextPath(cr, text, size, cx, y);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, S::Px(9));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    S::LinearGradient(cr, 0, y0, 0, y1, {{0, S::k_cream}, {0.45, S::k_goldLight}, {1, S::k_gold}});
    cairo_fill_preserve(cr);
    // A thin light line just inside the outline keeps the letters crisp.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, S::Px(1.5));
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  line("FLEET", 24 * u, h * 0.56);
  line("FORGE", 24 * u, h * 0.83);
}

// The bar: a navy trough with a light inner border; the fill sits inside its inset.
constexpr float k_barWidth = 5.4f, k_barHeight = 0.62f;

void PaintBarFrame(cairo_t* cr, int w, int h) {
  double o = S::Outline(1.3), r = h / 2.0 - 1;
  auto outer = [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o - S::Px(2), r); };
  S::PaintShape(cr, outer, {S::Tint(S::k_navy, 0.1f), 3.5, 0.2f, 0.1f, 0});
  double in = h * 0.16;
  S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(2), r - in);
  S::SetColor(cr, S::Tint(S::k_navy, -0.35f));
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_set_line_width(cr, S::Px(1.5));
  cairo_stroke(cr);
}

void PaintBarFill(cairo_t* cr, int w, int h) {
  double r = h / 2.0;
  S::RoundedRect(cr, 0, 0, w, h, r);
  S::LinearGradient(cr, 0, 0, 0, h, {{0, S::k_goldLight}, {0.45, S::k_gold}, {1, S::k_goldDark}});
  cairo_fill(cr);
  // A glossy band along the top.
  S::RoundedRect(cr, r * 0.6, h * 0.14, w - r * 1.2, h * 0.26, h * 0.13);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

}  // namespace

void BuildLoadingAtlas(SpriteTable& table) {
  // The picture is 9:16, 14 world units tall, painted at the game's density up to 1920 px.
  int bh = std::min(1920, S::Units(S::k_viewHeight));
  int bw = int(std::lround(bh * 9.0 / 16.0));
  table
      .Add("loading_background", bw, bh,
           [](cairo_t* cr, int w, int h) { PaintSeaScene(cr, w, h, SeaLight::Morning, true); })
      .pixelsPerUnit = bh / S::k_viewHeight;
  table.AddUnits("loading_logo", 6.6f, 4.6f, PaintLogo);

  auto& frame = table.AddUnits("loading_bar_frame", k_barWidth, k_barHeight, PaintBarFrame);
  float fb = frame.height * 0.5f;
  frame.border[0] = frame.border[2] = fb;
  frame.border[1] = frame.border[3] = std::floor(fb * 0.9f);
  float inset = k_barHeight * 0.16f + 0.02f;
  auto& fill = table.AddUnits("loading_bar_fill", k_barWidth - 2 * inset, k_barHeight - 2 * inset,
                              PaintBarFill);
  float fillB = fill.height * 0.5f;
  fill.border[0] = fill.border[2] = fillB;
  fill.border[1] = fill.border[3] = std::floor(fillB * 0.9f);
}

}  // namespace art
