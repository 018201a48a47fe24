/*
 * Turns an image's settings into draw items for the frame's draw list. EmitGraphic works out the
 * final colour, drops invisible images and picks a path by type. Plain, sliced and straight-fill
 * images all end in EmitQuad, which pairs a rectangle in local units with a source rectangle in
 * texture pixels, while radial fills write their own triangles. Local y grows upward but texture
 * rows run downward, so code that cuts an image vertically has to flip the source side.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Rect SourceOf(const Sprite* s) {
  return s ? Rect{float(s->rect.x), float(s->rect.y), float(s->rect.w), float(s->rect.h)} : Rect{};
}
}  // namespace

// With a reference of 100, a sprite at 200 pixels per unit and a multiplier of 2, this gives 100 /
// 200 / 2 = 0.25, so a 20 pixel border is 5 units wide. Zero or negative sprite and multiplier
// values fall back to defaults, which keeps the divisions valid.
float UIImage::CanvasUnitsPerSpritePixel(const Canvas* canvas) const {
  float refPpu = canvas ? canvas->referencePixelsPerUnit : 100.0f;
  float ppu = (sprite && sprite->pixelsPerUnit > 0) ? sprite->pixelsPerUnit : 100.0f;
  float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
  return refPpu / ppu / mult;
}

// The border multiplier plays no part here: a 300 x 150 sprite at 200 pixels per unit is 150 x 75
// units under a reference of 100.
Vec2 UIImage::NativeSize() const {
  if (!sprite) return {0, 0};
  float refPpu = 100;
  if (const Canvas* c = GetCanvas()) refPpu = c->referencePixelsPerUnit;
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
  return {sprite->rect.w * refPpu / ppu, sprite->rect.h * refPpu / ppu};
}

void UIImage::SetNativeSize() {
  if (!sprite) return;
  if (RectTransform* rt = GetRectTransform()) rt->SetSize(NativeSize());
}

Rect UIImage::AspectRect(const Rect& r) const {
  // Returning early on empty sizes also protects the two aspect divisions below.
  if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  Vec2 pivot{0.5f, 0.5f};
  if (RectTransform* rt = GetRectTransform()) pivot = rt->Pivot();
  float spriteAspect = float(sprite->rect.w) / float(sprite->rect.h);
  Rect out = r;
  // A square sprite in a 200 x 100 rectangle has aspect 1 against 2, so the width shrinks to 100,
  // and a pivot of 0.5 moves x by half of the 100 left over.
  if (spriteAspect > r.width / r.height) {
    out.height = r.width / spriteAspect;
    out.y += (r.height - out.height) * pivot.y;
  } else {
    out.width = r.height * spriteAspect;
    out.x += (r.width - out.width) * pivot.x;
  }
  return out;
}

void UIImage::EmitQuad(const UiDrawArgs& args, const Rect& local, const Rect& source,
                       Color c) const {
  if (local.width <= 0 || local.height <= 0) return;
  DrawItem& item = args.list->Add();
  item.texture = sprite ? sprite->texture.get() : nullptr;
  item.SetQuad(local, args.toScreen);
  item.source = source;
  item.SetColor(c);
  args.Style(item);
}

void UIImage::EmitGraphic(const UiDrawArgs& args) {
  Color c = DrawColor(args.alpha);
  if (c.a <= 0 || args.rect.width <= 0 || args.rect.height <= 0) return;
  switch (type) {
    case Type::Sliced:
      // Without a border there is nothing to slice, so the sprite is stretched as one quad;
      // preserveAspect is not consulted for this type.
      if (sprite && (sprite->border[0] > 0 || sprite->border[1] > 0 || sprite->border[2] > 0 ||
                     sprite->border[3] > 0)) {
        EmitSliced(args, args.rect, c);
        return;
      }
      EmitQuad(args, args.rect, SourceOf(sprite.get()), c);
      return;
    case Type::Filled:
      EmitFilled(args, AspectRect(args.rect), c);
      return;
    case Type::Simple:
      EmitQuad(args, AspectRect(args.rect), SourceOf(sprite.get()), c);
      return;
  }
}

void UIImage::EmitSliced(const UiDrawArgs& args, const Rect& r, Color c) const {
  const Sprite& s = *sprite;
  Rect src = SourceOf(&s);
  // Border in sprite pixels (clamped to the sprite) and in local units.
  float bl = std::min(s.border[0], src.width), br = std::min(s.border[2], src.width - bl);
  // The bottom border is served first and the top gets what remains: in a sprite 10 pixels high,
  // borders of 8 and 5 become 8 and 2.
  float bb = std::min(s.border[1], src.height), bt = std::min(s.border[3], src.height - bb);
  float k = CanvasUnitsPerSpritePixel(args.canvas);
  float L = bl * k, R = br * k, B = bb * k, T = bt * k;
  // Both sides shrink by one factor: 30 and 10 in a width of 20 become 15 and 5. The source
  // borders stay whole, so corners are squeezed, not cropped.
  if (L + R > r.width && L + R > 0) {
    float f = r.width / (L + R);
    L *= f;
    R *= f;
  }
  if (B + T > r.height && B + T > 0) {
    float f = r.height / (B + T);
    B *= f;
    T *= f;
  }
  const float xs[4] = {r.x, r.x + L, r.x + r.width - R, r.x + r.width};
  const float ys[4] = {r.y, r.y + B, r.y + r.height - T, r.y + r.height};
  const float sxs[4] = {src.x, src.x + bl, src.x + src.width - br, src.x + src.width};
  // Texture rows run top-down: edges from the sprite's bottom upward.
  const float sys[4] = {src.y + src.height, src.y + src.height - bb, src.y + bt, src.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      Rect source{sxs[i], sys[j + 1], sxs[i + 1] - sxs[i], sys[j] - sys[j + 1]};
      if (source.width <= 0 || source.height <= 0) continue;
      EmitQuad(args, local, source, c);
      // Repeats EmitQuad's own size test, because a skipped quad adds no item and back() would
      // then not be this cell.
      if (local.width > 0 && local.height > 0) args.list->Items().back().sharedEdges = true;
    }
  }
}

void UIImage::EmitFilled(const UiDrawArgs& args, const Rect& r, Color c) const {
  // NaN and both infinities count as an empty fill.
  float f = std::isfinite(fillAmount) ? Clamp01(fillAmount) : 0.0f;
  if (f <= 0) return;
  Rect src = SourceOf(sprite.get());
  if (f >= 1) {
    EmitQuad(args, r, src, c);
    return;
  }
  switch (fillMethod) {
    // The source is cut by the same fraction as the rectangle, so the sprite is revealed, not
    // squashed. A quarter fill from the right of a 200 unit width starts at 150 and is 50 wide.
    case FillMethod::Horizontal: {
      Rect local{r.x, r.y, r.width * f, r.height};
      Rect source{src.x, src.y, src.width * f, src.height};
      if (fillOrigin == Right) {
        local.x = r.x + r.width * (1 - f);
        source.x = src.x + src.width * (1 - f);
      }
      EmitQuad(args, local, source, c);
      return;
    }
    case FillMethod::Vertical: {
      Rect local{r.x, r.y, r.width, r.height * f};
      // Filling from the bottom needs the last texture rows: a quarter of a 64 pixel sprite starts
      // at row 48.
      Rect source{src.x, src.y + src.height * (1 - f), src.width, src.height * f};
      if (fillOrigin == Top) {
        local.y = r.y + r.height * (1 - f);
        source.y = src.y;
      }
      EmitQuad(args, local, source, c);
      return;
    }
    case FillMethod::Radial360:
      EmitRadial(args, r, c, f);
      return;
  }
}

// Angles belong to the normalised square, so in a wide rectangle the 45 degree direction still
// meets the corner.
void UIImage::EmitRadial(const UiDrawArgs& args, const Rect& r, Color c, float amount) const {
  // Worked in the rectangle's normalised square [-1, 1]^2: a pie from the centre, starting at
  // the origin side and sweeping amount x 360 degrees.
  static constexpr float k_twoPi = 2 * kPi;
  float start = 0;
  switch (fillOrigin) {
    case RadialBottom:
      start = -kPi / 2;
      break;
    case RadialRight:
      start = 0;
      break;
    case RadialTop:
      start = kPi / 2;
      break;
    case RadialLeft:
      start = kPi;
      break;
    // fillOrigin is a plain int, so values outside the enum start at the bottom.
    default:
      start = -kPi / 2;
      break;
  }
  float sign = fillClockwise ? -1.0f : 1.0f;
  float sweep = amount * k_twoPi;
  // Pushes a direction out to the square's edge by dividing by its larger component: 30 degrees,
  // about (0.87, 0.5), lands on (1, 0.58). Sine and cosine are never both zero, so the divisor
  // stays positive.
  auto onSquare = [](float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    float k = 1.0f / std::max(std::fabs(cs), std::fabs(sn));
    return Vec2{cs * k, sn * k};
  };
  // The boundary: the start point, the corners passed on the way (in order), the end point.
  Vec2 points[6];
  int n = 0;
  points[n++] = onSquare(start);
  float corners[4][2];  // travel distance, corner angle
  int nc = 0;
  for (int q = 0; q < 4; ++q) {
    float phi = kPi / 4 + q * kPi / 2;
    // fmod keeps the sign of its first argument, hence the correction below. Clockwise from the
    // bottom (-90), the corner at 45 degrees gives -135, which becomes 225 degrees of travel.
    float travel = std::fmod(sign > 0 ? phi - start : start - phi, k_twoPi);
    if (travel < 0) travel += k_twoPi;
    if (travel > 0 && travel < sweep) {
      corners[nc][0] = travel;
      corners[nc][1] = phi;
      ++nc;
    }
  }
  // Corners were collected by angle, not travel: clockwise from the bottom they arrive as 225,
  // 135, 45, 315 and must be put in order, or the pie's triangles would overlap.
  for (int a = 1; a < nc; ++a)  // at most four: insertion sort
    for (int b = a; b > 0 && corners[b][0] < corners[b - 1][0]; --b) {
      std::swap(corners[b][0], corners[b - 1][0]);
      std::swap(corners[b][1], corners[b - 1][1]);
    }
  for (int q = 0; q < nc; ++q) {
    float phi = corners[q][1];
    points[n++] = {std::cos(phi) > 0 ? 1.0f : -1.0f, std::sin(phi) > 0 ? 1.0f : -1.0f};
  }
  points[n++] = onSquare(start + sign * sweep);

  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  Rect src = SourceOf(sprite.get());
  float tw = tex ? float(tex->Width()) : 1.0f, th = tex ? float(tex->Height()) : 1.0f;
  auto vertex = [&](Vec2 q) {
    float u = (q.x + 1) * 0.5f, v = (q.y + 1) * 0.5f;
    DrawVertex dv;
    dv.position = args.toScreen.Apply({r.x + u * r.width, r.y + v * r.height});
    dv.uv = {(src.x + u * src.width) / tw, (src.y + (1 - v) * src.height) / th};
    dv.color = c;
    return dv;
  };
  DrawItem style;
  style.texture = tex;
  args.Style(style);
  args.list->BeginMesh(style);
  // Neighbouring points share a triangle with the centre. A half sweep from the bottom has a
  // start, two corners and an end, so three triangles.
  int triangles = n - 1;
  uint32_t first = args.list->AddVertices(uint32_t(triangles * 3));
  auto& verts = args.list->Vertices();
  DrawVertex centre = vertex({0, 0});
  for (int t = 0; t < triangles; ++t) {
    verts[first + t * 3 + 0] = centre;
    verts[first + t * 3 + 1] = vertex(points[t]);
    verts[first + t * 3 + 2] = vertex(points[t + 1]);
  }
  args.list->EndMesh();
}

}  // namespace engine
