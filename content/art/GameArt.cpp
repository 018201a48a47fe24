/*
 * Ties atlas names to the functions that build their sprite tables, and can write an atlas out as
 * a labelled PNG sheet. One static table drives both the registration and the list of names, so a
 * new row reaches both. The sheet export makes two passes, first placing the sprites and then
 * drawing them, because the sheet's height is known only once the last row is placed.
 */
#include "content/art/GameArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "engine/render/SpriteAtlas.h"

namespace art {

namespace {

struct AtlasEntry {
  const char* name;
  void (*build)(SpriteTable&);
};

const AtlasEntry k_atlases[] = {
    {"Loading", BuildLoadingAtlas},       {"UI", BuildUiAtlas},
    {"Pieces", BuildPiecesAtlas},         {"Shop", BuildShopAtlas},
    {"Background", BuildBackgroundAtlas}, {"Projectiles", BuildProjectilesAtlas},
    {"Enemies", BuildEnemiesAtlas},       {"Menu", BuildMenuAtlas},
    {"Collection", BuildCollectionAtlas}, {"nullSpriteRelease", BuildNullSprite},
};

// A Cairo surface holding a copy of part of an image (straight RGBA to premultiplied ARGB32).
cairo_surface_t* SurfaceFrom(const engine::Image& img, const engine::RectInt& r) {
  // The caller owns the returned surface and must destroy it; r has to lie inside the image.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.w, r.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo may pad its rows, so each one is found by byte stride and not by width.
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < r.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < r.w; ++x) {
      const uint8_t* p = img.At(r.x + x, r.y + y);
      uint32_t a = p[3];
      // Adding 127 rounds to nearest: 200 at alpha 130 gives 26127 / 255 = 102, where plain
      // division would give 101.
      uint32_t red = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
      row[x] = (a << 24) | (red << 16) | (g << 8) | b;
    }
  }
  // Cairo must be told that the pixels were written behind its back, or it may go on using stale
  // contents.
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

void RegisterGameArt() {
  // Names that already have a painter are skipped, so a repeated call keeps the first
  // registration.
  for (const AtlasEntry& e : k_atlases)
    if (!engine::SpriteAtlas::HasPainter(e.name))
      engine::SpriteAtlas::RegisterAtlasPainter(e.name, std::make_shared<SpriteTable>(e.build));
}

const std::vector<std::string>& GameAtlasNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const AtlasEntry& e : k_atlases) n.push_back(e.name);
    return n;
  }();
  return names;
}

bool SaveAtlasSheet(const std::string& atlasName, const std::string& pngPath,
                    const std::string& nameFilter, double zoom) {
  auto atlas = engine::SpriteAtlas::Load("Atlas/" + atlasName);
  if (!atlas) return false;
  atlas->PaintAll();

  // Flow layout: sprites at their own size (big ones shrunk to fit a cell), wrapping rows.
  constexpr double k_sheetWidth = 1800, k_maxCell = 420, k_gap = 14, k_label = 16;
  struct Item {
    engine::SpriteRef sprite;
    double x, y, scale;
  };
  std::vector<Item> items;
  double x = k_gap, y = k_gap, rowH = 0;
  zoom = std::clamp(zoom, 0.1, 8.0);
  for (const std::string& name : atlas->SpriteNames()) {
    // The filter is a case-sensitive substring match; an empty one keeps every sprite.
    if (!nameFilter.empty() && name.find(nameFilter) == std::string::npos) continue;
    engine::SpriteRef s = atlas->GetSprite(name);
    if (!s) continue;
    // The longer side is capped at 420 up to zoom 2, and the cap grows beyond that: at zoom 1 an
    // 840x420 sprite is halved, while at zoom 8 the cap is 1680, which still fits the sheet's
    // width.
    double scale =
        std::min(zoom, k_maxCell * std::max(1.0, zoom / 2) / std::max(s->rect.w, s->rect.h));
    // Narrow sprites still take 90 units, leaving some room for the caption.
    double w = std::max(s->rect.w * scale, 90.0), h = s->rect.h * scale + k_label;
    // The second test stops a wrap on an empty row.
    if (x + w > k_sheetWidth && x > k_gap) {
      x = k_gap;
      y += rowH + k_gap;
      rowH = 0;
    }
    items.push_back({s, x, y, scale});
    x += w + k_gap;
    rowH = std::max(rowH, h);
  }
  // With no matching sprites this comes to 28, is raised to 32 below, and a blank sheet is still
  // written.
  int height = int(std::ceil(y + rowH + k_gap));
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(k_sheetWidth), std::max(height, 32));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.22, 0.24, 0.28);
  cairo_paint(cr);
  for (const Item& it : items) {
    const engine::Sprite& s = *it.sprite;
    double w = s.rect.w * it.scale, h = s.rect.h * it.scale;
    // Checkerboard: shows the sprite's bounds and its transparency.
    cairo_save(cr);
    cairo_rectangle(cr, it.x, it.y, w, h);
    cairo_clip(cr);
    // Squares that overhang the right and bottom edges are trimmed by the clip.
    for (int cy = 0; cy * 8 < h; ++cy)
      for (int cx = 0; cx * 8 < w; ++cx) {
        double v = ((cx + cy) % 2) ? 0.55 : 0.62;
        cairo_set_source_rgb(cr, v, v, v + 0.03);
        cairo_rectangle(cr, it.x + cx * 8, it.y + cy * 8, 8, 8);
        cairo_fill(cr);
      }
    cairo_surface_t* src = SurfaceFrom(s.texture->GetImage(), s.rect);
    cairo_translate(cr, it.x, it.y);
    cairo_scale(cr, it.scale, it.scale);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_paint(cr);
    // The context keeps its own reference to its source, so ours can go now.
    cairo_surface_destroy(src);
    // Drops the clip and the scale, so the cross and caption keep a fixed size and may extend
    // outside the sprite.
    cairo_restore(cr);
    // Pivot: a small red cross.
    double px = it.x + s.pivot.x * w, py = it.y + (1 - s.pivot.y) * h;
    cairo_set_source_rgba(cr, 1, 0.15, 0.15, 0.9);
    cairo_set_line_width(cr, 1.5);
    // The pivot counts up from the bottom but Cairo's y runs down: pivot.y 0.25 at height 200
    // lands 150 below the top.
    cairo_move_to(cr, px - 5, py);
    cairo_line_to(cr, px + 5, py);
    cairo_move_to(cr, px, py - 5);
    cairo_line_to(cr, px, py + 5);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    // The baseline sits 12 below the sprite, inside the 16 reserved by k_label.
    cairo_move_to(cr, it.x, it.y + h + 12);
    cairo_show_text(
        cr, (s.name + "  " + std::to_string(s.rect.w) + "x" + std::to_string(s.rect.h)).c_str());
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(sheet, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

}  // namespace art
