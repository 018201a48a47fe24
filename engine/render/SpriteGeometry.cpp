#include "engine/render/SpriteGeometry.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

void SpriteGeometry::Add(DrawList& list, const DrawItem& style, const Texture* texture,
                         const Rect& source, const float* border, float borderScale,
                         const Rect& local, float keep, const Affine2& toScreen) {
  keep = Clamp01(keep);
  if (keep <= 0 || local.width == 0 || local.height == 0) return;
  float bl = 0, bb = 0, br = 0, bt = 0;
  if (border) {
    bl = std::max(0.0f, border[0]);
    bb = std::max(0.0f, border[1]);
    br = std::max(0.0f, border[2]);
    bt = std::max(0.0f, border[3]);
  }
  // Local sizes of the borders, shrunk together when they do not fit.
  float W = std::fabs(local.width), H = std::fabs(local.height);
  float L = bl * borderScale, R = br * borderScale, B = bb * borderScale, T = bt * borderScale;
  if (L + R > W && L + R > 0) {
    float k = W / (L + R);
    L *= k;
    R *= k;
  }
  if (B + T > H && B + T > 0) {
    float k = H / (B + T);
    B *= k;
    T *= k;
  }
  const float xs[4] = {local.x, local.x + L, local.x + W - R, local.x + W};
  const float ys[4] = {local.y, local.y + B, local.y + H - T, local.y + H};
  const float us[4] = {source.x, source.x + bl, source.x + source.width - br,
                       source.x + source.width};
  // Source rows from the bottom of the picture up (texture y runs down).
  const float vs[4] = {source.y + source.height, source.y + source.height - bb, source.y + bt,
                       source.y};
  const float cut = local.x + W * keep;
  DrawItem item = style;
  item.texture = texture;
  item.vertexCount = item.indexCount = 0;
  item.sharedEdges = border && (bl > 0 || bb > 0 || br > 0 || bt > 0);
  for (int j = 0; j < 3; ++j) {
    float y0 = ys[j], y1 = ys[j + 1];
    if (y1 - y0 <= 1e-6f) continue;
    for (int i = 0; i < 3; ++i) {
      float x0 = xs[i], x1 = std::min(xs[i + 1], cut);
      if (x1 - x0 <= 1e-6f) continue;
      float fullW = xs[i + 1] - xs[i];
      float u0 = us[i], u1 = us[i] + (us[i + 1] - us[i]) * ((x1 - x0) / fullW);
      item.source = {u0, vs[j + 1], u1 - u0, vs[j] - vs[j + 1]};
      item.SetQuad({x0, y0, x1 - x0, y1 - y0}, toScreen);
      list.Add(item);
    }
  }
}

Affine2 SpriteGeometry::WorldMatrix(const Object& object) {
  // The object's world matrix once, and from it the images of the origin and the two unit
  // points less the origin's, rounded as mapping each point and subtracting would round them.
  float m[6];
  object.Affine(m);
  const float ox = m[4], oy = m[5];
  return {(m[0] + ox) - ox, (m[2] + oy) - oy, (m[1] + ox) - ox, (m[3] + oy) - oy, ox, oy};
}

}  // namespace engine
