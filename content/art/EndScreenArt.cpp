// The pictures of the screens between a stage and the menu, in the "UI" atlas: the win and loss
// banners and illustrations of the game-over screen, its turning glow and confetti paper, and the
// settings panel's six toggles. Every toggle reads without colour too: an "off" toggle is grey
// and crossed by a red slash.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/PaintKit.h"
#include "content/art/UiPainting.h"

namespace art {

namespace {

using S = ArtStyle;
using namespace kit;

constexpr float k_toggleSize = 1.5f;  // world units; drawn about 190 canvas units wide
constexpr Color k_toggleOn = S::k_buttonGreen;
constexpr Color k_toggleOff = Color::Hex(0x8d97a5);
constexpr Color k_slash = Color::Hex(0xe5413a);

// ---- Settings toggles -------------------------------------------------------------------------

// A round bevelled button face of `color`.
void ToggleFace(cairo_t* cr, int w, int h, Color color) {
  const double o = S::Outline(1.3), lip = S::Px(6);
  const double r = std::min(w, h) / 2.0 - o;
  const double cx = w / 2.0, cy = h / 2.0 - lip / 2;
  Shape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy + lip, r - lip / 2); }, S::Tint(color, -0.35f), 3.5f,
      0, 0, 0);
  Shape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r - lip / 2); }, color, 3.5f, 0.45f, 0.25f, 0);
}

void Slash(cairo_t* cr, int w, int h) {
  const double m = w * 0.24;
  Line(cr, m, m, w - m, h - m - S::Px(6), S::k_navy, 17);
  Line(cr, m, m, w - m, h - m - S::Px(6), k_slash, 10);
}

// A loudspeaker with sound waves.
void SpeakerSymbol(cairo_t* cr, int w, int h) {
  const double u = w / 100.0, cy = h / 2.0 - S::Px(3);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, 24 * u, cy - 10 * u);
        cairo_line_to(c, 36 * u, cy - 10 * u);
        cairo_line_to(c, 52 * u, cy - 24 * u);
        cairo_line_to(c, 52 * u, cy + 24 * u);
        cairo_line_to(c, 36 * u, cy + 10 * u);
        cairo_line_to(c, 24 * u, cy + 10 * u);
        cairo_close_path(c);
      },
      S::k_cream, 3, 0.3f, 0.15f);
  for (double r : {14.0, 26.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 54 * u, cy, r * u, -0.9, 0.9);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, S::Px(11));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    S::SetColor(cr, S::k_cream);
    cairo_set_line_width(cr, S::Px(6));
    cairo_stroke(cr);
  }
}

// Two beamed notes.
void NoteSymbol(cairo_t* cr, int w, int /*h*/) {
  const double u = w / 100.0, dy = -S::Px(3);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 0, dy);
        // Heads: ovals a quarter wider than high.
        for (const auto& [x, y] : {std::pair{35.0, 68.0}, std::pair{63.0, 62.0}}) {
          cairo_new_sub_path(c);
          cairo_save(c);
          cairo_translate(c, x * u, y * u);
          cairo_scale(c, 1.25, 1);
          cairo_arc(c, 0, 0, 8 * u, 0, 2 * M_PI);
          cairo_restore(c);
        }
        // Stems and beam.
        cairo_new_sub_path(c);
        cairo_move_to(c, 41 * u, 68 * u);
        cairo_line_to(c, 41 * u, 32 * u);
        cairo_line_to(c, 71 * u, 24 * u);
        cairo_line_to(c, 71 * u, 62 * u);
        cairo_line_to(c, 66 * u, 62 * u);
        cairo_line_to(c, 66 * u, 36 * u);
        cairo_line_to(c, 46 * u, 41 * u);
        cairo_line_to(c, 46 * u, 68 * u);
        cairo_close_path(c);
        cairo_restore(c);
      },
      S::k_cream, 3, 0.3f, 0.15f);
}

// A phone with shaking lines either side.
void PhoneSymbol(cairo_t* cr, int w, int h) {
  const double u = w / 100.0, cy = h / 2.0 - S::Px(3);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, 38 * u, cy - 24 * u, 24 * u, 48 * u, 5 * u); },
      S::k_cream, 3, 0.3f, 0.15f);
  Dot(cr, 50 * u, cy + 17 * u, 2.6 * u, S::k_navy);
  for (double side : {-1.0, 1.0})
    for (double k : {0.0, 1.0}) {
      const double x = 50 * u + side * (19 + 8 * k) * u;
      Line(cr, x, cy - (10 - 3 * k) * u, x, cy + (10 - 3 * k) * u, S::k_navy, 10);
      Line(cr, x, cy - (10 - 3 * k) * u, x, cy + (10 - 3 * k) * u, S::k_cream, 5);
    }
}

// Motion: a ball with three speed lines trailing behind it.
void MotionSymbol(cairo_t* cr, int w, int h) {
  const double u = w / 100.0, cy = h / 2.0 - S::Px(3);
  for (int i = 0; i < 3; ++i) {
    const double y = cy + (i - 1) * 12 * u, x0 = (24 + std::abs(i - 1) * 8) * u, x1 = 48 * u;
    Line(cr, x0, y, x1, y, S::k_navy, 10);
    Line(cr, x0, y, x1, y, S::k_cream, 5);
  }
  Shape(
      cr, [&](cairo_t* c) { Circle(c, 62 * u, cy, 15 * u); }, S::k_cream, 3, 0.3f, 0.15f);
}

using Symbol = void (*)(cairo_t*, int, int);

void PaintToggle(cairo_t* cr, int w, int h, Symbol symbol, bool on) {
  ToggleFace(cr, w, h, on ? k_toggleOn : k_toggleOff);
  symbol(cr, w, h);
  if (!on) Slash(cr, w, h);
}

// ---- Game-over screen -------------------------------------------------------------------------

// A ribbon banner with folded tails and a title painted on it.
void PaintBanner(cairo_t* cr, int w, int h, Color color, const std::string& title, Color ink) {
  const double tail = w * 0.12, fold = h * 0.18, body = h * 0.72;
  const double top = (h - body) / 2 - fold / 2;
  const Color dark = S::Tint(color, -0.4f);
  for (double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? S::Outline() : w - S::Outline();
    const double inner = side < 0 ? tail * 1.6 : w - tail * 1.6;
    Shape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, inner, top + fold);
          cairo_line_to(c, edge, top + fold);
          cairo_line_to(c, edge + side * -tail * 0.45, top + fold + body / 2);
          cairo_line_to(c, edge, top + fold + body);
          cairo_line_to(c, inner, top + fold + body);
          cairo_close_path(c);
        },
        dark, 3, 0.2f, 0.2f);
  }
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, tail, top, w - 2 * tail, body, h * 0.08); }, color,
      3.5f, 0.45f, 0.25f, 5);
  cairo_save(cr);
  S::SelectTitleFont(cr, body * 0.62);
  S::PaintText(cr, title, body * 0.62, w / 2.0, top + body / 2, ink, 5);
  cairo_restore(cr);
}

// A golden cup with a star on it, handles and a wooden plinth.
void PaintTrophy(cairo_t* cr, int w, int h) {
  const double u = std::min(w, h) / 100.0, cx = w / 2.0;
  S::Glow(cr, cx, 44 * u, 48 * u, Color::Hex(0xfff0a0, 0.55f));
  for (double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + side * 28 * u, 34 * u, 12 * u, 0, 2 * M_PI);
    S::SetColor(cr, S::k_navy);
    cairo_set_line_width(cr, S::Px(14));
    cairo_stroke_preserve(cr);
    S::SetColor(cr, S::k_goldDark);
    cairo_set_line_width(cr, S::Px(8));
    cairo_stroke(cr);
  }
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, cx - 30 * u, 14 * u);
        cairo_line_to(c, cx + 30 * u, 14 * u);
        cairo_curve_to(c, cx + 30 * u, 50 * u, cx + 16 * u, 60 * u, cx + 5 * u, 62 * u);
        cairo_line_to(c, cx + 5 * u, 72 * u);
        cairo_line_to(c, cx + 16 * u, 78 * u);
        cairo_line_to(c, cx - 16 * u, 78 * u);
        cairo_line_to(c, cx - 5 * u, 72 * u);
        cairo_line_to(c, cx - 5 * u, 62 * u);
        cairo_curve_to(c, cx - 16 * u, 60 * u, cx - 30 * u, 50 * u, cx - 30 * u, 14 * u);
        cairo_close_path(c);
      },
      S::k_gold, 4, 0.5f, 0.3f, 5);
  S::Star(cr, cx, 36 * u, 13 * u, 6 * u);
  S::SetColor(cr, S::k_goldLight);
  cairo_fill_preserve(cr);
  S::SetColor(cr, S::k_navy);
  cairo_set_line_width(cr, S::Px(3));
  cairo_stroke(cr);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, cx - 24 * u, 78 * u, 48 * u, 16 * u, 3 * u); },
      S::k_wood, 4, 0.35f, 0.25f, 4);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, cx - 12 * u, 82 * u, 24 * u, 7 * u, 1.5 * u); },
      S::k_goldLight, 2, 0.3f, 0.2f);
}

// A ship going down by the stern: tilted hull half under the waves, a torn sail, bubbles.
void PaintSinkingShip(cairo_t* cr, int w, int h) {
  const double u = std::min(w, h) / 100.0, cx = w / 2.0, sea = 66 * u;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, sea + 4 * u);
  cairo_clip(cr);
  cairo_translate(cr, cx, sea);
  cairo_rotate(cr, -0.42);
  Rod(cr, 2 * u, 8 * u, 2 * u, -52 * u, S::k_woodDark, 7);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, 5 * u, -48 * u);
        cairo_line_to(c, 30 * u, -40 * u);
        cairo_line_to(c, 24 * u, -30 * u);
        cairo_line_to(c, 32 * u, -22 * u);
        cairo_line_to(c, 5 * u, -14 * u);
        cairo_close_path(c);
      },
      S::Tint(S::k_sail, -0.15f), 3, 0.3f, 0.25f);
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, -40 * u, -6 * u);
        cairo_line_to(c, 40 * u, -6 * u);
        cairo_curve_to(c, 36 * u, 14 * u, 24 * u, 20 * u, 12 * u, 22 * u);
        cairo_line_to(c, -26 * u, 22 * u);
        cairo_curve_to(c, -36 * u, 16 * u, -40 * u, 6 * u, -40 * u, -6 * u);
        cairo_close_path(c);
      },
      S::k_wood, 4, 0.35f, 0.3f);
  for (double x : {-20.0, 0.0, 20.0}) Dot(cr, x * u, 4 * u, 3.4 * u, S::k_woodDark);
  cairo_restore(cr);
  // The water line and foam.
  Shape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, 6 * u, sea);
        for (int i = 0; i < 8; ++i) {
          double x0 = (6 + i * 11) * u;
          cairo_curve_to(c, x0 + 3 * u, sea - 5 * u, x0 + 8 * u, sea - 5 * u, x0 + 11 * u, sea);
        }
        // A rounded bottom, like a patch of sea seen from the side.
        cairo_curve_to(c, 94 * u, sea + 9 * u, 90 * u, sea + 13 * u, 80 * u, sea + 13 * u);
        cairo_line_to(c, 20 * u, sea + 13 * u);
        cairo_curve_to(c, 10 * u, sea + 13 * u, 6 * u, sea + 9 * u, 6 * u, sea);
        cairo_close_path(c);
      },
      S::k_sea, 3, 0.45f, 0.2f);
  Line(cr, 14 * u, sea + 4 * u, 86 * u, sea + 4 * u, S::k_foam, 4);
  for (auto [x, y, r] :
       {std::array<double, 3>{30, 52, 3.5}, {22, 42, 2.5}, {70, 48, 3}, {76, 36, 2}})
    Shape(
        cr, [&, x = x, y = y, r = r](cairo_t* c) { Circle(c, x * u, y * u, r * u); }, S::k_foam,
        1.5f, 0.6f, 0);
}

// Sun rays: alternating soft wedges around the middle, fading outward. White, tinted by the game.
void PaintGlowRays(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  const int rays = 14;
  cairo_new_path(cr);
  for (int i = 0; i < rays; ++i) {
    const double a = i * 2 * M_PI / rays, half = M_PI / rays * 0.55;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a - half, a + half);
    cairo_close_path(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  S::Glow(cr, cx, cy, r * 0.45, Color::Hex(0xffffff, 0.9f));
}

// A rounded slip of paper, white so that each piece can be tinted.
void PaintConfetti(cairo_t* cr, int w, int h) {
  S::RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, std::min(w, h) * 0.25);
  S::SetColor(cr, Color::White());
  cairo_fill(cr);
}

// The reward's plate: a dark rounded well with a light rim, for the gem and its number.
void PaintRewardPlate(cairo_t* cr, int w, int h) {
  const double o = S::Outline(1.2);
  Shape(
      cr, [&](cairo_t* c) { S::RoundedRect(c, o, o, w - 2 * o, h - 2 * o, h * 0.22); },
      Color::Hex(0x1d3f63), 3.5f, 0.15f, 0.1f, 0);
  S::RoundedRect(cr, S::Px(9), S::Px(9), w - S::Px(18), h - S::Px(18), h * 0.18);
  S::SetColor(cr, S::k_cream, 0.35f);
  cairo_set_line_width(cr, S::Px(3));
  cairo_stroke(cr);
}

}  // namespace

void AddEndScreenSprites(SpriteTable& table) {
  struct Toggle {
    const char* name;
    Symbol symbol;
  };
  for (const Toggle& t : {Toggle{"sound", SpeakerSymbol}, Toggle{"music", NoteSymbol},
                          Toggle{"vibration", PhoneSymbol}, Toggle{"motion", MotionSymbol}})
    for (bool on : {true, false}) {
      const Symbol symbol = t.symbol;
      table.AddUnits(
          std::string("settings_") + t.name + (on ? "_on" : "_off"), k_toggleSize, k_toggleSize,
          [symbol, on](cairo_t* cr, int w, int h) { PaintToggle(cr, w, h, symbol, on); });
    }

  // The end screen's pictures, each on a page of its own: the rest of the game never draws them,
  // and an ending shows only its own banner and picture. They are painted while the battle's last
  // moment plays out (GameManager::EndStage), not with the rest of the atlas.
  auto alone = [&table](const std::string& name, float w, float h, art::PaintFn paint) {
    table.AddUnits(name, w, h, std::move(paint)).ownPage = true;
  };
  alone("gameover_win_header", 7.6f, 2.0f, [](cairo_t* cr, int w, int h) {
    PaintBanner(cr, w, h, S::k_gold, "VICTORY!", S::k_cream);
  });
  alone("gameover_lose_header", 7.6f, 2.0f, [](cairo_t* cr, int w, int h) {
    PaintBanner(cr, w, h, Color::Hex(0x6f7d94), "DEFEAT", S::k_cream);
  });
  alone("gameover_win_image", 4.2f, 4.2f, PaintTrophy);
  alone("gameover_lose_image", 4.2f, 4.2f, PaintSinkingShip);
  alone("gameover_glow", 6.0f, 6.0f, PaintGlowRays);
  alone("gameover_reward_plate", 4.6f, 2.2f, PaintRewardPlate);
  table.AddUnits("confetti", 0.22f, 0.34f, PaintConfetti);
}

}  // namespace art
