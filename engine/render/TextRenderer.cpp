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
  float k = unitScale > 0 ? unitScale : 1;
  return TextEngine::Instance().Measure(text, Style(), boxSize.x / k, boxSize.y / k, 100 * k);
}

void TextRenderer::Emit(DrawContext& ctx) {
  if (text.empty() || fontSize <= 0 || unitScale <= 0) return;
  Affine2 toScreen = ctx.worldToScreen * SpriteGeometry::WorldMatrix(*GetObject()) *
                     Affine2::Scale({unitScale, unitScale});
  if (toScreen.UniformScale() <= 0) return;
  DrawItem base;
  base.sortKey = ctx.sortKey;
  Vec2 box0 = boxSize / unitScale;
  Rect box{-box0.x * 0.5f, -box0.y * 0.5f, box0.x, box0.y};
  TextEngine& engine = ctx.text ? *ctx.text : TextEngine::Instance();
  engine.Draw(*ctx.list, text, Style(), box, toScreen, base);
}

}  // namespace engine
