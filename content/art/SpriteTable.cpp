#include "content/art/SpriteTable.h"

#include <algorithm>

#include "content/ArtStyle.h"

namespace art {

engine::SpriteSpec& SpriteTable::Add(const std::string& name, int width, int height, PaintFn paint,
                                     engine::Vec2 pivot) {
  Row row;
  row.entry.name = name;
  row.entry.width = std::max(1, width);
  row.entry.height = std::max(1, height);
  row.entry.pivot = pivot;
  row.entry.pixelsPerUnit = ArtStyle::PixelsPerUnit();
  row.paint = std::move(paint);
  _index[name] = _rows.size();
  _rows.push_back(std::move(row));
  return _rows.back().entry;
}

engine::SpriteSpec& SpriteTable::AddUnits(const std::string& name, float widthUnits,
                                          float heightUnits, PaintFn paint, engine::Vec2 pivot) {
  return Add(name, ArtStyle::Units(widthUnits), ArtStyle::Units(heightUnits), std::move(paint),
             pivot);
}

void SpriteTable::EnsureBuilt() {
  if (_built) return;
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
  if (it == _index.end()) return PaintImage(entry.width, entry.height, nullptr);
  return PaintImage(entry.width, entry.height, _rows[it->second].paint);
}

engine::Image SpriteTable::PaintImage(int width, int height, const PaintFn& paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  if (paint) paint(cr, width, height);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  engine::Image img = engine::Image::FromCairoARGB32(
      cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
      cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  return img;
}

}  // namespace art
