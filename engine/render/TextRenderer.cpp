#include "engine/render/TextRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

TextStyle TextRenderer::Style() const {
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
  s.sprites = &sprites;
  return s;
}

TextMetrics TextRenderer::Measure() const {
  return TextEngine::Instance().Measure(text, Style(), boxSize.x, boxSize.y, 100);
}

void TextRenderer::Emit(DrawContext& ctx) {
  if (text.empty() || fontSize <= 0) return;
  Affine2 toScreen = ctx.worldToScreen * SpriteGeometry::WorldMatrix(*GetObject());
  if (toScreen.UniformScale() <= 0) return;
  DrawItem base;
  base.sortKey = ctx.sortKey;
  Rect box{-boxSize.x * 0.5f, -boxSize.y * 0.5f, boxSize.x, boxSize.y};
  TextEngine& engine = ctx.text ? *ctx.text : TextEngine::Instance();
  engine.Draw(*ctx.list, text, Style(), box, toScreen, base);
}

}  // namespace engine
