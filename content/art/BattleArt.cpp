// Battle pieces shared by the fleet and the enemies: the net thrown over a ship ("combat_net" in
// "Pieces"), and in "UI" the foam ring under a floating hull, the health bar's frame and fill
// (nine-slice) and the effect sprites (star, smoke puff, spark streak, coin sparkle).
//
// Effect sprites and the bar fill are painted light (white to cream) so the effects service and
// the bars tint them with their own colours; the frame and the net keep the house colours.
#include "content/art/BattleArt.h"

#include <cmath>

#include "content/ArtStyle.h"
#include "content/art/PaintKit.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

// Net: a drape of rope squares over the ship, in world units, y down from the sprite's top.
constexpr float k_netW = 1.7f, k_netH = 1.55f;
constexpr float k_netPivotFromBottom = 0.45f;  // the ship's deck middle sits this high

void PaintNet(cairo_t* cr, int w, int h) {
  cairo_scale(cr, w / k_netW, h / k_netH);
  const double cx = k_netW / 2, top = 0.1, bottom = k_netH - 0.12, half = k_netW / 2 - 0.08;
  // The drape's outline: a rounded dome that hangs down and flares at the waterline.
  auto drape = [&](cairo_t* c) {
    cairo_move_to(c, cx - half, bottom);
    cairo_curve_to(c, cx - half + 0.05, bottom - 0.5, cx - half * 0.85, top + 0.1, cx, top);
    cairo_curve_to(c, cx + half * 0.85, top + 0.1, cx + half - 0.05, bottom - 0.5, cx + half,
                   bottom);
    cairo_curve_to(c, cx + half * 0.5, bottom - 0.08, cx - half * 0.5, bottom - 0.08, cx - half,
                   bottom);
    cairo_close_path(c);
  };
  // A faint shade inside, so the ship under it reads as caught.
  drape(cr);
  S::SetColor(cr, S::k_navy, 0.16f);
  cairo_fill(cr);
  cairo_save(cr);
  drape(cr);
  cairo_clip(cr);
  // Diagonal ropes both ways, each a navy line under a tan one.
  for (int pass = 0; pass < 2; ++pass) {
    for (double d = -2.0; d <= 2.0; d += 0.27) {
      for (int dir = -1; dir <= 1; dir += 2) {
        double x0 = cx + d, y0 = top - 0.2, x1 = cx + d + dir * 1.8, y1 = top + 1.6;
        if (pass == 0)
          Line(cr, x0, y0, x1, y1, S::k_navy, 4);
        else
          Line(cr, x0, y0, x1, y1, S::k_deck, 2);
      }
    }
  }
  cairo_restore(cr);
  // The rim rope and its lead weights.
  cairo_save(cr);
  drape(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::UserPx(cr, 7));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  S::SetColor(cr, S::k_woodLight);
  cairo_set_line_width(cr, S::UserPx(cr, 3.5));
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int i = 0; i <= 6; ++i) {
    double t = i / 6.0, x = cx - half + t * 2 * half;
    double y = bottom - 0.08 * std::sin(t * M_PI) * 0.75;
    Shape(
        cr, [&](cairo_t* c) { Circle(c, x, y, 0.05); }, S::k_iron, 1.8, 0.6f);
  }
  // A knot at the top where the net was gathered.
  Shape(
      cr, [&](cairo_t* c) { Circle(c, cx, top, 0.07); }, S::k_woodLight, 2, 0.5f);
}

// A foam ring seen from above; the scene flattens it onto the water and tints it.
void PaintWaterRing(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(p, 0.74, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.86, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // Foam bubbles scattered along the ring.
  for (int i = 0; i < 22; ++i) {
    double a = i * 2 * M_PI / 22 + (i % 3) * 0.09;
    double rr = r * (0.78 + 0.08 * std::sin(i * 2.3));
    Dot(cr, cx + rr * std::cos(a), cy + rr * std::sin(a), r * (0.035 + 0.02 * ((i * 7) % 3)),
        Color{1, 1, 1, 0.9f});
  }
}

void PaintBarFrame(cairo_t* cr, int w, int h) {
  double o = S::Outline(1), r = (h - 2 * o) / 2;
  S::RoundedRect(cr, o, o, w - 2 * o, h - 2 * o, r);
  S::SetColor(cr, S::Tint(S::k_navy, -0.25f));
  cairo_fill_preserve(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, o * 2);
  cairo_stroke(cr);
  // The trough's inner rim light along the bottom.
  S::RoundedRect(cr, o + r * 0.5, h - o - h * 0.22, w - 2 * o - r, h * 0.1, h * 0.05);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
}

void PaintBarFill(cairo_t* cr, int w, int h) {
  double r = h / 2.0;
  S::RoundedRect(cr, 0, 0, w, h, r);
  S::LinearGradient(cr, 0, 0, 0, h,
                    {{0, Color::White()}, {0.6, Color::Hex(0xe8e8e8)}, {1, Color::Hex(0xb4b4b4)}});
  cairo_fill(cr);
  // The shine strip along the top.
  S::RoundedRect(cr, r * 0.6, h * 0.14, w - r * 1.2, h * 0.26, h * 0.13);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
}

void PaintFxStar(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  S::Glow(cr, cx, cy, r, Color{1, 1, 1, 0.35f});
  ShapeStyle st;
  st.fill = Color::Hex(0xfffbe8);
  st.outline = 2;
  st.outlineColor = S::Tint(S::k_goldDark, -0.2f);
  st.highlight = 0.5f;
  st.shade = 0.12f;
  S::PaintShape(
      cr, [&](cairo_t* c) { S::Star(c, cx, cy + r * 0.06, r * 0.78, r * 0.36); }, st);
}

void PaintFxSmoke(cairo_t* cr, int w, int h) {
  // A cluster of soft lobes: a puff that reads as smoke, not as a disc.
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  const double lobes[][3] = {{0, 0.08, 0.55},     {-0.34, 0.16, 0.4}, {0.34, 0.18, 0.42},
                             {-0.16, -0.26, 0.4}, {0.2, -0.24, 0.38}, {0, 0.34, 0.36}};
  for (const auto& l : lobes) {
    double x = cx + l[0] * r, y = cy + l[1] * r, rr = l[2] * r;
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y - rr * 0.3, 0, x, y, rr);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.93, 0.93, 0.95, 0.4);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.86, 0.9, 0);
    cairo_set_source(cr, p);
    Circle(cr, x, y, rr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void PaintFxSpark(cairo_t* cr, int w, int h) {
  // A streak pointing up: bright head, tapering tail.
  double cx = w / 2.0;
  cairo_move_to(cr, cx, 0);
  cairo_curve_to(cr, cx + w * 0.5, h * 0.2, cx + w * 0.12, h * 0.7, cx, h);
  cairo_curve_to(cr, cx - w * 0.12, h * 0.7, cx - w * 0.5, h * 0.2, cx, 0);
  S::LinearGradient(
      cr, 0, 0, 0, h,
      {{0, Color::White()}, {0.35, Color{1, 0.98f, 0.85f, 0.95f}}, {1, Color{1, 0.9f, 0.6f, 0}}});
  cairo_fill(cr);
  S::Glow(cr, cx, h * 0.18, w * 0.5, Color{1, 1, 1, 0.6f});
}

void PaintFxSparkle(cairo_t* cr, int w, int h) {
  // A four-point twinkle with a gold halo: the glint on a coin.
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  S::Glow(cr, cx, cy, r * 0.75, S::k_goldLight.WithAlpha(0.6f));
  S::Star(cr, cx, cy, r, r * 0.16, 4);
  S::SetColor(cr, Color::White());
  cairo_fill(cr);
  // A smaller cross turned by 45 degrees for the twinkle.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, M_PI / 4);
  S::Star(cr, 0, 0, r * 0.5, r * 0.12, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  Dot(cr, cx, cy, r * 0.14, Color::White());
}

}  // namespace

void AddCombatNet(SpriteTable& table) {
  table.AddUnits("combat_net", k_netW, k_netH, PaintNet, {0.5f, k_netPivotFromBottom / k_netH});
}

void AddEnemyCompanions(SpriteTable& table) {
  table.AddUnits("water_ring", 1.0f, 1.0f, PaintWaterRing);
  table.Add("white", 4, 4, [](cairo_t* cr, int, int) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
}

void AddBattleUi(SpriteTable& table) {
  table.AddUnits("water_ring", 1.0f, 1.0f, PaintWaterRing);
  auto& frame = table.AddUnits("lifebar_frame", 1.2f, 0.24f, PaintBarFrame);
  float fb = frame.height / 2.0f;
  frame.border[0] = frame.border[2] = fb;
  frame.border[1] = frame.border[3] = std::floor(fb * 0.9f);
  auto& fill = table.AddUnits("lifebar_fill", 1.0f, 0.14f, PaintBarFill);
  float lb = fill.height / 2.0f;
  fill.border[0] = fill.border[2] = lb;
  fill.border[1] = fill.border[3] = std::floor(lb * 0.9f);
  table.AddUnits("fx_star", 0.6f, 0.6f, PaintFxStar);
  table.AddUnits("fx_smoke", 0.8f, 0.8f, PaintFxSmoke);
  table.AddUnits("fx_spark", 0.16f, 0.6f, PaintFxSpark);
  table.AddUnits("fx_sparkle", 0.5f, 0.5f, PaintFxSparkle);
}

}  // namespace art
