/*
 * Turns lengths and colours from the brief into device pixels and Cairo calls, then builds up to
 * finished shapes, badges and text. One density feeds Px, UserPx and Units and is settled by the
 * first call that needs it, so the screen height must be set before then. RoundedRect and Star
 * only append to the current path and leave filling to the caller. PaintShape, NumberBadge and
 * PaintText start from an empty path, discarding the caller's, and put the drawing state back when
 * done.
 */
#include "content/ArtStyle.h"

#if defined(__EMSCRIPTEN__)
#include <cairo-ft.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace art {

// A height of 960 gives 68.57, rounded up to 69; 600 gives 43, which is raised to 48. A negative
// height counts as 0 and also ends at 48.
int ArtStyle::PixelsPerUnitFor(int screenHeight) {
  int ppu = int(std::ceil(double(std::max(screenHeight, 0)) / double(k_viewHeight)));
  return std::clamp(ppu, k_minPixelsPerUnit, k_maxPixelsPerUnit);
}

float ArtStyle::PixelsPerUnit() {
#if defined(FF_ART_HEIGHT_CAP)
  // A browser build may paint for a lower screen than the page's (web/cairo/cairo.cmake).
  static const float ppu =
      float(PixelsPerUnitFor(std::min(int(engine::Screen::height), int(FF_ART_HEIGHT_CAP))));
#else
  static const float ppu = float(PixelsPerUnitFor(engine::Screen::height));
#endif
  return ppu;
}

// At 69 pixels per unit a length is unchanged; at 138 a 3 px line becomes 6.
double ArtStyle::Px(double px540) { return px540 * PixelsPerUnit() / k_referencePixelsPerUnit; }

// Under a scale of 2, a 3 px length comes back as 1.5, which Cairo then draws as 3 device pixels.
// Taking the vector's length keeps the result right under a rotation as well.
double ArtStyle::UserPx(cairo_t* cr, double px540) {
  double dx = Px(px540), dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  return std::hypot(dx, dy);
}

// Rounds to the nearest pixel, so a 0.78 cell at 69 is 53.82 and becomes 54. The floor of 1 keeps
// a tiny or zero length from giving an empty sprite.
int ArtStyle::Units(double units) { return std::max(1, int(std::lround(units * PixelsPerUnit()))); }

// The level is the table index itself, so 4 and 5 share the last colour and negatives take the
// first.
Color ArtStyle::RarityColor(int level) { return k_rarity[std::clamp(level, 0, 4)]; }

Color ArtStyle::FrameColor(int level) {
  switch (std::clamp(level, 0, 5)) {
    case 0:
      return k_wood;
    case 1:
      return k_bronze;
    case 2:
      return k_silver;
    case 3:
      return k_gold;
    default:
      return k_goldLight;
  }
}

Color ArtStyle::Tint(Color c, float t) {
  // The target keeps c's alpha, so only the colour moves and a translucent tint stays as
  // translucent.
  Color target = t >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
  return Color::Lerp(c, target, std::fabs(t));
}

void ArtStyle::SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void ArtStyle::SetColor(cairo_t* cr, Color c, float alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

void ArtStyle::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corners overlap: w 10, h 4, r 5 is cut to
  // 2. A negative radius gives square corners.
  r = std::max(0.0, std::min({r, w * 0.5, h * 0.5}));
  // Without a new sub-path the first arc would be joined by a line to any current point. The four
  // arcs run clockwise on screen, and Cairo adds the straight sides between them.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ArtStyle::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  // Keeps the angle step below from dividing by zero.
  points = std::max(2, points);
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // With y growing down, -90 degrees is straight up. Five points give ten corners 36 degrees
    // apart, tips on even i.
    double a = -M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void ArtStyle::LinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                              std::initializer_list<std::pair<double, Color>> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const auto& [offset, c] : stops)
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, p);
  // The context holds its own reference to its source, so this releases only the local one.
  cairo_pattern_destroy(p);
}

// Needs an empty current path, since the arc joins and fills whatever is already there. The
// gradient stays behind as the source.
void ArtStyle::Glow(cairo_t* cr, double cx, double cy, double r, Color c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, c.a * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The path function runs up to four times (shadow, outline, fill, rim), so it must add the same
// path each time and not paint.
void ArtStyle::PaintShape(cairo_t* cr, const std::function<void(cairo_t*)>& path,
                          const ShapeStyle& style) {
  cairo_save(cr);
  cairo_new_path(cr);
  if (style.shadow > 0) {
    cairo_save(cr);
    double sx = 0, sy = Px(style.shadow);
    // Converting the offset from device space keeps the shadow straight down on the sprite even if
    // the shape is rotated.
    cairo_device_to_user_distance(cr, &sx, &sy);
    cairo_translate(cr, sx, sy);
    path(cr);
    SetColor(cr, k_navy, 0.28f);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (style.outline > 0) {
    // Stroked at twice the width under the fill: only the outer half shows, so overlapping
    // parts of one shape (a finger over a palm) read as one outline.
    path(cr);
    SetColor(cr, style.outlineColor);
    cairo_set_line_width(cr, UserPx(cr, style.outline) * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  path(cr);
  double x0, y0, x1, y1;
  // The shading spans the shape's own height, whatever its position in the sprite.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  LinearGradient(cr, 0, y0, 0, y1,
                 {{0, Tint(style.fill, style.highlight * 0.35f)},
                  {0.55, style.fill},
                  {1, Tint(style.fill, -style.shade)}});
  // The path is kept because the rim light clips to it.
  cairo_fill_preserve(cr);

  if (style.highlight > 0) {
    // The rim light: the part of the shape not covered by itself moved down a little.
    cairo_save(cr);
    // Clipping uses up the path, leaving it empty for the rim, and must come before the even-odd
    // rule is set, which would change the clip too.
    cairo_clip(cr);
    // The rim thickens with the shape: unscaled at the reference density, a height of 50 gives 4 +
    // 2 = 6.
    double rim = std::max(UserPx(cr, 2), UserPx(cr, 4) + (y1 - y0) * 0.04);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // With even-odd filling, the box minus the lowered shape is painted; the clip leaves just the
    // strip along the upper edges.
    cairo_rectangle(cr, x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4);
    cairo_save(cr);
    cairo_translate(cr, 0, rim);
    path(cr);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55 * style.highlight);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Saving and restoring does not cover the path, so it is cleared here for whatever the caller
  // draws next.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void ArtStyle::NumberBadge(cairo_t* cr, double cx, double cy, double r, int number, Color ring) {
  cairo_save(cr);
  cairo_new_path(cr);
  PaintShape(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); },
             {Tint(ring, -0.15f), 2, 0.5f, 0.2f, 0});
  // The navy disc leaves the outer 24% of the radius as the ring.
  cairo_arc(cr, cx, cy, r * 0.76, 0, 2 * M_PI);
  SetColor(cr, k_navy);
  cairo_fill(cr);
  PaintText(cr, std::to_string(number), r * 1.5, cx, cy, k_cream, 0);
  cairo_restore(cr);
}

void ArtStyle::SelectTitleFont(cairo_t* cr, double size) {
#if defined(__EMSCRIPTEN__)
  // A browser page has no fontconfig: the title font is the Lato Black packaged with the page, at
  // the path Debian gives it, as a FreeType face (kept for the run).
  static cairo_font_face_t* const packaged = [] {
    // Cairo uses the FreeType face without owning it, so library and face are never released. A
    // failed load yields null and falls through to the family lookup below.
    static FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, "/usr/share/fonts/truetype/lato/Lato-Black.ttf", 0, &face) != 0)
      return static_cast<cairo_font_face_t*>(nullptr);
    return cairo_ft_font_face_create_for_ft_face(face, 0);
  }();
  if (packaged) {
    cairo_set_font_face(cr, packaged);
    cairo_set_font_size(cr, size);
    return;
  }
#endif
  // fontconfig matches the family name; Lato Black is installed with fonts-lato, Roboto Black
  // with fonts-roboto. A machine with neither still gets a bold sans.
  static const char* family = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* c = cairo_create(s);
    const char* chosen = "Sans";
    for (const char* f : {"Lato Black", "Roboto Black"}) {
      cairo_select_font_face(c, f, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_font_face_t* face = cairo_get_font_face(c);
      if (cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS &&
          std::string(cairo_toy_font_face_get_family(face)) == f) {
        chosen = f;
        break;
      }
    }
    cairo_destroy(c);
    cairo_surface_destroy(s);
    return chosen;
  }();
  // The named families carry their weight in the name and are asked for at normal weight; plain
  // Sans is asked for in bold.
  bool heavy = std::string(family) != "Sans";
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         heavy ? CAIRO_FONT_WEIGHT_NORMAL : CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

void ArtStyle::TextPath(cairo_t* cr, const std::string& text, double size, double cx, double cy) {
  SelectTitleFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The bearings shift the pen so the ink, not the advance box, is centred. With cx 100, width 40
  // and x bearing 2, the pen starts at 78 and the ink spans 80 to 120. Baselines therefore differ
  // between strings with and without descenders.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
}

void ArtStyle::PaintText(cairo_t* cr, const std::string& text, double size, double cx, double cy,
                         Color fill, double outline, Color outlineColor) {
  cairo_save(cr);
  cairo_new_path(cr);
  TextPath(cr, text, size, cx, cy);
  if (outline > 0) {
    SetColor(cr, outlineColor);
    // Doubled because the fill, painted afterwards, covers the inner half of the stroke; round
    // joins avoid spikes at sharp letter corners.
    cairo_set_line_width(cr, UserPx(cr, outline) * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
