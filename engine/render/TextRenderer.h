#pragma once
// A label in the world: floating texts such as income hints and damage numbers.
//
// The text (with the rich-text tags of RichText.h) is laid out in a box of `boxSize` world units
// centred on the object (0 x 0: no box, the alignment anchors at the object's position), at
// `fontSize` font units per line, and turns, scales and moves with the object. It is rasterised
// at the size it has on screen, so it stays sharp whatever the zoom.
//
// Font units: fontSize, minSize, outlineWidth and the <size=N> tags share one unit, worth
// `unitScale` world units (1 by default). A label written for font sizes like 4 (whose texts say
// "<size=4>") sets fontSize 4 and unitScale 0.1 to be 0.4 world units tall.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/TextEngine.h"
#include "engine/render/Visual.h"

namespace engine {

// The look (fontSize, alignment, outline, wrap, auto-size, gradient, icons) is the LabelStyle
// every label shares; here fontSize, outlineWidth and minSize are font units (0.04 outline reads
// well at size 0.5).
class TextRenderer : public Visual, public LabelStyle {
 public:
  TextRenderer() {
    fontSize = 0.5f;
    minSize = 0.1f;  // the floor for auto-size
  }

  std::string text;
  float unitScale = 1;  // world units per font unit
  Color color = Color::White();
  Vec2 boxSize{0, 0};  // world units; wrap and auto-size need a width

  // The text's size in font units at the current settings (before the object's scale).
  TextMetrics Measure() const;

  void Emit(DrawContext& ctx) override;
};

}  // namespace engine
