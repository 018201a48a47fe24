/*
 * Hands a label's text, style and rectangle to the text engine, for drawing and for measuring.
 */
#include "engine/ui/UIText.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TextStyle UIText::Style() const { return Resolve(color.WithAlpha(1)); }

TextMetrics UIText::Measure() const {
  Rect r = RectTransform::LocalRectOf(GetObject());
  float scale = 1;
  Affine2 m;
  // Scale stays 1 when no screen transform is found.
  if (Canvas::ObjectToScreen(GetObject(), m)) scale = m.UniformScale();
  return TextEngine::Instance().Measure(text, Style(), r.width, r.height, scale);
}

void UIText::EmitGraphic(const UiDrawArgs& args) {
  if (text.empty()) return;
  TextEngine& engine = args.text ? *args.text : TextEngine::Instance();
  // Runs before the alpha test, so fully faded labels still pass on their scale and frame.
  const bool moving = Moving(args.toScreen.UniformScale(), engine.Frame());  // (faded out too)
  Color tint = Tint();
  // The factors multiply: 0.5, 0.5 and 0.8 give 0.2.
  float alpha = tint.a * color.a * args.alpha;
  if (alpha <= 0) return;
  DrawItem base;
  base.SetColor({tint.r, tint.g, tint.b, alpha});
  args.Style(base);
  TextStyle style = Style();
  style.moving = moving;
  engine.Draw(*args.list, text, style, args.rect, args.toScreen, base);
}

}  // namespace engine
