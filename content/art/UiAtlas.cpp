// The "UI" atlas: shared interface parts (buttons, panel, icons, tutorial hand, feedback), the
// battle's foam ring, health bar and effect sprites (BattleArt), and the "nullSpriteRelease"
// fallback tile.
#include <cmath>
#include <string>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/BattleArt.h"
#include "content/art/UiPainting.h"

namespace art {

namespace {

using S = ArtStyle;

constexpr float k_buttonW = 2.6f, k_buttonH = 1.0f;
constexpr float k_handMargin = 0.04f;  // of the hand sprite's size, on every side

void PaintPanel(cairo_t* cr, int w, int h) {
  double o = S::Outline(1.4), r = S::Px(26);
  auto body = [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o - S::Px(4), r); };
  S::PaintShape(cr, body, {Color::Hex(0x2c6688), 4, 0.3f, 0.3f, 4});
  double in = S::Px(10);
  S::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - S::Px(4), r - in * 0.6);
  S::SetColor(cr, S::k_cream, 0.55f);
  cairo_set_line_width(cr, S::Px(3));
  cairo_stroke(cr);
}

void PaintHand(cairo_t* cr, int w, int h) {
  // A cartoon glove pointing up; drawn on a 100 × 120 grid, the fingertip at (40, 4).
  // The grid is shrunk a little inside the sprite so the outline never touches its edge.
  cairo_translate(cr, w * k_handMargin, h * k_handMargin);
  double sx = w * (1 - 2 * k_handMargin) / 100.0, sy = h * (1 - 2 * k_handMargin) / 120.0;
  auto hand = [&](cairo_t* c) {
    cairo_save(c);
    cairo_scale(c, sx, sy);
    // Index finger.
    S::RoundedRect(c, 31, 4, 18, 62, 9);
    // Palm with folded fingers.
    cairo_new_sub_path(c);
    cairo_move_to(c, 30, 50);
    cairo_curve_to(c, 30, 44, 48, 42, 52, 48);
    cairo_curve_to(c, 56, 40, 70, 42, 70, 50);
    cairo_curve_to(c, 74, 44, 86, 46, 86, 56);
    cairo_curve_to(c, 92, 54, 98, 60, 96, 72);
    cairo_curve_to(c, 95, 92, 86, 108, 66, 112);
    cairo_line_to(c, 44, 112);
    cairo_curve_to(c, 30, 108, 22, 96, 14, 82);
    cairo_curve_to(c, 8, 72, 10, 62, 18, 62);
    cairo_curve_to(c, 24, 62, 28, 68, 30, 72);
    cairo_close_path(c);
    cairo_restore(c);
  };
  S::PaintShape(cr, hand, {Color::Hex(0xffffff), 3.5, 0.2f, 0.18f, 4});
  // Knuckle creases.
  cairo_save(cr);
  cairo_scale(cr, sx, sy);
  S::SetColor(cr, S::k_navy, 0.55f);
  cairo_set_line_width(cr, 2.5 / std::min(sx, sy) * S::Px(1));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {52.0, 70.0}) {
    cairo_move_to(cr, x, 52);
    cairo_line_to(cr, x, 64);
  }
  cairo_move_to(cr, 34, 88);
  cairo_curve_to(cr, 44, 94, 56, 94, 66, 90);
  cairo_stroke(cr);
  // Cuff.
  S::RoundedRect(cr, 40, 104, 30, 12, 4);
  S::SetColor(cr, S::k_buttonBlue);
  cairo_fill_preserve(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, 3 * S::Px(1) / std::min(sx, sy));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintSoftCircle(cairo_t* cr, int w, int h) {
  S::Glow(cr, w / 2.0, h / 2.0, w / 2.0, Color::White());
}

void PaintRipple(cairo_t* cr, int w, int h) {
  double r = w / 2.0;
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.62, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.88, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void BuildUiAtlas(SpriteTable& table) {
  struct ButtonColor {
    const char* name;
    Color color;
  };
  for (const ButtonColor& b : {ButtonColor{"green", S::k_buttonGreen},
                               {"blue", S::k_buttonBlue},
                               {"red", S::k_buttonRed},
                               {"yellow", S::k_buttonYellow}}) {
    for (bool pressed : {false, true}) {
      std::string name = std::string("button_") + b.name + (pressed ? "_pressed" : "");
      Color c = b.color;
      auto& entry = table.AddUnits(
          name, k_buttonW, k_buttonH,
          [c, pressed](cairo_t* cr, int w, int h) { PaintButton(cr, w, h, c, pressed); });
      SetButtonBorders(entry);
    }
  }
  auto& panel = table.AddUnits("panel", 4.0f, 4.0f, PaintPanel);
  float pb = float(S::Px(40));
  for (float& b : panel.border) b = pb;

  table.AddUnits("icon_coin", 0.8f, 0.8f, PaintCoinIcon);
  table.AddUnits("icon_gem", 0.8f, 0.8f, PaintGemIcon);
  table.AddUnits("icon_ammo", 0.8f, 0.8f, PaintAmmoIcon);
  table.AddUnits("icon_settings", 0.9f, 0.9f, PaintSettingsIcon);
  // The hand's pivot is its fingertip, so it points exactly at what it is placed on.
  float tipX = k_handMargin + (1 - 2 * k_handMargin) * 0.40f;
  float tipY = k_handMargin + (1 - 2 * k_handMargin) * (4.0f / 120.0f);
  table.AddUnits("hand", 1.3f, 1.56f, PaintHand, {tipX, 1.0f - tipY});
  table.AddUnits("circle_soft", 1.0f, 1.0f, PaintSoftCircle);
  table.AddUnits("ripple", 1.0f, 1.0f, PaintRipple);
  AddBattleUi(table);
  AddEndScreenSprites(table);
}

void BuildNullSprite(SpriteTable& table) {
  // Neutral and soft: a grey-blue rounded tile with a question mark, one board cell in size.
  table.AddUnits("nullSpriteRelease", S::k_cell, S::k_cell, [](cairo_t* cr, int w, int h) {
    double o = S::Outline(1);
    S::PaintShape(cr, [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o, w * 0.2); },
                  {Color::Hex(0xaab8c8), 2.5, 0.4f, 0.2f, 0, S::Tint(S::k_navy, 0.35f)});
    S::PaintText(cr, "?", h * 0.62, w / 2.0, h / 2.0, Color::Hex(0xf2f5f8), 2,
                 S::Tint(S::k_navy, 0.35f));
  });
}

}  // namespace art
