/*
 * Collects sprite rows, each a spec with its paint function, and turns a row into an image on
 * request. The sized variants work out pixels and end in Add, which stores the row and indexes it
 * by name. ListSprites and PaintSprite first run the builder if it has not run yet, then read the
 * rows it left. Painting goes through PaintImage, which the trimmed variant also uses while the
 * table is still being filled.
 */
#include "content/art/SpriteTable.h"

#include <algorithm>
#include <cmath>

#include "content/ArtStyle.h"

namespace art {

// The returned reference points into _rows, so finish changing the entry before the next Add,
// which may reallocate the vector.
engine::SpriteSpec& SpriteTable::Add(const std::string& name, int width, int height, PaintFn paint,
                                     engine::Vec2 pivot) {
  Row row;
  row.entry.name = name;
  row.entry.width = std::max(1, width);
  row.entry.height = std::max(1, height);
  row.entry.pivot = pivot;
  row.entry.pixelsPerUnit = ArtStyle::PixelsPerUnit();
  row.paint = std::move(paint);
  // Taken before the push, the size is the new row's position. A repeated name now finds the later
  // row, while the earlier one stays in the list.
  _index[name] = _rows.size();
  _rows.push_back(std::move(row));
  return _rows.back().entry;
}

engine::SpriteSpec& SpriteTable::AddUnits(const std::string& name, float widthUnits,
                                          float heightUnits, PaintFn paint, engine::Vec2 pivot) {
  return Add(name, ArtStyle::Units(widthUnits), ArtStyle::Units(heightUnits), std::move(paint),
             pivot);
}

engine::SpriteSpec& SpriteTable::AddUnitsTrimmed(const std::string& name, float widthUnits,
                                                 float heightUnits, PaintFn paint,
                                                 engine::Vec2 pivot) {
  const int fullW = std::max(1, ArtStyle::Units(widthUnits));
  const int fullH = std::max(1, ArtStyle::Units(heightUnits));
  constexpr float k_coarse = 12;  // pixels a unit
  // Two units give 24 coarse pixels; 0.2 units give 3, raised to 4.
  const int cw = std::max(4, int(std::ceil(widthUnits * k_coarse)));
  const int ch = std::max(4, int(std::ceil(heightUnits * k_coarse)));
  // The painter runs here at a much smaller size, so it must scale its drawing to the width and
  // height it is given.
  engine::Image coarse = PaintImage(cw, ch, paint);
  // The box starts inside out, so x1 stays -1 when no pixel has any alpha.
  int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (coarse.At(x, y)[3] > 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return Add(name, fullW, fullH, std::move(paint), pivot);  // nothing to cut to
  // The box in full pixels: a coarse pixel and three full ones more on every side, the pivot in.
  const double sx = double(fullW) / cw, sy = double(fullH) / ch;
  // Pivots count y upward and Cairo downward: pivot y 0.25 in a 100-pixel frame lies at 75.
  const double px = pivot.x * fullW, py = (1 - pivot.y) * fullH;  // from the top-left
  // With fullW 192, cw 24 and a centred pivot, sx is 8 and px 96. Ink in columns 5 to 9 gives left
  // 4 * 8 - 3 = 29.
  const int left = std::max(0, int(std::floor(std::min(px, (x0 - 1) * sx - 3))));
  const int top = std::max(0, int(std::floor(std::min(py, (y0 - 1) * sy - 3))));
  // x1 is the last inked column, so its far edge is x1 + 1 and the spare pixel makes 2. In the
  // same example 11 * 8 + 3 = 91, but the pivot pushes right out to 96.
  const int right = std::min(fullW, int(std::ceil(std::max(px, (x1 + 2) * sx + 3))));
  const int bottom = std::min(fullH, int(std::ceil(std::max(py, (y1 + 2) * sy + 3))));
  const int w = std::max(1, right - left), h = std::max(1, bottom - top);
  // Back to fractions of the cut box, y upward again; the example gives (96 - 29) / 67 = 1.
  const engine::Vec2 cut{float((px - left) / w), float(1 - (py - top) / h)};
  return Add(
      name, w, h,
      [paint = std::move(paint), left, top, fullW, fullH](cairo_t* cr, int, int) {
        // Shifting the origin while passing the full size keeps the picture's scale; what falls
        // outside the smaller surface is dropped.
        cairo_translate(cr, -left, -top);
        paint(cr, fullW, fullH);
      },
      cut);
}

void SpriteTable::EnsureBuilt() {
  if (_built) return;
  // Set before the builder runs, so a builder that lists or paints sprites does not start itself
  // again.
  _built = true;
  if (_build) _build(*this);
}

std::vector<engine::SpriteSpec> SpriteTable::ListSprites() {
  EnsureBuilt();
  std::vector<engine::SpriteSpec> out;
  out.reserve(_rows.size());
  for (const Row& r : _rows) out.push_back(r.entry);
  return out;
}

engine::Image SpriteTable::PaintSprite(const engine::SpriteSpec& entry) {
  EnsureBuilt();
  auto it = _index.find(entry.name);
  // An unknown name yields a clear image of the requested size.
  if (it == _index.end()) return PaintImage(entry.width, entry.height, nullptr);
  return PaintImage(entry.width, entry.height, _rows[it->second].paint);
}

engine::Image SpriteTable::PaintImage(int width, int height, const PaintFn& paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  if (paint) paint(cr, width, height);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly, and they belong to the surface, so
  // it is destroyed after the conversion.
  cairo_surface_flush(surface);
  engine::Image img = engine::Image::FromCairoARGB32(
      cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
      cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  return img;
}

}  // namespace art
