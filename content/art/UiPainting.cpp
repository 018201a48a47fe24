/*
 * Paints the shared button and the coin, gem, ammo and settings icons with Cairo, and sets the
 * button's borders. Shapes are laid out as fractions of the given size, so one function serves
 * different resolutions. Each painter works from back to front, with later fills and strokes
 * covering earlier ones, and keeps nothing between calls. SetButtonBorders uses fractions of the
 * height chosen against those in PaintButton, so a change to the button's corners or lip needs
 * both.
 */
#include "content/art/UiPainting.h"

#include <algorithm>
#include <cmath>

#include "content/ArtStyle.h"

namespace art {

namespace {
using S = ArtStyle;
}

void PaintButton(cairo_t* cr, int w, int h, engine::Color color, bool pressed) {
  double o = S::Outline(1.3);
  double lip = h * 0.14, r = h * 0.3;
  // Pressing slides the face down over the lip without resizing it. With h 100 and o 4, the lip is
  // 14 and the face 78 high: it spans 4 to 82 at rest and 13.8 to 91.8 pressed. The lip ends at 96
  // both times, so its visible part shrinks from 14 to 4.2.
  double faceTop = o + (pressed ? lip * 0.7 : 0);
  double faceH = h - 2 * o - lip;
  // The lip (the button's side), then the face on it.
  S::RoundedRect(cr, o, o + lip * 0.5, w - 2 * o, h - 2 * o - lip * 0.5, r);
  S::SetColor(cr, S::Tint(color, -0.4f));
  // Preserving the path lets the stroke below outline the same shape.
  cairo_fill_preserve(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::Px(3.5));
  cairo_stroke(cr);
  S::PaintShape(cr, [&](cairo_t* c) { S::RoundedRect(c, o, faceTop, w - 2 * o, faceH, r); },
                {pressed ? S::Tint(color, -0.08f) : color, 3.5, pressed ? 0.25f : 0.55f, 0.2f, 0});
  // A gloss strip across the upper face.
  S::RoundedRect(cr, o + r * 0.7, faceTop + faceH * 0.12, w - 2 * o - r * 1.4, faceH * 0.22,
                 faceH * 0.11);
  cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.18 : 0.32);
  cairo_fill(cr);
}

void SetButtonBorders(engine::SpriteSpec& entry) {
  // For a height of 100 the sides get 42, the bottom 34 and the top 30. The sides exceed the
  // corner radius of 30, leaving 12 for the outline inset.
  float side = entry.height * 0.42f;
  entry.border[0] = entry.border[2] = side;
  entry.border[1] = entry.height * 0.34f;  // bottom: lip and outline
  entry.border[3] = entry.height * 0.3f;
}

void PaintCoinIcon(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.44;
  // Edge (a thicker lower rim), face, inner ring and an embossed star.
  S::PaintShape(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy + r * 0.06, r, 0, 2 * M_PI); },
                {S::k_goldDark, 3, 0.2f, 0.2f, 0});
  // Rim and face share their top at cy - 0.94r, while their bottoms are at 1.06r and 0.86r, so the
  // rim shows as a crescent 0.2r thick below.
  S::PaintShape(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy - r * 0.04, r * 0.9, 0, 2 * M_PI); },
                {S::k_gold, 0, 0.6f, 0.15f, 0});
  cairo_arc(cr, cx, cy - r * 0.04, r * 0.68, 0, 2 * M_PI);
  S::SetColor(cr, S::k_goldDark, 0.8f);
  // The floor of one pixel keeps the ring from fading on small icons; it applies when r is below
  // about 14.
  cairo_set_line_width(cr, std::max(1.0, r * 0.07));
  cairo_stroke(cr);
  S::Star(cr, cx, cy - r * 0.06, r * 0.46, r * 0.2);
  S::SetColor(cr, S::k_goldLight);
  cairo_fill_preserve(cr);
  S::SetColor(cr, S::k_goldDark);
  cairo_set_line_width(cr, std::max(1.0, r * 0.05));
  cairo_stroke(cr);
  // Shine.
  cairo_arc(cr, cx - r * 0.42, cy - r * 0.45, r * 0.12, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
}

void PaintGemIcon(cairo_t* cr, int w, int h) {
  // In a 100-pixel square s is 46: the top edge lies at about 21, the widest line at 44 and the
  // point at 91.
  double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) * 0.46;
  // A cut gem: flat table on top, crown facets, a point below.
  double topY = cy - s * 0.62, girdleY = cy - s * 0.12, tipY = cy + s * 0.9;
  double tw = s * 0.5, gw = s;
  auto outline = [&](cairo_t* c) {
    cairo_move_to(c, cx - tw, topY);
    cairo_line_to(c, cx + tw, topY);
    cairo_line_to(c, cx + gw, girdleY);
    cairo_line_to(c, cx, tipY);
    cairo_line_to(c, cx - gw, girdleY);
    cairo_close_path(c);
  };
  S::PaintShape(cr, outline, {S::k_gem, 3, 0.3f, 0.35f, 0});
  // Facets.
  cairo_move_to(cr, cx - gw, girdleY);
  cairo_line_to(cr, cx + gw, girdleY);
  // One line runs from the left top corner down to the point and back up to the right corner,
  // drawing the inner facets in a single stroke.
  cairo_move_to(cr, cx - tw, topY);
  cairo_line_to(cr, cx - tw * 0.6, girdleY);
  cairo_line_to(cr, cx, tipY);
  cairo_line_to(cr, cx + tw * 0.6, girdleY);
  cairo_line_to(cr, cx + tw, topY);
  S::SetColor(cr, S::Tint(S::k_gem, -0.35f), 0.7f);
  cairo_set_line_width(cr, std::max(1.0, s * 0.05));
  cairo_stroke(cr);
  // The lit upper-left facet goes on after the lines, so it also veils the ones along its edges.
  cairo_move_to(cr, cx - tw, topY);
  cairo_line_to(cr, cx + tw * 0.1, topY);
  cairo_line_to(cr, cx - tw * 0.6, girdleY);
  cairo_line_to(cr, cx - gw, girdleY);
  cairo_close_path(cr);
  S::SetColor(cr, S::k_gemLight, 0.6f);
  cairo_fill(cr);
}

void PaintAmmoIcon(cairo_t* cr, int w, int h) {
  // Three brass shells standing side by side, the middle one in front.
  double s = std::min(w, h);
  // Here base is the y of the shell's foot and sh its height upward; the sides are straight for
  // 55% of it, then curve in to the tip.
  auto shell = [&](double cx, double base, double sw, double sh) {
    auto path = [&](cairo_t* c) {
      cairo_move_to(c, cx - sw / 2, base);
      cairo_line_to(c, cx - sw / 2, base - sh * 0.55);
      cairo_curve_to(c, cx - sw / 2, base - sh * 0.85, cx - sw * 0.2, base - sh, cx, base - sh);
      cairo_curve_to(c, cx + sw * 0.2, base - sh, cx + sw / 2, base - sh * 0.85, cx + sw / 2,
                     base - sh * 0.55);
      cairo_line_to(c, cx + sw / 2, base);
      cairo_close_path(c);
    };
    S::PaintShape(cr, path, {S::k_brass, 2.5, 0.5f, 0.3f, 0});
    // Copper tip and rim band.
    cairo_save(cr);
    path(cr);
    // The bands below are rectangles twice the shell's width, and the clip trims them to its
    // outline. Clipping also consumes the path, which is why it is laid again for the stroke.
    cairo_clip(cr);
    cairo_rectangle(cr, cx - sw, base - sh, sw * 2, sh * 0.42);
    S::SetColor(cr, S::k_bronze, 0.85f);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - sw, base - sh * 0.16, sw * 2, sh * 0.06);
    S::SetColor(cr, S::k_navy, 0.4f);
    cairo_fill(cr);
    // Dropping the clip first matters, since it would cut away the outer half of the outline. The
    // stroke then covers the copper that was painted over the inner half.
    cairo_restore(cr);
    path(cr);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, S::Px(2.5));
    cairo_stroke(cr);
  };
  // In a 100-pixel square the side shells span 14 to 38 and 62 to 86, and the middle one 36 to 64.
  // It overlaps each by 2, so it must be drawn last.
  shell(w / 2.0 - s * 0.24, h * 0.86, s * 0.24, s * 0.62);
  shell(w / 2.0 + s * 0.24, h * 0.86, s * 0.24, s * 0.62);
  shell(w / 2.0, h * 0.92, s * 0.28, s * 0.78);
}

void PaintSettingsIcon(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
  auto gear = [&](cairo_t* c) {
    int teeth = 8;
    cairo_new_sub_path(c);
    for (int i = 0; i < teeth * 4; ++i) {
      // Each tooth takes four points, 11.25 degrees apart. For the first they lie at -11.25, 0,
      // 11.25 and 22.5 degrees, with the middle two on the outer radius.
      double a = (i / 4.0) * 2 * M_PI / teeth - M_PI / teeth / 2;
      int phase = i % 4;
      double rr = (phase == 1 || phase == 2) ? r : r * 0.78;
      // Spreads the two halves of a tooth by 0.02 radians each way, making it slightly wider than
      // the gap.
      double da = (phase == 0 || phase == 1) ? -0.02 : 0.02;
      cairo_line_to(c, cx + rr * std::cos(a + da), cy + rr * std::sin(a + da));
    }
    cairo_close_path(c);
    cairo_new_sub_path(c);
    // The hole runs against the direction of the teeth, so it stays open under Cairo's default
    // winding rule. The new sub-path above keeps a line from joining it to the rim.
    cairo_arc_negative(c, cx, cy, r * 0.32, 2 * M_PI, 0);
  };
  S::PaintShape(cr, gear, {S::k_silver, 3, 0.5f, 0.3f, 0});
}

}  // namespace art
