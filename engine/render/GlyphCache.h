#pragma once
// The text engine's glyphs: each glyph of a (font size, outline width) is rendered once by
// SDL_ttf into a page (a white texture whose alpha is the glyph's coverage) and drawn from there
// as a quad, so a string made of glyphs already seen (a counter that changes every frame)
// renders nothing and allocates nothing.
//
// Pages are k_pageSize texels square, filled shelf by shelf, at most k_maxPages of them. A glyph
// that finds no room is refused (the caller draws its string another way); at the next frame the
// pages are emptied and filled again by what is drawn then. Each glyph's rectangle has a clear
// border (linear filtering never reads a neighbour) and pixels once painted never change until
// then, as the renderer requires of a texture that grows (engine/render/Image.h).
//
// Units are raster pixels of the font size: the pen moves by whole pixels (SDL_ttf's hinted
// advances), kerning comes from the font's kerning table through SDL_ttf, taken once per pair at
// a large reference size and scaled to each size.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

struct Glyph {
  // The fill's metrics (outline 0): pen advance and the horizontal extent of the glyph's ink
  // from the pen.
  int advance = 0, minX = 0, maxX = 0;
  // Where it is painted: page -1 not yet, -2 nothing to paint (a space).
  int page = -1;
  int x = 0, y = 0, w = 0, h = 0;  // the rectangle on the page, its clear border included
  int left = 0, top = 0;           // its left from the pen, its top above the baseline
};

class GlyphCache {
 public:
  static constexpr int k_pageSize = 1024;
  static constexpr int k_maxPages = 4;
  static constexpr int k_kerningReference = 1024;  // font pixel size the kerning is read at

  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The metrics of `cp` in `fill` (the font at `raster` pixels without outline); null when the
  // font has none to give.
  const Glyph* Metrics(_TTF_Font* fill, int raster, uint32_t cp);
  // The glyph painted from `font` (the font at `raster` with `outline` pixels of outline, 0 for
  // the fill); null when no page has room for it now.
  const Glyph* Painted(_TTF_Font* font, int raster, int outline, uint32_t cp);
  // Kerning between `a` and `b` at `raster` pixels; `reference` is the font at
  // k_kerningReference pixels (null: none).
  int Kerning(_TTF_Font* reference, uint32_t a, uint32_t b, int raster);

  const Texture* Page(int index) const { return _pages[size_t(index)]->texture.get(); }
  int PageCount() const { return int(_pages.size()); }
  size_t GlyphCount() const { return _glyphs.size(); }

  // Start of a frame: pages that ran out of room are emptied now.
  void NewFrame();
  // Forgets every glyph and page (a font change).
  void Clear();

 private:
  struct Shelf {
    int y, height, x;
  };
  struct PageData {
    std::shared_ptr<Texture> texture;
    std::vector<uint8_t> alpha;  // k_pageSize squared coverage values
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  struct KerningSlot {
    uint64_t key = 0;  // 0: empty
    int value = 0;     // pixels at k_kerningReference
  };

  Glyph& Entry(int raster, int outline, uint32_t cp, bool& fresh);
  const Glyph* Paint(_TTF_Font* font, int raster, int outline, uint32_t cp);
  bool Place(int w, int h, int& page, int& x, int& y);
  bool PlaceOn(PageData& page, int w, int h, int& x, int& y);
  void AddPage();

  std::unordered_map<uint64_t, Glyph> _glyphs;
  std::vector<std::unique_ptr<PageData>> _pages;
  std::vector<uint8_t> _coverage;  // scratch: one rendered glyph's alpha
  std::array<KerningSlot, 4096> _kerning{};
  bool _overflowed = false;
};

}  // namespace engine
