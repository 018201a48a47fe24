#pragma once
// The text engine: lays out and draws rich-text strings with SDL2_ttf into a DrawList.
//
// One font file for the whole game, chosen by SetFontPath (the app passes --font FILE); without
// one, the environment variable FLEETFORGE_FONT, then, through fontconfig, Lato Black, else the
// system's sans-serif family at its heaviest upright face of at least bold, else any scalable
// font. With no usable font, text measures as empty and draws nothing (a message is printed
// once); the game itself refuses to start then (FontPath() is "").
//
// A line wider than its box is drawn smaller until it fits, even without auto-size (down to half
// its size), so a wider fallback font than Lato still keeps every label inside its rectangle.
//
// Units: a TextStyle's sizes and the layout box are in the label's own units (canvas units for
// interface text, world units for TextRenderer). `toScreen` maps those units to screen pixels;
// its scale picks the raster size, so text stays sharp at any zoom. Raster sizes are rounded to
// a small set of steps (about 6% apart), and those of a label whose scale is animated to coarser
// steps, so an animation does not render a new size every frame; the quad is scaled by the
// remainder. Labels track their own screen scale (LabelStyle::Moving).
//
// Rich-text tags (see RichText.h): <color=green>, <color=#RRGGBB>, <color=#RRGGBBAA>, </color>,
// <size=4>, <size=80%>, </size>, <sprite=N>, <sprite=N tint=1>, <sprite name="x">, and "\n".
// An unknown or malformed tag is shown as plain text.
//
// Glyphs are rendered once per (raster size, outline width) into the engine's glyph pages
// (engine/render/GlyphCache.h) and a string is drawn as one quad per glyph, positioned with the
// font's hinted advances and kerning: a changing number renders and allocates nothing once its
// glyphs are known. Colour is applied when drawing, so recolouring costs nothing. When the pages
// have no room for a run's glyphs in a frame, the run is drawn as one white texture instead;
// those are cached per (text run, raster size, outline width) with a least-recently-used bound,
// entries used in the current frame never evicted (their textures are in the frame's list).
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
  float size = 36;               // line size (font pixel size) in the label's units
  Color color = Color::White();  // fill; the colour tags replace it per run
  bool gradient = false;         // when true, the top of each line uses gradientTop
  Color gradientTop = Color::White();
  float outlineWidth = 0;  // dark outline around the glyphs, label units (0: none)
  Color outlineColor = Color::Hex(0x1b2a4a);
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = false;      // break lines at spaces to fit the box width
  bool autoSize = false;  // shrink (never grow) the size until the text fits the box
  float minSize = 8;      // smallest size auto-size may reach, label units
  float lineSpacing = 1;  // multiplies the font's line height
  // The label's screen scale changed since its last frame (an animation): rendered at coarser
  // raster sizes shared by every moving label (see the raster sizes above).
  bool moving = false;
  // Inline icons for <sprite=N> and <sprite name="x">; may be null.
  const std::vector<SpriteRef>* sprites = nullptr;
};

// The look every label shares, in the label's own units (world units for TextRenderer, canvas
// units for UIText); the label resolves it into a TextStyle with its colour when it draws. Each
// kind of label sets the sizes that suit its units (0.5 and 0.1 world units, 36 and 8 canvas
// units).
struct LabelStyle {
  float fontSize = 36;  // line size
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  float outlineWidth = 0;  // 0: no outline
  Color outlineColor = Color::Hex(0x1b2a4a);
  bool wrap = false;      // wrap and auto-size need a box width
  bool autoSize = false;  // shrink (never grow) down to minSize until it fits
  float minSize = 8;
  float lineSpacing = 1;
  bool gradient = false;  // vertical gradient: the top of each line in gradientTop
  Color gradientTop = Color::White();
  std::vector<SpriteRef> sprites;  // icons for <sprite=N> and <sprite name="x">

  // Whether a label drawn at `scale` screen pixels per unit in `frame` (TextEngine::Frame) is
  // moving: drawn in the frame before at another scale. Remembers this frame's scale.
  bool Moving(float scale, uint64_t frame) {
    const bool moving = _drawnFrame + 1 == frame && std::fabs(scale - _drawnScale) > 1e-4f * scale;
    _drawnFrame = frame;
    _drawnScale = scale;
    return moving;
  }

  // The layout style in `color`; a label without icons shares its cached strings with others.
  TextStyle Resolve(Color color) const {
    TextStyle s;
    s.size = fontSize;
    s.color = color;
    s.gradient = gradient;
    s.gradientTop = gradientTop;
    s.outlineWidth = outlineWidth;
    s.outlineColor = outlineColor;
    s.hAlign = hAlign;
    s.vAlign = vAlign;
    s.wrap = wrap;
    s.autoSize = autoSize;
    s.minSize = minSize;
    s.lineSpacing = lineSpacing;
    s.sprites = sprites.empty() ? nullptr : &sprites;
    return s;
  }

 private:
  uint64_t _drawnFrame = 0;
  float _drawnScale = 0;
};

// The result of laying out a string.
struct TextMetrics {
  float width = 0, height = 0;  // label units: the widest line and the total height
  int lines = 0;
  float size = 0;  // the size used (after auto-size)
};

class TextEngine {
 public:
  static TextEngine& Instance();

  // The largest font file read (bytes); a larger one is not used.
  static constexpr uint64_t k_maxFontBytes = 64ull * 1024 * 1024;

  // Chooses the font file; false (and the previous choice kept) when it cannot be opened: not a
  // regular file, larger than k_maxFontBytes, or not a font.
  static bool SetFontPath(const std::string& path);
  // The file in use ("" when none could be found).
  static std::string FontPath();
  // The system default: FLEETFORGE_FONT, then by fontconfig Lato Black, a heavy sans-serif,
  // any font SDL_ttf opens; "" when there is none.
  static std::string DefaultFontPath();
  // Closes the fonts, empties the caches and goes back to the default font (the runtime's
  // tear-down).
  static void Reset();

  // Lays out `text` in a box of `boxWidth` (used by wrap and auto-size; <= 0: unbounded) and
  // `boxHeight` (auto-size). `pixelScale` is the screen pixels per label unit the text will be
  // drawn at (it only affects rounding of the raster size).
  TextMetrics Measure(std::string_view text, const TextStyle& style, float boxWidth = 0,
                      float boxHeight = 0, float pixelScale = 1);

  // Adds the text's items to `list`. `box` is the layout rectangle in label units (x, y its
  // bottom-left); `toScreen` maps label units to screen pixels. Every item copies `base`'s sort
  // key and clip settings; base's colour multiplies the text colours (for group alpha).
  TextMetrics Draw(DrawList& list, std::string_view text, const TextStyle& style, const Rect& box,
                   const Affine2& toScreen, const DrawItem& base = DrawItem{});

  // Opens the fonts and paints the glyphs of `chars` (plain text, no tags) ahead of their first
  // use, as `style` draws them at `pixelScale` screen pixels per label unit: at its resting raster
  // size and, when `growing`, at every moving size below it too (a label that pops up from
  // nothing passes through each). The work is done a little at each NewFrame, so a scene about to
  // show text can ask for it while something else plays; it changes nothing that is drawn.
  void Prewarm(std::string_view chars, const TextStyle& style, float pixelScale,
               bool growing = false);
  // Whether every glyph asked for by Prewarm is painted.
  bool PrewarmDone() const;
  // Glyphs known to the pages (measured or painted) since they last started again.
  size_t GlyphCount() const;
  static constexpr int k_prewarmGlyphsPerFrame = 48;  // glyphs painted ahead a frame
  static constexpr int k_prewarmFontsPerFrame = 2;    // font sizes opened ahead a frame

  // Cache control. NewFrame marks the start of a frame (the renderer calls it); entries used
  // since then are kept.
  void NewFrame();
  // The frame counter NewFrame moves.
  uint64_t Frame() const;
  void SetCacheLimit(size_t entries) { _cacheLimit = entries; }
  size_t CacheSize() const;
  // Drops every cached texture and font (tests; a font change does it too).
  void ClearCache();

  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

 private:
  friend class Context;  // made in the engine's context (engine/core/Context.h)
  TextEngine();
  struct Impl;
  std::unique_ptr<Impl> _impl;
  size_t _cacheLimit = 512;
};

}  // namespace engine
