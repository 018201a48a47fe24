// The game's icon for the desktop: a rounded square of the battle sea with the first ship of the
// fleet riding on it, painted by the same painters as the game's sprites. The painters draw
// paths only, so the same strokes go to a PNG at a size or to a scalable SVG.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "content/ArtStyle.h"
#include "content/art/GameArt.h"
#include "content/art/PieceArt.h"
#include "content/art/SeaPainting.h"

namespace art {

namespace {

bool EndsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != tail[i])
      return false;
  return true;
}

// The icon on `cr`, a square of `size` units from the origin.
void PaintGameIcon(cairo_t* cr, int size, const PieceKind& ship) {
  const double s = size;
  const double margin = s * 0.04, radius = s * 0.2;

  // The sea, clipped to a rounded square with a navy rim.
  ArtStyle::RoundedRect(cr, margin, margin, s - 2 * margin, s - 2 * margin, radius);
  cairo_save(cr);
  cairo_clip(cr);
  PaintSeaScene(cr, size, size, SeaLight::Morning, false);
  cairo_restore(cr);
  ArtStyle::RoundedRect(cr, margin, margin, s - 2 * margin, s - 2 * margin, radius);
  const Color navy = ArtStyle::k_navy;
  cairo_set_source_rgba(cr, navy.r, navy.g, navy.b, 1);
  cairo_set_line_width(cr, std::max(2.0, s * 0.035));
  cairo_stroke(cr);

  // The ship at level 2 (silver trim), both of its layers, filling most of the square.
  const engine::Vec2 shipSize = CombatShipSize(ship);
  const double w = s * 0.78, h = w * shipSize.y / shipSize.x;
  for (int layer = 0; layer < 2; ++layer) {
    cairo_save(cr);
    cairo_translate(cr, (s - w) * 0.5, (s - h) * 0.5 + s * 0.04);
    PaintCombatShip(cr, int(w), int(h), ship, 2, layer);
    cairo_restore(cr);
  }
}

}  // namespace

bool SaveGameIcon(const std::string& path, int size) {
  if (size < 16 || size > 1024) return false;
  const PieceKind* ship = nullptr;
  for (const PieceKind& k : PieceKinds())
    if (std::strcmp(k.type, "basic_ship_1") == 0) ship = &k;
  if (!ship) return false;

  if (EndsWith(path, ".svg")) {
    // A scalable icon: the document is `size` points square and every stroke stays a path.
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), size, size);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      return false;
    }
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    PaintGameIcon(cr, size, *ship);
    cairo_destroy(cr);
    cairo_surface_finish(surface);  // writes the file
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  PaintGameIcon(cr, size, *ship);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace art
