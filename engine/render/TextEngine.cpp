#include "engine/render/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/core/Context.h"
#include "engine/core/WholeFile.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/RichText.h"

namespace engine {

namespace {

// Overflow: a label whose one line is wider than its box (a wider font than the one it was laid
// out with) is drawn smaller until it fits, down to this share of its size.
constexpr float k_overflowMinFactor = 0.5f;
constexpr int k_minRaster = 4;      // smallest font pixel size rendered
constexpr int k_maxRaster = 192;    // larger text is scaled up from this
constexpr size_t k_maxFonts = 128;  // open font handles (size and outline pairs)

// A font file is read whole, once, within TextEngine::k_maxFontBytes, and every size is opened
// from those bytes: a named pipe or a device given as the font never blocks the game.
bool FileReadable(const std::string& path) {
  return !path.empty() && UnreadableFile(path, TextEngine::k_maxFontBytes, "a font").empty();
}

bool ReadFont(const std::string& path, std::string& bytes, std::string& error) {
  return ReadWholeFile(path, TextEngine::k_maxFontBytes, "a font", bytes, error);
}

TTF_Font* OpenFontFrom(const std::string& bytes, int px) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  return rw ? TTF_OpenFontRW(rw, /*freesrc=*/1, px) : nullptr;
}

// One font of fontconfig's sorted list: its file, and whether it is a heavy upright face.
struct FontCandidate {
  std::string file;
  std::string family;
  int weight = 0;
  bool upright = false;
};

#if defined(__EMSCRIPTEN__)
// A browser page has no fontconfig: its one font is the Lato Black packaged with it, at the path
// Debian gives it.
constexpr int FC_WEIGHT_BOLD = 200, FC_WEIGHT_BLACK = 210;
std::vector<FontCandidate> SortedFonts(const char*) {
  return {{"/usr/share/fonts/truetype/lato/Lato-Black.ttf", "Lato", FC_WEIGHT_BLACK, true}};
}
#else
// The scalable fonts fontconfig offers for `pattern`, best match first (faces inside font
// collections are left out: SDL_ttf opens the first face of a file).
std::vector<FontCandidate> SortedFonts(const char* pattern) {
  std::vector<FontCandidate> out;
  if (!FcInit()) return out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return out;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
  FcPatternDestroy(pat);
  if (!set) return out;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcBool scalable = FcFalse;
    int weight = 0, slant = 0, index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) continue;
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    out.push_back({reinterpret_cast<const char*>(file),
                   family ? reinterpret_cast<const char*>(family) : "", weight,
                   slant == FC_SLANT_ROMAN});
  }
  FcFontSetDestroy(set);
  return out;
}
#endif

// Whether SDL_ttf can open the file as a font.
bool Opens(const std::string& path) {
  if (!FileReadable(path)) return false;
  if (TTF_WasInit() <= 0 && TTF_Init() != 0) return false;
  TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
  if (!probe) return false;
  TTF_CloseFont(probe);
  return true;
}

// The raster size for a wanted pixel size: exact up to 24 px, then in steps of at most ~6%
// (2 px to 64, 4 px to 128, 8 px above) so animated sizes reuse a few textures.
//
// A label whose screen scale is changing (an animation) takes coarser steps instead, rounded
// up (so it is only ever drawn smaller than rendered): about 19% apart from 8 px, shared by every
// moving label, so a popping number renders a few sizes once rather than a size every frame.
int QuantizeRaster(float px, bool moving) {
  if (moving) {
    static constexpr int k_steps[] = {8,  10, 11, 13, 16, 19,  23,  27,  32, 38,
                                      45, 54, 64, 76, 91, 108, 128, 152, 181};
    for (int step : k_steps)
      if (px <= float(step)) return step;
    return k_maxRaster;
  }
  int p = int(std::lround(px));
  if (p <= 24) return std::max(p, k_minRaster);
  int step = p <= 64 ? 2 : (p <= 128 ? 4 : 8);
  p = (p + step / 2) / step * step;
  return std::min(p, k_maxRaster);
}

uint64_t HashText(std::string_view text, int px, int outline) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : text) {
    h ^= uint8_t(c);
    h *= 1099511628211ull;
  }
  h ^= uint64_t(px) * 0x9E3779B97F4A7C15ull;
  h ^= uint64_t(outline + 1) * 0xC2B2AE3D27D4EB4Full;
  return h;
}

// The next code point of UTF-8 `text` from `at` (moved past it); a malformed byte is U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
  const uint8_t b0 = uint8_t(text[at]);
  if (b0 < 0x80) {
    ++at;
    return b0;
  }
  const int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xe ? 2 : (b0 >> 3) == 0x1e ? 3 : 0;
  if (extra == 0 || at + size_t(extra) >= text.size()) {
    ++at;
    return 0xfffd;
  }
  uint32_t cp = uint32_t(b0 & (0x3f >> extra));
  for (int i = 1; i <= extra; ++i) {
    const uint8_t b = uint8_t(text[at + size_t(i)]);
    if ((b & 0xc0) != 0x80) {
      ++at;
      return 0xfffd;
    }
    cp = (cp << 6) | (b & 0x3f);
  }
  at += size_t(extra) + 1;
  return cp;
}

}  // namespace

struct TextEngine::Impl {
  std::string fontPath;
  std::string fontBytes;  // the whole font file, read once; every open font reads from it
  bool resolved = false;
  bool loaded = false;  // fontBytes read (or found unreadable) for fontPath
  bool warned = false;

  struct FontEntry {
    int px, outline;
    TTF_Font* font;
    uint64_t lastUse;
  };
  std::vector<FontEntry> fonts;
  uint64_t fontClock = 0;

  struct CacheEntry {
    std::string text;
    int px, outline;
    uint64_t hash;
    std::shared_ptr<Texture> texture;
    uint64_t lastFrame;
  };
  std::list<CacheEntry> lru;  // front: most recently used
  std::unordered_multimap<uint64_t, std::list<CacheEntry>::iterator> index;
  uint64_t frame = 1;

  // Layout scratch, reused between calls.
  struct Piece {
    bool sprite;
    uint32_t start, length;  // text bytes in the source
    float x, width;          // label units from the line's left
    float size;              // label units
    int raster;              // font pixel size
    float unit;              // label units per raster pixel
    float ascent, descent;   // label units, both positive
    Color color;
    bool colorSet;
    const Sprite* spriteRef;
    bool tint;
  };
  struct Line {
    uint32_t first, count;
    float width, ascent, descent, height;
  };
  // Auto-size results by (text, style, box, scale): a label that fits once is not searched for
  // again every frame.
  struct FitMemo {
    uint64_t key = 0;
    float factor = 1;
  };
  std::array<FitMemo, 64> fitMemo{};
  bool moving = false;  // the style being laid out is a moving label's (QuantizeRaster)
  std::vector<RichSpan> spans;
  std::vector<Piece> pieces;
  std::vector<Line> lines;
  std::string scratch;

  // Glyphs drawn as quads from the text engine's pages: a new string of known glyphs renders
  // nothing.
  GlyphCache glyphs;

  // Glyphs to paint ahead (TextEngine::Prewarm), done in order a few a frame.
  struct WarmJob {
    std::string chars;
    int raster, outline;  // outline 0: the fill only
  };
  std::vector<WarmJob> warm;
  size_t warmNext = 0;
  size_t warmAt = 0;  // bytes of warm[warmNext].chars done

  bool FontOpen(int px, int outline) const {
    for (const auto& f : fonts)
      if (f.px == px && f.outline == outline) return true;
    return false;
  }

  void WarmSome() {
    int glyphBudget = k_prewarmGlyphsPerFrame, fontBudget = k_prewarmFontsPerFrame;
    while (warmNext < warm.size() && glyphBudget > 0) {
      const WarmJob& job = warm[warmNext];
      // Opening a size is the larger cost: a few a frame.
      const int needed[3][2] = {
          {GlyphCache::k_kerningReference, 0}, {job.raster, 0}, {job.raster, job.outline}};
      for (const auto& [px, outline] : needed) {
        if (FontOpen(px, outline)) continue;
        if (fontBudget <= 0) return;
        --fontBudget;
        if (!Font(px, outline)) {  // no font: nothing is drawn anyway
          warm.clear();
          warmNext = warmAt = 0;
          return;
        }
      }
      TTF_Font* fill = Font(job.raster, 0);
      TTF_Font* font = job.outline > 0 ? Font(job.raster, job.outline) : fill;
      TTF_Font* kerning = KerningFont();
      uint32_t prev = 0;
      while (warmAt < job.chars.size() && glyphBudget > 0) {
        const uint32_t cp = NextCodepoint(job.chars, warmAt);
        const size_t known = glyphs.GlyphCount();
        glyphs.Metrics(fill, job.raster, cp);
        if (!glyphs.Painted(font, job.raster, job.outline, cp)) {
          // The pages are full: what is drawn then takes them, not this.
          warm.clear();
          warmNext = warmAt = 0;
          return;
        }
        if (prev) glyphs.Kerning(kerning, prev, cp, job.raster);
        prev = cp;
        glyphBudget -= std::max<int>(1, int(glyphs.GlyphCount() - known));  // a digit brings ten
      }
      if (warmAt >= job.chars.size()) {
        ++warmNext;
        warmAt = 0;
      }
    }
    if (warmNext >= warm.size()) {
      warm.clear();
      warmNext = warmAt = 0;
    }
  }

  ~Impl() { CloseFonts(); }

  void CloseFonts() {
    for (auto& f : fonts) TTF_CloseFont(f.font);
    fonts.clear();
  }

  bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
      if (!warned) std::fprintf(stderr, "text: cannot start SDL_ttf: %s\n", TTF_GetError());
      warned = true;
      return false;
    }
    return true;
  }

  const std::string& Path() {
    if (!resolved) {
      resolved = true;
      if (fontPath.empty()) fontPath = DefaultFontPath();
      if (fontPath.empty() && !warned) {
        std::fprintf(stderr,
                     "text: no usable font found; install fonts-lato or pass --font FILE (text "
                     "will not be drawn)\n");
        warned = true;
      }
    }
    return fontPath;
  }

  TTF_Font* Font(int px, int outline) {
    for (auto& f : fonts)
      if (f.px == px && f.outline == outline) {
        f.lastUse = ++fontClock;
        return f.font;
      }
    const std::string& path = Path();
    if (path.empty() || !EnsureTtf()) return nullptr;
    if (!loaded) {
      loaded = true;
      std::string error;
      if (!ReadFont(path, fontBytes, error)) {
        if (!warned) std::fprintf(stderr, "text: cannot use the font: %s\n", error.c_str());
        warned = true;
      }
    }
    if (fontBytes.empty()) return nullptr;
    TTF_Font* font = OpenFontFrom(fontBytes, px);
    if (!font) {
      if (!warned)
        std::fprintf(stderr, "text: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
      warned = true;
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (fonts.size() >= k_maxFonts) {
      auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                     [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
      TTF_CloseFont(oldest->font);
      fonts.erase(oldest);
    }
    fonts.push_back({px, outline, font, ++fontClock});
    return font;
  }

  // The white texture of `text` at raster size `px` and outline `outline` (0: the fill).
  const Texture* Rendered(std::string_view text, int px, int outline, size_t limit) {
    uint64_t h = HashText(text, px, outline);
    auto range = index.equal_range(h);
    for (auto it = range.first; it != range.second; ++it) {
      auto entry = it->second;
      if (entry->px == px && entry->outline == outline && entry->text == text) {
        entry->lastFrame = frame;
        if (entry != lru.begin()) lru.splice(lru.begin(), lru, entry);
        return entry->texture.get();
      }
    }
    Image img;
    if (!RenderImage(text, px, outline, img)) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(img));
    // Once uploaded the string's pixels go (their coverage stays); rendered again if needed.
    texture->SetRemake([this, again = std::string(text), px, outline](Image& out) {
      RenderImage(again, px, outline, out);
    });
    lru.push_front({std::string(text), px, outline, h, std::move(texture), frame});
    index.emplace(h, lru.begin());
    Evict(limit);
    return lru.front().texture.get();
  }

  // The white picture of `text` (alpha = coverage); false when it cannot be drawn.
  bool RenderImage(std::string_view text, int px, int outline, Image& img) {
    TTF_Font* font = Font(px, outline);
    if (!font) return false;
    scratch.assign(text.data(), text.size());
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, scratch.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < img.height; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
      uint8_t* out = img.At(0, y);
      for (int x = 0; x < img.width; ++x) {
        // Glyphs are drawn white and tinted at draw time; only coverage matters.
        out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
        out[x * 4 + 3] = row[x * 4 + 3];
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
  }

  void Evict(size_t limit) {
    while (lru.size() > limit) {
      auto last = std::prev(lru.end());
      if (last->lastFrame == frame) return;  // still in this frame's list
      auto range = index.equal_range(last->hash);
      for (auto it = range.first; it != range.second; ++it)
        if (it->second == last) {
          index.erase(it);
          break;
        }
      lru.erase(last);
    }
  }

  void ClearCache() {
    lru.clear();
    index.clear();
    fitMemo.fill({});
    glyphs.Clear();
    warm.clear();
    warmNext = warmAt = 0;
    CloseFonts();
  }

  // Font metrics at a run size: raster size and label units per raster pixel.
  bool Metrics(float size, float pixelScale, int& raster, float& unit, float& ascent,
               float& descent, float& skip) {
    if (size <= 0 || pixelScale <= 0) return false;
    raster = QuantizeRaster(size * pixelScale, moving);
    TTF_Font* font = Font(raster, 0);
    if (!font) return false;
    unit = size / float(raster);
    ascent = float(TTF_FontAscent(font)) * unit;
    descent = float(-TTF_FontDescent(font)) * unit;
    skip = float(TTF_FontLineSkip(font)) * unit;
    return true;
  }

  // The font kerning is read from (see GlyphCache).
  TTF_Font* KerningFont() { return Font(GlyphCache::k_kerningReference, 0); }

  // The extent of `text` laid out glyph by glyph at `raster` pixels: its width (from the
  // leftmost ink or the pen's start to the rightmost ink or the pen's end) and the ink left of
  // the pen's start (<= 0). False without a font.
  bool RunExtent(std::string_view text, int raster, int& inkLeft, int& width) {
    inkLeft = width = 0;
    TTF_Font* fill = Font(raster, 0);
    if (!fill) return false;
    TTF_Font* kerning = KerningFont();
    int pen = 0, lo = 0, hi = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
      const uint32_t cp = NextCodepoint(text, i);
      const Glyph* g = glyphs.Metrics(fill, raster, cp);
      if (!g) continue;
      if (prev) pen += glyphs.Kerning(kerning, prev, cp, raster);
      lo = std::min(lo, pen + g->minX);
      hi = std::max(hi, pen + g->maxX);
      pen += g->advance;
      prev = cp;
    }
    hi = std::max(hi, pen);
    inkLeft = lo;
    width = hi - lo;
    return true;
  }

  float TextWidth(std::string_view text, int raster, float unit) {
    if (text.empty()) return 0;
    int inkLeft = 0, width = 0;
    if (!RunExtent(text, raster, inkLeft, width)) return 0;
    return float(width) * unit;
  }

  // Adds the glyphs of `run` (a piece at raster size p.raster, its pen starting at `penX` on the
  // line `baseline`, label units) as quads from the glyph pages, in the fill's colours (`top` and
  // `bottom` of the line when `gradient`, else `flat`) or as the outline `outline` pixels wide.
  // False, adding nothing, when a glyph finds no room on the pages.
  bool DrawGlyphs(DrawList& list, DrawItem& item, std::string_view run, const Piece& p, int outline,
                  float penX, float baseline, const Affine2& toScreen, bool gradient, Color top,
                  Color bottom, Color flat) {
    TTF_Font* fill = Font(p.raster, 0);
    TTF_Font* font = outline > 0 ? Font(p.raster, outline) : fill;
    if (!fill || !font) return false;
    for (size_t i = 0; i < run.size();) {
      const uint32_t cp = NextCodepoint(run, i);
      if (!glyphs.Painted(font, p.raster, outline, cp)) return false;
    }
    // (the fonts in use stay open: the font table closes its least recently used one)
    int inkLeft = 0, width = 0;
    RunExtent(run, p.raster, inkLeft, width);
    TTF_Font* kerning = KerningFont();
    const float ascent = float(TTF_FontAscent(fill));
    const float height = float(std::max(1, TTF_FontHeight(fill)));
    int pen = -inkLeft;
    uint32_t prev = 0;
    for (size_t i = 0; i < run.size();) {
      const uint32_t cp = NextCodepoint(run, i);
      const Glyph* m = glyphs.Metrics(fill, p.raster, cp);
      if (!m) continue;
      if (prev) pen += glyphs.Kerning(kerning, prev, cp, p.raster);
      prev = cp;
      const int advance = m->advance;
      const Glyph* g = glyphs.Painted(font, p.raster, outline, cp);
      if (g && g->page >= 0) {
        item.texture = glyphs.Page(g->page);
        item.source = {float(g->x), float(g->y), float(g->w), float(g->h)};
        if (gradient) {
          const float t0 = std::clamp((ascent - float(g->top)) / height, 0.0f, 1.0f);
          const float t1 = std::clamp((ascent - float(g->top - g->h)) / height, 0.0f, 1.0f);
          item.SetVerticalGradient(Color::Lerp(top, bottom, t0), Color::Lerp(top, bottom, t1));
        } else {
          item.SetColor(flat);
        }
        const float h = float(g->h) * p.unit;
        item.SetQuad({penX + float(pen + g->left) * p.unit, baseline + float(g->top) * p.unit - h,
                      float(g->w) * p.unit, h},
                     toScreen);
        list.Add(item);
      }
      pen += advance;
    }
    return true;
  }

  static const Sprite* FindSprite(const RichSpan& s, std::string_view text,
                                  const TextStyle& style) {
    if (!style.sprites) return nullptr;
    const auto& list = *style.sprites;
    if (s.spriteIndex >= 0) {
      if (size_t(s.spriteIndex) >= list.size()) return nullptr;
      return list[size_t(s.spriteIndex)].get();
    }
    std::string_view name = text.substr(s.start, s.length);
    for (const auto& sp : list)
      if (sp && sp->name == name) return sp.get();
    return nullptr;
  }

  // Lays out the parsed spans at `factor` times their sizes into pieces and lines.
  TextMetrics Layout(std::string_view text, const TextStyle& style, float boxWidth,
                     float pixelScale, float factor) {
    pieces.clear();
    lines.clear();
    TextMetrics m;
    m.size = style.size * factor;
    bool wrap = style.wrap && boxWidth > 0;
    float lineX = 0;
    Line line{0, 0, 0, 0, 0, 0};
    float lineSkip = 0;

    auto account = [&](float ascent, float descent, float skip) {
      line.ascent = std::max(line.ascent, ascent);
      line.descent = std::max(line.descent, descent);
      lineSkip = std::max(lineSkip, skip);
    };
    auto endLine = [&](float emptySize) {
      if (line.count == 0 && lineSkip == 0) {
        int r;
        float u, a, d, s;
        if (Metrics(emptySize * factor, pixelScale, r, u, a, d, s)) account(a, d, s);
      }
      line.width = lineX;
      line.height = lineSkip * style.lineSpacing;
      lines.push_back(line);
      line = Line{uint32_t(pieces.size()), 0, 0, 0, 0, 0};
      lineX = 0;
      lineSkip = 0;
    };
    auto addPiece = [&](const Piece& p) {
      pieces.push_back(p);
      line.count++;
      lineX = p.x + p.width;
    };

    for (const RichSpan& s : spans) {
      if (s.kind == RichSpan::Kind::LineBreak) {
        endLine(s.size);
        continue;
      }
      float size = s.size * factor;
      int raster;
      float unit, ascent, descent, skip;
      if (!Metrics(size, pixelScale, raster, unit, ascent, descent, skip)) continue;
      Piece p{};
      p.size = size;
      p.raster = raster;
      p.unit = unit;
      p.ascent = ascent;
      p.descent = descent;
      p.color = s.color;
      p.colorSet = s.colorSet;
      if (s.kind == RichSpan::Kind::Sprite) {
        const Sprite* sp = FindSprite(s, text, style);
        if (!sp || sp->rect.h <= 0) continue;
        float h = ascent + descent;
        float w = h * float(sp->rect.w) / float(sp->rect.h);
        if (wrap && line.count > 0 && lineX + w > boxWidth) endLine(s.size);
        p.sprite = true;
        p.spriteRef = sp;
        p.tint = s.tint;
        p.x = lineX;
        p.width = w;
        account(ascent, descent, skip);
        addPiece(p);
        continue;
      }
      std::string_view run = text.substr(s.start, s.length);
      if (!wrap) {
        p.start = s.start;
        p.length = s.length;
        p.x = lineX;
        p.width = TextWidth(run, raster, unit);
        account(ascent, descent, skip);
        addPiece(p);
        continue;
      }
      // Word wrap: grow the piece word by word; break before a word that does not fit.
      size_t pos = 0;
      while (pos < run.size()) {
        size_t pieceStart = pos;
        size_t fitEnd = pos;  // end of the text that fits (without trailing spaces)
        size_t next = pos;
        float fitWidth = 0;
        bool brokeLine = false;
        while (next < run.size()) {
          size_t wordEnd = next;
          while (wordEnd < run.size() && run[wordEnd] == ' ') ++wordEnd;
          while (wordEnd < run.size() && run[wordEnd] != ' ') ++wordEnd;
          float w = TextWidth(run.substr(pieceStart, wordEnd - pieceStart), raster, unit);
          if (lineX + w > boxWidth && (fitEnd > pieceStart || line.count > 0)) {
            brokeLine = true;
            break;
          }
          fitEnd = wordEnd;
          fitWidth = w;
          next = wordEnd;
        }
        if (fitEnd > pieceStart) {
          p.start = s.start + uint32_t(pieceStart);
          p.length = uint32_t(fitEnd - pieceStart);
          p.x = lineX;
          p.width = fitWidth;
          account(ascent, descent, skip);
          addPiece(p);
        }
        pos = fitEnd;
        if (brokeLine) {
          endLine(s.size);
          while (pos < run.size() && run[pos] == ' ') ++pos;  // spaces at a break vanish
        }
      }
    }
    endLine(style.size);
    for (const Line& l : lines) {
      m.width = std::max(m.width, l.width);
      m.height += l.height;
    }
    m.lines = int(lines.size());
    return m;
  }

  TextMetrics Fit(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                  float pixelScale) {
    moving = style.moving;
    RichText::Parse(text, style.size, spans);
    TextMetrics m = Layout(text, style, boxWidth, pixelScale, 1);
    if (style.size <= 0) return m;
    // A label without auto-size still never runs out of its box sideways: a line wider than the
    // box (a wider fallback font) shrinks it, down to k_overflowMinFactor of its size.
    const bool overflowOnly = !style.autoSize;
    if (overflowOnly && (style.wrap || boxWidth <= 0 || m.width <= boxWidth + 1e-3f)) return m;
    auto fits = [&](const TextMetrics& t) {
      if (overflowOnly) return t.width <= boxWidth + 1e-3f;
      return (boxWidth <= 0 || t.width <= boxWidth + 1e-3f) &&
             (boxHeight <= 0 || t.height <= boxHeight + 1e-3f);
    };
    if (fits(m)) return m;
    uint64_t key = HashText(text, int(style.wrap), style.hAlign == HAlign::Left);
    for (float v :
         {style.size, style.minSize, style.lineSpacing, boxWidth, boxHeight, pixelScale}) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      key = (key ^ bits) * 1099511628211ull;
    }
    key = (key ^ uint64_t(reinterpret_cast<uintptr_t>(style.sprites))) * 1099511628211ull;
    key = (key ^ uint64_t(overflowOnly)) * 1099511628211ull;
    key = (key ^ uint64_t(style.moving)) * 1099511628211ull;
    key |= 1;  // 0 marks an empty slot
    FitMemo& memo = fitMemo[key % fitMemo.size()];
    if (memo.key == key) return Layout(text, style, boxWidth, pixelScale, memo.factor);
    float minFactor = overflowOnly ? k_overflowMinFactor
                                   : std::min(1.0f, std::max(style.minSize, 0.01f) / style.size);
    float factor = minFactor;
    // Shrink in 5% steps: text sizes are quantised anyway, so finer steps buy nothing.
    for (float f = 0.95f; f > minFactor; f *= 0.95f) {
      m = Layout(text, style, boxWidth, pixelScale, f);
      if (fits(m)) {
        factor = f;
        break;
      }
    }
    memo = {key, factor};
    if (factor == minFactor) m = Layout(text, style, boxWidth, pixelScale, minFactor);
    return m;
  }
};

// In the engine's context (engine/core/Context.h): a run's font, faces and cached texts go with
// it, and the next run looks for the default font again, as a fresh process does.
TextEngine& TextEngine::Instance() { return Context::Current().Get<TextEngine>(); }

TextEngine::TextEngine() : _impl(std::make_unique<Impl>()) {}
TextEngine::~TextEngine() = default;

bool TextEngine::SetFontPath(const std::string& path) {
  Impl& impl = *Instance()._impl;
  std::string bytes, error;
  if (path.empty() || !ReadFont(path, bytes, error) || !impl.EnsureTtf()) return false;
  TTF_Font* probe = OpenFontFrom(bytes, 16);
  if (!probe) return false;
  TTF_CloseFont(probe);
  impl.ClearCache();
  impl.fontPath = path;
  impl.fontBytes = std::move(bytes);
  impl.resolved = true;
  impl.loaded = true;
  return true;
}

void TextEngine::Reset() {
  Impl& impl = *Instance()._impl;
  impl.ClearCache();
  impl.fontPath.clear();
  impl.fontBytes.clear();
  impl.fontBytes.shrink_to_fit();
  impl.loaded = false;
  impl.resolved = false;  // the next run looks for the default font again, as a fresh process does
}

std::string TextEngine::FontPath() { return Instance()._impl->Path(); }

std::string TextEngine::DefaultFontPath() {
  if (const char* env = std::getenv("FLEETFORGE_FONT"); env && *env && Opens(env)) return env;
  // Lato Black, by its family and weight (fontconfig answers the nearest font for any name, so
  // the answer is checked).
  for (const FontCandidate& f : SortedFonts("Lato:weight=210:slant=0"))
    if (f.upright && f.weight >= FC_WEIGHT_BLACK && strcasecmp(f.family.c_str(), "Lato") == 0 &&
        Opens(f.file))
      return f.file;
  // Else the system's sans-serif at its heaviest upright face of at least bold (the sort puts
  // the preferred family first and, within it, the weight nearest black), else any font that
  // opens.
  const std::vector<FontCandidate> sans = SortedFonts("sans-serif:weight=210:slant=0");
  for (const FontCandidate& f : sans)
    if (f.upright && f.weight >= FC_WEIGHT_BOLD && Opens(f.file)) return f.file;
  for (const FontCandidate& f : sans)
    if (Opens(f.file)) return f.file;
  return "";
}

TextMetrics TextEngine::Measure(std::string_view text, const TextStyle& style, float boxWidth,
                                float boxHeight, float pixelScale) {
  return _impl->Fit(text, style, boxWidth, boxHeight, pixelScale);
}

TextMetrics TextEngine::Draw(DrawList& list, std::string_view text, const TextStyle& style,
                             const Rect& box, const Affine2& toScreen, const DrawItem& base) {
  Impl& im = *_impl;
  float scale = toScreen.UniformScale();
  TextMetrics m = im.Fit(text, style, box.width, box.height, scale);
  if (scale <= 0 || im.pieces.empty()) return m;

  float top;
  switch (style.vAlign) {
    case VAlign::Top:
      top = box.y + box.height;
      break;
    case VAlign::Middle:
      top = box.y + box.height * 0.5f + m.height * 0.5f;
      break;
    default:
      top = box.y + m.height;
      break;
  }
  Color tint = base.colors[0];
  DrawItem item = base;
  item.vertexCount = item.indexCount = 0;
  item.blend = BlendMode::Alpha;

  // Two passes: every outline first, then every fill, so an outline never covers a letter.
  for (int pass = style.outlineWidth > 0 ? 0 : 1; pass < 2; ++pass) {
    float lineTop = top;
    for (const Impl::Line& line : im.lines) {
      float left;
      switch (style.hAlign) {
        case HAlign::Left:
          left = box.x;
          break;
        case HAlign::Center:
          left = box.x + (box.width - line.width) * 0.5f;
          break;
        default:
          left = box.x + box.width - line.width;
          break;
      }
      float baseline = lineTop - line.ascent;
      for (uint32_t i = line.first; i < line.first + line.count; ++i) {
        const Impl::Piece& p = im.pieces[i];
        Color fill = p.colorSet ? p.color : style.color;
        if (p.sprite) {
          if (pass == 0) continue;
          const Sprite& sp = *p.spriteRef;
          if (!sp.texture) continue;
          item.texture = sp.texture.get();
          item.source = {float(sp.rect.x), float(sp.rect.y), float(sp.rect.w), float(sp.rect.h)};
          item.SetColor((p.tint ? fill : Color::White()) * tint);
          item.SetQuad({left + p.x, baseline - p.descent, p.width, p.ascent + p.descent}, toScreen);
          list.Add(item);
          continue;
        }
        std::string_view run = text.substr(p.start, p.length);
        int outlinePx = 0;
        if (pass == 0) {
          outlinePx = std::max(1, int(std::lround(style.outlineWidth / p.unit)));
          outlinePx = std::min(outlinePx, std::max(1, p.raster / 4));
        }
        const bool gradient = pass == 1 && style.gradient && !p.colorSet;
        const Color flat = pass == 0
                               ? style.outlineColor.WithAlpha(style.outlineColor.a * fill.a) * tint
                               : fill * tint;
        if (im.DrawGlyphs(list, item, run, p, outlinePx, left + p.x, baseline, toScreen, gradient,
                          style.gradientTop * tint, fill * tint, flat))
          continue;
        // No room for its glyphs on the pages this frame: the run as one picture.
        const Texture* tex = im.Rendered(run, p.raster, outlinePx, _cacheLimit);
        if (!tex) continue;
        float w = float(tex->Width()) * p.unit, h = float(tex->Height()) * p.unit;
        float o = float(outlinePx) * p.unit;
        TTF_Font* font = im.Font(p.raster, 0);
        float ascent = font ? float(TTF_FontAscent(font)) * p.unit : p.ascent;
        Rect quad{left + p.x - o, baseline + ascent + o - h, w, h};
        item.texture = tex;
        item.source = {0, 0, float(tex->Width()), float(tex->Height())};
        if (pass == 0) {
          item.SetColor(style.outlineColor.WithAlpha(style.outlineColor.a * fill.a) * tint);
        } else if (style.gradient && !p.colorSet) {
          item.SetVerticalGradient(style.gradientTop * tint, fill * tint);
        } else {
          item.SetColor(fill * tint);
        }
        item.SetQuad(quad, toScreen);
        list.Add(item);
      }
      lineTop -= line.height;
    }
  }
  return m;
}

uint64_t TextEngine::Frame() const { return _impl->frame; }

void TextEngine::NewFrame() {
  ++_impl->frame;
  _impl->glyphs.NewFrame();
  if (!_impl->warm.empty()) _impl->WarmSome();
}

void TextEngine::Prewarm(std::string_view chars, const TextStyle& style, float pixelScale,
                         bool growing) {
  if (chars.empty() || style.size <= 0 || pixelScale <= 0) return;
  Impl& im = *_impl;
  const float px = style.size * pixelScale;
  auto add = [&](int raster) {
    // As Draw sizes the outline of a run at this raster size.
    int outline = 0;
    if (style.outlineWidth > 0) {
      outline = std::max(1, int(std::lround(style.outlineWidth * float(raster) / style.size)));
      outline = std::min(outline, std::max(1, raster / 4));
    }
    // The outline's glyphs and the fill's (an outlined label draws both).
    for (int o : {outline, 0}) {
      bool listed = false;
      for (size_t i = im.warmNext; i < im.warm.size(); ++i)
        listed |=
            im.warm[i].raster == raster && im.warm[i].outline == o && im.warm[i].chars == chars;
      if (!listed) im.warm.push_back({std::string(chars), raster, o});
      if (o == 0) break;
    }
  };
  const int rest = QuantizeRaster(px, style.moving);
  if (growing) {
    // Every moving size up to a little past the resting one (an easing that overshoots), the
    // largest first.
    const int top = QuantizeRaster(px * 1.15f, true);
    std::vector<int> sizes;
    for (float p = float(top); p >= 1; p -= 1) {
      const int r = QuantizeRaster(p, true);
      if (sizes.empty() || sizes.back() != r) sizes.push_back(r);
      if (r <= 8) break;
    }
    for (int r : sizes) add(r);
  }
  add(rest);
}

bool TextEngine::PrewarmDone() const { return _impl->warm.empty(); }

size_t TextEngine::GlyphCount() const { return _impl->glyphs.GlyphCount(); }

size_t TextEngine::CacheSize() const { return _impl->lru.size(); }

void TextEngine::ClearCache() { _impl->ClearCache(); }

}  // namespace engine
