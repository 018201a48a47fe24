#pragma once
// UIImage draws a sprite (or, without one, a plain colour) in its Object's rectangle.
//
// Types:
// - Simple: the sprite stretched over the rectangle (or fitted inside it with preserveAspect,
//   placed by the pivot).
// - Sliced: nine-slice from the sprite's border (pixels, left bottom right top): corners keep
//   their size, edges stretch along one axis, the centre along both (fillCenter false leaves a
//   frame). Border pixels become canvas units through the sprite's pixelsPerUnit and the
//   canvas's referencePixelsPerUnit (100: one sprite pixel at 100 pixels per unit is one canvas
//   unit); borders wider than the rectangle shrink to fit.
// - Filled: only fillAmount (0..1) of the sprite is drawn, growing from fillOrigin:
//   Horizontal (Left, Right), Vertical (Bottom, Top), Radial360 (Bottom, Right, Top, Left, a
//   pie sweeping clockwise by default). Health bars, cooldown rings, the loading bar.
#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIImage : public Graphic {
 public:
  enum class Type : uint8_t { Simple, Sliced, Filled };
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
  // fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  UIImage() = default;
  explicit UIImage(SpriteRef s) : sprite(std::move(s)) {}

  SpriteRef sprite;  // null: a plain rectangle of `color`
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;  // Sliced
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;               // 0..1
  bool fillClockwise = true;          // Radial360
  float pixelsPerUnitMultiplier = 1;  // Sliced: larger makes the borders thinner

  // The sprite's size in canvas units, and resizing the rectangle to it.
  Vec2 NativeSize() const;
  void SetNativeSize();

  void EmitGraphic(const UiDrawArgs& args) override;

 private:
  Rect AspectRect(const Rect& rect) const;
  void EmitQuad(const UiDrawArgs& args, const Rect& local, const Rect& source, Color c) const;
  void EmitSliced(const UiDrawArgs& args, const Rect& rect, Color c) const;
  void EmitFilled(const UiDrawArgs& args, const Rect& rect, Color c) const;
  void EmitRadial(const UiDrawArgs& args, const Rect& rect, Color c, float amount) const;
  float CanvasUnitsPerSpritePixel(const Canvas* canvas) const;
};

}  // namespace engine
