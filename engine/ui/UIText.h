#pragma once
// UIText draws a label in its Object's rectangle with the game's text engine: rich-text tags
// (<color=...>, <size=...>, <sprite=N> from `sprites`, line breaks), a font size in canvas
// units, alignment inside the rectangle, an optional dark outline, wrapping and shrink-to-fit.
//
// Colour: color gives the label's colour, and its alpha (with the tint and CanvasGroup alpha)
// fades the whole label, runs coloured by tags included. Labels do not catch the pointer by
// default (raycastTarget false), so a label on a button never hides the button.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The look (fontSize, alignment, outline, wrap, auto-size, gradient, icons) is the LabelStyle
// every label shares, in canvas units.
class UIText : public Graphic, public LabelStyle {
 public:
  UIText() { raycastTarget = false; }
  explicit UIText(std::string s, float size = 36) : UIText() {
    text = std::move(s);
    fontSize = size;
  }

  std::string text;

  void SetText(std::string_view s) { text.assign(s.data(), s.size()); }
  // The style the label draws with (colour without its alpha: see above).
  TextStyle Style() const;
  // The laid-out size in canvas units inside the current rectangle.
  TextMetrics Measure() const;

  void EmitGraphic(const UiDrawArgs& args) override;
};

}  // namespace engine
