#pragma once
// A Graphic is an interface component that draws inside its Object's rectangle and can catch
// pointer hits there. Its canvas draws it (graphics are not visuals of their own), in hierarchy
// order, so an element added later or deeper is drawn over and hit before the ones above it.
//
// The drawn colour is color x tint x the CanvasGroup alphas above. color belongs to the game
// (fades, red warnings); tint belongs to a Button's colour transition, so the two never fight.
// raycastTarget decides whether the graphic catches the pointer (a hit stops at the topmost
// target; see EventSystem).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKind.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  using UiKindBase = Graphic;  // the class that k_uiKind marks (derived classes share it)
  static constexpr uint16_t k_uiKind = UiKind::k_graphic;
  Graphic() { AddUiKind(k_uiKind); }
  Color color = Color::White();
  bool raycastTarget = true;

  Color Tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }

  // Adds this graphic's items for the frame.
  virtual void EmitGraphic(const UiDrawArgs& args) = 0;
  // Whether a point in local units hits the graphic; the rectangle by default.
  virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

  // The colour to draw with, tint and group alpha included.
  Color DrawColor(float groupAlpha) const {
    Color c = color * _tint;
    c.a *= groupAlpha;
    return c;
  }

  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

  bool WantsUpdate() const override { return false; }

 private:
  Color _tint = Color::White();
};

}  // namespace engine
