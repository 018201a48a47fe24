/*
 * Records where an object has been and draws the path as a ribbon whose width and colour change
 * with age. LateUpdate advances the trail's clock, drops expired points and appends the current
 * position, so the list stays ordered oldest to newest. Emit reads it backwards, puts the object's
 * live position in front while emitting, and writes two vertices per spine point into one mesh.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() { _points.reserve(size_t(maxPoints)); }

void TrailRenderer::Clear() { _points.clear(); }

void TrailRenderer::OnEnable() {
  Visual::OnEnable();
  // Points kept from before would be joined by a straight ribbon to wherever the object is now.
  Clear();
}

void TrailRenderer::LateUpdate() {
  _clock += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  // Drop the points that have lived their time.
  size_t expired = 0;
  while (expired < _points.size() && _clock - _points[expired].born >= time) ++expired;
  if (expired > 0) _points.erase(_points.begin(), _points.begin() + long(expired));
  // Tested after the expiry above, so a trail that stops emitting still shrinks away.
  if (!emitting || !GetObject()) return;
  Vec2 here = GetObject()->Position().xy();
  if (!_points.empty() && Vec2::Distance(_points.back().position, here) < minVertexDistance) return;
  if (maxPoints <= 0) return;
  if (_points.capacity() < size_t(maxPoints)) _points.reserve(size_t(maxPoints));
  if (int(_points.size()) >= maxPoints) _points.erase(_points.begin());
  _points.push_back({here, _clock});
}

void TrailRenderer::Emit(DrawContext& ctx) {
  if (_points.empty() || time <= 0) return;
  // The ribbon's spine, newest first: the object itself (while emitting), then the points.
  Vec2 head = GetObject()->Position().xy();
  // A head lying on the newest point would only add a segment of no length.
  bool withHead = emitting && Vec2::Distance(_points.back().position, head) > 1e-5f;
  const int n = int(_points.size()) + (withHead ? 1 : 0);
  if (n < 2) return;
  auto spine = [&](int i) -> Vec2 {  // i = 0 is the newest
    if (withHead) {
      if (i == 0) return head;
      --i;
    }
    return _points[_points.size() - 1 - size_t(i)].position;
  };
  auto ageOf = [&](int i) -> float {
    if (withHead) {
      if (i == 0) return 0;
      --i;
    }
    return Clamp01(float(_clock - _points[_points.size() - 1 - size_t(i)].born) / time);
  };

  DrawItem style;
  style.sortKey = ctx.sortKey;
  DrawList& list = *ctx.list;
  list.BeginMesh(style);
  uint32_t first = list.AddVertices(uint32_t(n * 2));
  uint32_t firstIndex = list.AddIndices(uint32_t((n - 1) * 6));
  DrawVertex* v = &list.Vertices()[first];
  int* idx = &list.Indices()[firstIndex];
  for (int i = 0; i < n; ++i) {
    Vec2 p = spine(i);
    Vec2 prev = spine(std::max(0, i - 1)), next = spine(std::min(n - 1, i + 1));
    Vec2 dir = prev - next;
    float len = dir.Length();
    // The neighbours coincide when the object doubles back; a fixed normal then avoids dividing by
    // zero.
    Vec2 normal = len > 1e-6f ? Vec2{-dir.y / len, dir.x / len} : Vec2{0, 1};
    float u = ageOf(i);
    float half = Lerp(startWidth, endWidth, u) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, u);
    v[2 * i] = {ctx.worldToScreen.Apply(p + normal * half), {0, 0}, c};
    v[2 * i + 1] = {ctx.worldToScreen.Apply(p - normal * half), {0, 0}, c};
  }
  for (int i = 0; i + 1 < n; ++i) {
    // For i = 0 the triangles are 0, 1, 3 and 0, 3, 2; the next quad reuses vertices 2 and 3.
    const int a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
    const int quad[6] = {a, b, d, a, d, c};
    for (int k = 0; k < 6; ++k) idx[6 * i + k] = quad[k];
  }
  list.EndMesh();
}

}  // namespace engine
