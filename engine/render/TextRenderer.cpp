/*
 * Draws a world label by converting its box to font units and passing text, style and transform to
 * the text engine.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

TextMetrics TextRenderer::Measure() const {
  float k = unitScale > 0 ? unitScale : 1;
  // Assumes 100 pixels per world unit, so a font unit with unitScale 0.1 is measured at 10 pixels.
  return TextEngine::Instance().Measure(text, Resolve(color), boxSize.x / k, boxSize.y / k,
                                        100 * k);
}

void TextRenderer::Emit(DrawContext& ctx) {
  if (text.empty() || fontSize <= 0 || unitScale <= 0) return;
  Affine2 toScreen = ctx.worldToScreen * SpriteGeometry::WorldMatrix(*GetObject()) *
                     Affine2::Scale({unitScale, unitScale});
  TextEngine& engine = ctx.text ? *ctx.text : TextEngine::Instance();
  // Runs before the zero-scale return so that a frame at scale 0 is remembered and the next one
  // counts as moving.
  const bool moving = Moving(toScreen.UniformScale(), engine.Frame());  // (a label growing from 0)
  if (toScreen.UniformScale() <= 0) return;
  DrawItem base;
  base.sortKey = ctx.sortKey;
  Vec2 box0 = boxSize / unitScale;
  Rect box{-box0.x * 0.5f, -box0.y * 0.5f, box0.x, box0.y};
  TextStyle style = Resolve(color);
  style.moving = moving;
  engine.Draw(*ctx.list, text, style, box, toScreen, base);
}

}  // namespace engine
