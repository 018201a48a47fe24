/*
 * Turns a sprite and its named material values into quads on a draw list. SetFloat sends known
 * names to their own fields and the rest to a small list; Emit reads those fields, so a change
 * shows the next time it runs. Emit settles the clip and the transform first, then adds outer
 * ring, picture, inner ring and flash, back to front. One DrawItem carries the sort key and clip
 * through all of them, with only blend and colour changed between.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/SpriteEffects.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteMask.h"

namespace engine {

void SpriteRenderer::SetFloat(std::string_view name, float value) {
  if (name == k_alpha) {
    _alpha = value;
  } else if (name == k_hitEffectBlend) {
    _hitEffectBlend = value;
    // Set even for a value of 0 and not cleared here, so setting the blend to 0 early lets Emit
    // prepare the silhouette before the first hit.
    _hitEffectUsed = true;
  } else if (name == k_outlineAlpha) {
    _outlineAlpha = value;
  } else if (name == k_innerOutlineAlpha) {
    _innerOutlineAlpha = value;
  } else if (name == k_clipUvRight) {
    _clipUvRight = value;
  } else {
    for (auto& [n, v] : _otherFloats)
      if (n == name) {
        v = value;
        return;
      }
    _otherFloats.emplace_back(std::string(name), value);
  }
}

float SpriteRenderer::GetFloat(std::string_view name) const {
  if (name == k_alpha) return _alpha;
  if (name == k_hitEffectBlend) return _hitEffectBlend;
  if (name == k_outlineAlpha) return _outlineAlpha;
  if (name == k_innerOutlineAlpha) return _innerOutlineAlpha;
  if (name == k_clipUvRight) return _clipUvRight;
  for (const auto& [n, v] : _otherFloats)
    if (n == name) return v;
  return 0;
}

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  Vec2 s = sprite->WorldSize();
  // Both sides must be positive; a size with one side 0 falls back to the sprite's own size on
  // both axes.
  if (drawMode == DrawMode::Sliced && size.x > 0 && size.y > 0) s = size;
  return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::WorldBounds() const {
  Rect l = LocalBounds();
  if (!GetObject()) return l;
  return SpriteGeometry::WorldMatrix(*GetObject()).Bounds(l);
}

void SpriteRenderer::Emit(DrawContext& ctx) {
  if (!sprite || !sprite->texture || sprite->rect.w <= 0 || sprite->rect.h <= 0) return;
  // At alpha 0 the rings, alternates and silhouettes below are all skipped, so a fully faded
  // sprite requests no derived textures.
  float alpha = color.a * Clamp01(_alpha);
  float keep = 1 - Clamp01(_clipUvRight);
  if (keep <= 0) return;

  DrawItem style;
  style.sortKey = ctx.sortKey;
  if (maskInteraction != MaskInteraction::None) {
    const SpriteMask* mask = SpriteMask::FindFor(GetObject());
    if (mask) {
      Rect w = mask->WorldRect();
      // Mapping can reverse an axis, so the two opposite corners are put back in order with min
      // and fabs to keep the width and height from going negative.
      Vec2 a = ctx.worldToScreen.Apply({w.x, w.y});
      Vec2 b = ctx.worldToScreen.Apply({w.x + w.width, w.y + w.height});
      Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                  std::fabs(b.y - a.y)};
      style.SetClip(maskInteraction == MaskInteraction::VisibleInsideMask ? ClipMode::Inside
                                                                          : ClipMode::Outside,
                    screen);
    } else if (maskInteraction == MaskInteraction::VisibleInsideMask) {
      return;  // inside no mask: nothing shows
    }
  }

  const Sprite& sp = *sprite;
  // The flip sits rightmost and so acts first, in local space, where LocalBounds puts the pivot at
  // the origin; that makes it a mirror about the pivot.
  Affine2 toScreen = ctx.worldToScreen * SpriteGeometry::WorldMatrix(*GetObject()) *
                     Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  const Rect local = LocalBounds();
  const bool sliced = drawMode == DrawMode::Sliced;
  const float* border = sliced ? sp.border : nullptr;
  const float unitsPerPixel = 1.0f / sp.pixelsPerUnit;
  const Rect source{float(sp.rect.x), float(sp.rect.y), float(sp.rect.w), float(sp.rect.h)};
  const Rect own{0, 0, float(sp.rect.w), float(sp.rect.h)};  // derived textures' rectangle

  // Outline outside the silhouette, behind the picture.
  if (_outlineAlpha > 0 && alpha > 0) {
    int pad = 0;
    if (const Texture* ring = SpriteEffects::Get(sp, SpriteEffects::Kind::OuterRing, pad)) {
      float p = float(pad);
      float padLocal = p * unitsPerPixel;
      // With width 2, keep 0.25 and padLocal 0.1, keepPadded below is (0.1 + 0.5) / 2.2, about
      // 0.27. That is 0.6 from the padded left edge, the same x at which the picture itself is
      // cut.
      Rect padded{local.x - padLocal, local.y - padLocal, local.width + 2 * padLocal,
                  local.height + 2 * padLocal};
      // The ring's corners hold the pad as well as the sprite's own border: pad 2 and border 6
      // make slices of 8.
      float ringBorder[4] = {p, p, p, p};
      if (sliced)
        for (int i = 0; i < 4; ++i) ringBorder[i] += sp.border[i];
      // A cut bar ends at the cut, ring and all; an uncut one keeps its ring on the right.
      float keepPadded = keep >= 1 ? 1 : (padLocal + local.width * keep) / padded.width;
      style.blend = BlendMode::Alpha;
      style.SetColor(outlineColor.WithAlpha(outlineColor.a * Clamp01(_outlineAlpha) * alpha));
      SpriteGeometry::Add(
          *ctx.list, style, ring, {0, 0, float(ring->Width()), float(ring->Height())},
          sliced ? ringBorder : nullptr, unitsPerPixel, padded, keepPadded, toScreen);
    }
  }

  style.blend = blend;
  style.SetColor(color.WithAlpha(alpha));
  SpriteGeometry::Add(*ctx.list, style, sp.texture.get(), source, border, unitsPerPixel, local,
                      keep, toScreen);

  int pad = 0;
  if (_innerOutlineAlpha > 0 && alpha > 0) {
    if (const Texture* ring = SpriteEffects::Get(sp, SpriteEffects::Kind::InnerRing, pad)) {
      style.blend = BlendMode::Alpha;
      style.SetColor(outlineColor.WithAlpha(outlineColor.a * Clamp01(_innerOutlineAlpha) * alpha));
      // The ring texture is sampled from its own origin through `own`, since `source` is offset to
      // the sprite's place in its texture.
      SpriteGeometry::Add(*ctx.list, style, ring, own, border, unitsPerPixel, local, keep,
                          toScreen);
    }
  }
  // The pictures it may switch to, and their silhouettes when it flashes.
  if (alpha > 0)
    for (const SpriteRef& other : alternates) {
      if (!other || !other->texture || other->rect.w <= 0 || other->rect.h <= 0) continue;
      ctx.list->Keep(other->texture.get(), blend, color.WithAlpha(alpha));
      if (!_hitEffectUsed) continue;
      int otherPad = 0;
      if (const Texture* white =
              SpriteEffects::Get(*other, SpriteEffects::Kind::Silhouette, otherPad))
        ctx.list->Keep(white, BlendMode::Additive, Color(1, 1, 1, 0.3f * alpha));
    }

  // A sprite that flashes when hit has its silhouette made and uploaded while it is shown, so
  // the frame of the hit makes nothing new.
  if (_hitEffectUsed && alpha > 0) {
    if (const Texture* white = SpriteEffects::Get(sp, SpriteEffects::Kind::Silhouette, pad)) {
      const Color flash(1, 1, 1, Clamp01(_hitEffectBlend) * alpha);
      // With no flash showing, the silhouette is passed to Keep instead of being drawn.
      if (_hitEffectBlend > 0) {
        style.blend = BlendMode::Additive;
        style.SetColor(flash);
        SpriteGeometry::Add(*ctx.list, style, white, own, border, unitsPerPixel, local, keep,
                            toScreen);
      } else {
        ctx.list->Keep(white, BlendMode::Additive, Color(1, 1, 1, 0.3f * alpha));
      }
    }
  }
}

}  // namespace engine
