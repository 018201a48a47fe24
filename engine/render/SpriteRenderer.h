#pragma once
// SpriteRenderer draws a sprite at its object's transform, in world units (a sprite's size is its
// pixel rectangle over its pixels-per-unit; the pivot sits on the object's position).
//
// Draw modes: Simple (the sprite at its own size times the object's scale) and Sliced (nine-slice
// from Sprite::border, stretched to `size` world units; the borders keep their size unless the
// size is smaller than both together).
//
// flipX / flipY mirror the picture about the pivot. The colour multiplies the picture.
//
// Material parameters, by name (SetFloat / GetFloat):
//   "_Alpha"             multiplies the alpha; 1 by default.
//   "_HitEffectBlend"    0..1: a white flash: the sprite's white silhouette drawn additively on
//                        top with this strength (so transparent pixels stay transparent).
//   "_OutlineAlpha"      alpha of a ring of outlineColor just outside the silhouette.
//   "_InnerOutlineAlpha" alpha of a ring of outlineColor just inside the silhouette's edge.
//   "_ClipUvRight"       0..1: the part of the picture cut off from its right side (bars).
// Other names are stored and read back but change nothing.
//
// maskInteraction: None, VisibleInsideMask (only inside the nearest SpriteMask; nothing at all
// when there is none), VisibleOutsideMask (only outside it; everywhere when there is none). See
// SpriteMask.h for which mask is nearest.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Visual.h"

namespace engine {

enum class MaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Visual {
 public:
  enum class DrawMode : uint8_t { Simple, Sliced };

  static constexpr std::string_view k_alpha = "_Alpha";
  static constexpr std::string_view k_hitEffectBlend = "_HitEffectBlend";
  static constexpr std::string_view k_outlineAlpha = "_OutlineAlpha";
  static constexpr std::string_view k_innerOutlineAlpha = "_InnerOutlineAlpha";
  static constexpr std::string_view k_clipUvRight = "_ClipUvRight";

  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteRef s) : sprite(std::move(s)) {}

  SpriteRef sprite;
  // Other pictures this renderer switches to as it plays (attack frames, an empty hand): while
  // it is shown they are kept uploaded, with their hit-flash silhouettes when it flashes, so the
  // frame of a switch makes nothing new. Null entries are skipped.
  std::vector<SpriteRef> alternates;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{0, 0};  // Sliced: world units (0: the sprite's own size)
  MaskInteraction maskInteraction = MaskInteraction::None;
  Color outlineColor = Color::White();  // both outline rings
  BlendMode blend = BlendMode::Alpha;

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // The drawn rectangle in the object's local space (before flips), world units.
  Rect LocalBounds() const;
  // The axis-aligned bounds of the drawn picture in world units.
  Rect WorldBounds() const;

  void Emit(DrawContext& ctx) override;

 private:
  float _alpha = 1;
  float _hitEffectBlend = 0;
  bool _hitEffectUsed = false;  // "_HitEffectBlend" was ever set: this sprite may flash
  float _outlineAlpha = 0;
  float _innerOutlineAlpha = 0;
  float _clipUvRight = 0;
  std::vector<std::pair<std::string, float>> _otherFloats;
};

}  // namespace engine
