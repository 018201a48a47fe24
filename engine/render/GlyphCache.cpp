/*
 * Paints glyphs on demand into shared pages and remembers where each one landed. Painted looks a
 * glyph up and, on a miss, has Paint render it, find the bounds of its ink, get a rectangle from
 * Place and copy the alpha there. When Place fails, _overflowed blocks further painting while
 * glyphs already painted are still served, until NewFrame empties everything. Kerning has its own
 * fixed table, filled pair by pair. No key includes the font, so Clear must run when the font
 * changes.
 */
#include "engine/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int k_border = 1;  // clear texels around a glyph's ink inside its rectangle
constexpr int k_gap = 1;     // clear texels between rectangles on a page

uint64_t GlyphKey(int raster, int outline, uint32_t cp) {
  // The code point takes the low 24 bits, the outline the 16 above and the raster size the rest,
  // so an outline must stay below 65536 to keep keys distinct.
  return (uint64_t(uint32_t(raster)) << 40) | (uint64_t(uint32_t(outline)) << 24) | cp;
}

// The page's white pixels with its coverage as their alpha.
void FillPage(const std::vector<uint8_t>& alpha, Image& out) {
  out.width = out.height = GlyphCache::k_pageSize;
  out.rgba.resize(alpha.size() * 4);
  uint8_t* p = out.rgba.data();
  for (uint8_t a : alpha) {
    p[0] = p[1] = p[2] = 255;
    p[3] = a;
    p += 4;
  }
}

}  // namespace

GlyphCache::GlyphCache() { _glyphs.reserve(1024); }
GlyphCache::~GlyphCache() = default;

Glyph& GlyphCache::Entry(int raster, int outline, uint32_t cp, bool& fresh) {
  // An unordered_map does not move its values when it grows, so pointers handed out stay good
  // until Clear.
  auto [it, inserted] = _glyphs.try_emplace(GlyphKey(raster, outline, cp));
  fresh = inserted;
  return it->second;
}

const Glyph* GlyphCache::Metrics(TTF_Font* fill, int raster, uint32_t cp) {
  // Outline 0 shares its entry with the painted fill, so the metrics may already be there from
  // Paint. An entry made here keeps page -1, which Painted takes as not painted yet.
  if (auto it = _glyphs.find(GlyphKey(raster, 0, cp)); it != _glyphs.end()) return &it->second;
  if (!fill) return nullptr;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(fill, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) return nullptr;
  bool fresh = false;
  Glyph& g = Entry(raster, 0, cp, fresh);
  g.advance = advance;
  g.minX = minX;
  g.maxX = maxX;
  return &g;
}

const Glyph* GlyphCache::Painted(TTF_Font* font, int raster, int outline, uint32_t cp) {
  auto it = _glyphs.find(GlyphKey(raster, outline, cp));
  if (it != _glyphs.end() && it->second.page != -1) return &it->second;
  if (!font || _overflowed) return nullptr;
  // The first digit of a size brings the other nine: a number that changes then finds them.
  if (cp >= '0' && cp <= '9')
    for (uint32_t d = '0'; d <= '9'; ++d)
      if (d != cp && !Paint(font, raster, outline, d)) return nullptr;
  return Paint(font, raster, outline, cp);
}

const Glyph* GlyphCache::Paint(TTF_Font* font, int raster, int outline, uint32_t cp) {
  auto it = _glyphs.find(GlyphKey(raster, outline, cp));
  if (it != _glyphs.end() && it->second.page != -1) return &it->second;
  if (_overflowed) return nullptr;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) return nullptr;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  // The scans below read alpha as the top byte of a 32-bit pixel, which holds only for this
  // format.
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = argb;
  }
  // Where SDL_ttf put the pen in the glyph's picture: to the right of any ink left of the pen,
  // below any ink above the font's ascent, and inside the outline.
  const int ascent = TTF_FontAscent(font) - 2 * outline;
  const int inkTop = maxY - 2 * outline;
  const int penX = std::max(0, -minX) + outline;
  // With outline 2, font ascent 34, maxY 30 and minX -3, ascent is 30 and inkTop 26, so penX is 3
  // + 2 = 5 and baseY is 0 + 2 + 30 = 32.
  const int baseY = std::max(0, inkTop - ascent) + outline + ascent;
  // The ink's bounds in the picture.
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  if (surface) {
    SDL_LockSurface(surface);
    x0 = surface->w;
    y0 = surface->h;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        if (row[x] >> 24) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    }
  }
  // The bounds start inverted, so a missing surface or one without ink leaves them so. Such a
  // glyph takes no room and is stored with page -2, which counts as painted.
  const bool empty = x1 < x0 || y1 < y0;
  int page = -2, px = 0, py = 0;
  const int w = empty ? 0 : x1 - x0 + 1 + 2 * k_border, h = empty ? 0 : y1 - y0 + 1 + 2 * k_border;
  if (!empty && !Place(w, h, page, px, py)) {
    if (surface) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    _overflowed = true;
    return nullptr;
  }
  if (!empty) {
    PageData& data = *_pages[size_t(page)];
    for (int y = y0; y <= y1; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
      uint8_t* out = &data.alpha[size_t(py + k_border + y - y0) * k_pageSize + px + k_border];
      for (int x = x0; x <= x1; ++x) out[x - x0] = uint8_t(row[x] >> 24);
    }
    // Must follow the copy: it drops pixels made from the older coverage, so the next upload
    // includes this glyph.
    data.texture->PixelsChanged();
  }
  if (surface) {
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
  bool fresh = false;
  // May return the entry Metrics made earlier, which is then completed in place.
  Glyph& g = Entry(raster, outline, cp, fresh);
  if (outline == 0) {
    g.advance = advance;
    g.minX = minX;
    g.maxX = maxX;
  }
  g.page = page;
  g.x = px;
  g.y = py;
  g.w = w;
  g.h = h;
  // Continuing the numbers above, ink starting at x0 = 2, y0 = 4 gives left = 2 - 1 - 5 = -4 and
  // top = 32 - (4 - 1) = 29.
  g.left = x0 - k_border - penX;
  g.top = baseY - (y0 - k_border);
  return &g;
}

int GlyphCache::Kerning(TTF_Font* reference, uint32_t a, uint32_t b, int raster) {
  if (!reference) return 0;
  // The + 1 keeps the key of any pair from being 0, the mark of an empty slot.
  const uint64_t key = ((uint64_t(a) << 21) | b) + 1;
  // The top 12 bits of the product give 0 to 4095, one for each slot.
  const size_t home = size_t((key * 0x9E3779B97F4A7C15ull) >> 52) % _kerning.size();
  KerningSlot* slot = nullptr;
  for (size_t i = 0; i < 8; ++i) {
    KerningSlot& s = _kerning[(home + i) % _kerning.size()];
    if (s.key == key) {
      slot = &s;
      break;
    }
    if (!slot && s.key == 0) slot = &s;
  }
  // All eight slots probed belong to other pairs, so the home slot is overwritten; the pair it
  // held is read from the font again when next needed.
  if (!slot) slot = &_kerning[home];
  if (slot->key != key) {
    const int k = TTF_GetFontKerningSizeGlyphs32(reference, a, b);
    slot->key = key;
    slot->value = k > -k_kerningReference && k < k_kerningReference ? k : 0;
  }
  // A stored -60 at raster 32 gives -60 * 32 / 1024 = -1.875, rounded to -2.
  return int(std::lround(double(slot->value) * raster / k_kerningReference));
}

bool GlyphCache::PlaceOn(PageData& page, int w, int h, int& x, int& y) {
  // The lowest shelf that is tall enough and not much taller, else a new shelf.
  Shelf* best = nullptr;
  // A glyph 20 high accepts shelves from 20 to 27 high (20 + 5 + 2), which limits the height
  // wasted above short glyphs.
  for (Shelf& s : page.shelves)
    if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w <= k_pageSize &&
        (!best || s.height < best->height))
      best = &s;
  if (!best) {
    if (page.nextY + h > k_pageSize || w > k_pageSize) return false;
    page.shelves.push_back({page.nextY, h, 0});
    page.nextY += h + k_gap;
    best = &page.shelves.back();
  }
  x = best->x;
  y = best->y;
  best->x += w + k_gap;
  return true;
}

bool GlyphCache::Place(int w, int h, int& page, int& x, int& y) {
  for (size_t i = 0; i < _pages.size(); ++i)
    if (PlaceOn(*_pages[i], w, h, x, y)) {
      page = int(i);
      return true;
    }
  if (int(_pages.size()) >= k_maxPages) return false;
  AddPage();
  page = int(_pages.size()) - 1;
  return PlaceOn(*_pages.back(), w, h, x, y);
}

void GlyphCache::AddPage() {
  auto data = std::make_unique<PageData>();
  data->alpha.assign(size_t(k_pageSize) * k_pageSize, 0);
  data->shelves.reserve(64);
  // The fill functions keep this raw pointer. It stays right when _pages grows because the
  // PageData is on the heap, but the texture's pixels may be asked for only while the page lives.
  const PageData* d = data.get();
  data->texture = std::make_shared<Texture>(k_pageSize, k_pageSize,
                                            [d](Image& out) { FillPage(d->alpha, out); });
  // Once uploaded the page's white pixels go; its coverage stays and makes them again.
  data->texture->SetRemake([d](Image& out) { FillPage(d->alpha, out); });
  _pages.push_back(std::move(data));
}

void GlyphCache::NewFrame() {
  // Emptying waits for the frame start because items already listed may still point at the page
  // textures.
  if (!_overflowed) return;
  Clear();
}

void GlyphCache::Clear() {
  _glyphs.clear();
  _pages.clear();
  _kerning.fill({});
  _overflowed = false;
}

}  // namespace engine
