/*
 * Paints a complete sea picture in layers, each over the last: the gradient, wave bands and foam
 * glints, then either a glow for the time of day or a sky strip with ships, and a vignette at the
 * end. One set of colours, chosen from the light, feeds the whole scene, and lengths are scaled
 * from a layout 1920 high. Positions come from one generator with a fixed seed, so the same
 * arguments give the same picture; adding or moving a random draw shifts everything drawn after
 * it.
 */
#include "content/art/SeaPainting.h"

#include <cmath>

#include "content/ArtStyle.h"
#include "engine/core/Random.h"

namespace art {

namespace {

using S = ArtStyle;

// Filled by position in ColorsFor, so the order of the fields matters. The sky colours are used
// with a horizon, and sun also serves as the moonlight at night.
struct SeaColors {
  Color top, mid, bottom, band, foam, skyTop, skyLow, sun;
};

// An unlisted value falls in with Morning, so the function returns a full set of colours for any
// input.
SeaColors ColorsFor(SeaLight light) {
  switch (light) {
    case SeaLight::Afternoon:
      return {Color::Hex(0x146f7e), Color::Hex(0x1a8c94), Color::Hex(0x3cb8ad),
              Color::Hex(0xffe2a8), Color::Hex(0xfff1d6), Color::Hex(0x7fc4e0),
              Color::Hex(0xffd6a0), Color::Hex(0xffc873)};
    case SeaLight::Night:
      return {Color::Hex(0x061d33), Color::Hex(0x0a3347), Color::Hex(0x11505c),
              Color::Hex(0x9cc8e8), Color::Hex(0xc9e6ff), Color::Hex(0x0b1630),
              Color::Hex(0x28406a), Color::Hex(0xe8f0ff)};
    case SeaLight::Morning:
    default:
      return {S::k_seaDeep, S::k_sea,        S::k_turquoise, Color::Hex(0xbff4ec),
              S::k_foam,    S::k_skyMorning, S::k_skyHaze,   Color::Hex(0xfff3c4)};
  }
}

// A wavy horizontal band path between y and y + thickness.
void WaveBand(cairo_t* cr, double w, double y, double thickness, double amp, double period,
              double phase) {
  // The band starts and ends 10 pixels outside the picture, which keeps its straight closing ends
  // out of sight.
  cairo_move_to(cr, -10, y);
  for (double x = -10; x <= w + 10; x += 6)
    cairo_line_to(cr, x, y + amp * std::sin((x / period) * 2 * M_PI + phase));
  // The lower edge is walked from right to left so the outline closes without crossing itself. Its
  // smaller swing and shifted phase make the band swell and thin along its length.
  for (double x = w + 10; x >= -10; x -= 6)
    cairo_line_to(cr, x,
                  y + thickness + amp * 0.7 * std::sin((x / period) * 2 * M_PI + phase + 0.9));
  cairo_close_path(cr);
}

}  // namespace

void PaintShipSilhouette(cairo_t* cr, double x, double waterline, double size, double alpha) {
  // The ship is laid out in tenths of its size. The main masthead is 1.6 + 8.2 = 9.8 units above
  // the waterline, so a size of 150 gives 147 pixels.
  double u = size / 10.0;
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0.06, 0.15, 0.24, alpha);
  // Hull.
  cairo_move_to(cr, x - 5.2 * u, waterline - 1.6 * u);
  cairo_line_to(cr, x + 5.6 * u, waterline - 1.9 * u);
  cairo_curve_to(cr, x + 4.6 * u, waterline, x + 3 * u, waterline + 0.2 * u, x,
                 waterline + 0.2 * u);
  cairo_curve_to(cr, x - 3 * u, waterline + 0.2 * u, x - 4.4 * u, waterline, x - 5.2 * u,
                 waterline - 1.6 * u);
  cairo_fill(cr);
  // Masts and sails, the fore sail a little smaller.
  double mastX[2] = {x - 1.4 * u, x + 2.0 * u};
  double mastH[2] = {8.2 * u, 7.0 * u};
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, mastX[i] - 0.12 * u, waterline - 1.6 * u - mastH[i], 0.24 * u, mastH[i]);
    cairo_fill(cr);
    double top = waterline - 1.6 * u - mastH[i] + 0.8 * u, sw = (i == 0 ? 2.3 : 1.9) * u;
    for (int s = 0; s < 2; ++s) {
      // Two sails hang on a mast, 0.42 of its height apart and 0.36 high, which leaves a gap of
      // 0.06 between them.
      double sy = top + s * mastH[i] * 0.42, sh = mastH[i] * 0.36;
      cairo_move_to(cr, mastX[i] - sw, sy);
      cairo_line_to(cr, mastX[i] + sw, sy);
      // The right edge is pushed out to 1.15 and the left edge drawn in to 0.85, so the sail
      // bellies toward the bow.
      cairo_curve_to(cr, mastX[i] + sw * 1.15, sy + sh * 0.5, mastX[i] + sw, sy + sh, mastX[i] + sw,
                     sy + sh);
      cairo_line_to(cr, mastX[i] - sw, sy + sh);
      cairo_curve_to(cr, mastX[i] - sw * 0.85, sy + sh * 0.5, mastX[i] - sw, sy, mastX[i] - sw, sy);
      cairo_fill(cr);
    }
    // Pennant.
    double py = waterline - 1.6 * u - mastH[i];
    cairo_move_to(cr, mastX[i], py);
    cairo_line_to(cr, mastX[i] + 1.4 * u, py + 0.35 * u);
    cairo_line_to(cr, mastX[i], py + 0.7 * u);
    cairo_fill(cr);
  }
  // Jib to the bowsprit.
  cairo_move_to(cr, x + 2.0 * u, waterline - 8.0 * u);
  cairo_line_to(cr, x + 6.4 * u, waterline - 2.1 * u);
  cairo_line_to(cr, x + 2.3 * u, waterline - 2.3 * u);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintSeaScene(cairo_t* cr, int width, int height, SeaLight light, bool horizon) {
  const SeaColors c = ColorsFor(light);
  // At a height of 960, s is 0.5 and every length multiplied by it halves.
  double w = width, h = height, s = h / 1920.0;
  double seaTop = horizon ? h * 0.19 : 0;

  // Sea body.
  S::LinearGradient(cr, 0, seaTop, 0, h, {{0, c.top}, {0.45, c.mid}, {1, c.bottom}});
  cairo_rectangle(cr, 0, seaTop, w, h - seaTop);
  cairo_fill(cr);

  // Broad soft wave bands, closer together toward the horizon.
  engine::Rng rng(horizon ? 7 : 11 + int(light));
  // The seed is 7 with a horizon, whatever the light, and 11, 12 or 13 without one.
  int bands = horizon ? 22 : 26;
  for (int i = 0; i < bands; ++i) {
    double t = double(i) / bands;
    // Squaring t crowds the bands toward the horizon: band 11 of 22 has t = 0.5 but lies only
    // about a quarter of the way down.
    double y = horizon ? seaTop + (h - seaTop) * t * t * 1.02 + 10 * s
                       : h * t + rng.Range(-20.0f, 20.0f) * s;
    double scale = horizon ? 0.3 + 1.7 * t : 1.0;
    double thick = (10 + 16 * scale) * s;
    WaveBand(cr, w, y, thick, 7 * scale * s, (160 + 260 * scale) * s, rng.Range(0.0f, 6.28f));
    S::SetColor(cr, i % 2 ? c.band : c.top, i % 2 ? 0.10f : 0.12f);
    cairo_fill(cr);
  }

  // Glints of foam: short curved dashes.
  int glints = horizon ? 90 : 130;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < glints; ++i) {
    double gy = rng.Range(float(seaTop + 20 * s), float(h));
    // Here t stands for nearness. Glints close to the horizon come out shorter, thinner and
    // fainter; from above there is no distance, so it stays 1.
    double t = horizon ? (gy - seaTop) / (h - seaTop) : 1;
    double gx = rng.Range(0.0f, float(w));
    double len = (14 + 40 * t) * s * rng.Range(0.6f, 1.4f);
    cairo_move_to(cr, gx - len / 2, gy);
    cairo_curve_to(cr, gx - len / 4, gy - 5 * s * t, gx + len / 4, gy - 5 * s * t, gx + len / 2,
                   gy);
    cairo_set_line_width(cr, (2 + 4 * t) * s);
    S::SetColor(cr, c.foam, float(0.18 + 0.3 * t) * (light == SeaLight::Night ? 0.6f : 1.0f));
    cairo_stroke(cr);
  }

  if (light == SeaLight::Night && !horizon) {
    // Moonlight: a pale glow and a column of glints down the middle.
    S::Glow(cr, w * 0.7, h * 0.12, w * 0.7, c.sun.WithAlpha(0.16f));
    for (int i = 0; i < 40; ++i) {
      double gy = rng.Range(0.0f, float(h * 0.7));
      // The column widens downward, from 0.072 of the width on either side at the top to 0.156 at
      // its lower end.
      double gx = w * 0.7 + rng.Range(-0.12f, 0.12f) * w * (0.6 + gy / h);
      cairo_move_to(cr, gx - 16 * s, gy);
      cairo_line_to(cr, gx + 16 * s, gy);
      cairo_set_line_width(cr, 3 * s);
      S::SetColor(cr, c.sun, 0.35f);
      cairo_stroke(cr);
    }
  }
  if (light == SeaLight::Afternoon && !horizon)
    S::Glow(cr, w * 0.15, 0, w * 0.9, c.sun.WithAlpha(0.22f));
  if (light == SeaLight::Morning && !horizon)
    S::Glow(cr, w * 0.85, 0, w * 0.8, c.sun.WithAlpha(0.18f));

  if (horizon) {
    // Sky strip with a low sun and a few soft clouds.
    S::LinearGradient(cr, 0, 0, 0, seaTop, {{0, c.skyTop}, {1, c.skyLow}});
    cairo_rectangle(cr, 0, 0, w, seaTop);
    cairo_fill(cr);
    S::Glow(cr, w * 0.72, seaTop * 0.78, seaTop * 0.9, c.sun.WithAlpha(0.9f));
    for (int i = 0; i < 5; ++i) {
      double cx = w * (0.1 + 0.2 * i) + rng.Range(-30.0f, 30.0f) * s,
             cy = seaTop * rng.Range(0.25f, 0.6f);
      // Four overlapping circles go into one path and are filled once, so the half-transparent
      // white does not build up where they overlap.
      for (int k = 0; k < 4; ++k) {
        cairo_arc(cr, cx + (k - 1.5) * 38 * s, cy + (k % 2) * 8 * s, (30 + (k % 2) * 14) * s, 0,
                  2 * M_PI);
      }
      cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
      cairo_fill(cr);
    }
    // The horizon line and its haze.
    S::LinearGradient(cr, 0, seaTop - 6 * s, 0, seaTop + 40 * s,
                      {{0, c.skyLow.WithAlpha(0.0f)},
                       {0.2, c.skyLow.WithAlpha(0.7f)},
                       {1, c.skyLow.WithAlpha(0.0f)}});
    // The rectangle covers the same span as the gradient, from 6 above the horizon to 40 below.
    cairo_rectangle(cr, 0, seaTop - 6 * s, w, 46 * s);
    cairo_fill(cr);
    // Two ships on the horizon, with a faint reflection.
    PaintShipSilhouette(cr, w * 0.26, seaTop + 34 * s, 150 * s, 0.85);
    PaintShipSilhouette(cr, w * 0.8, seaTop + 14 * s, 70 * s, 0.6);
    cairo_save(cr);
    // Together with the flip, this maps y to 2 * waterline - y. The waterline stays in place and
    // the mast tops land as far below it as they stood above. The nearer ship alone gets a
    // reflection.
    cairo_translate(cr, 0, 2 * (seaTop + 34 * s));
    cairo_scale(cr, 1, -1);
    PaintShipSilhouette(cr, w * 0.26, seaTop + 34 * s, 150 * s, 0.12);
    cairo_restore(cr);
  }

  // A soft vignette keeps the eye in the middle.
  cairo_pattern_t* v =
      cairo_pattern_create_radial(w / 2, h * 0.55, h * 0.3, w / 2, h * 0.55, h * 0.75);
  // Clear up to 0.3 of the height from the centre and darkest from 0.75 outward, as a gradient
  // keeps its last colour beyond its end.
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.03, 0.08, 0.15, light == SeaLight::Night ? 0.45 : 0.28);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this gives up just the one created
  // here.
  cairo_pattern_destroy(v);
}

}  // namespace art
