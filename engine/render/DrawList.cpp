/*
 * Collects a frame's items in one array and its mesh points in two shared arrays, which mesh items
 * address by absolute start and count. Because items hold offsets and not pointers, Sort can move
 * them without touching the vertices. BeginMesh notes where both arrays end, the caller appends,
 * and EndMesh turns the growth into counts, so meshes are built one at a time and closed before
 * sorting.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <utility>

namespace engine {

void DrawItem::SetRect(const Rect& r) {
  corners[0] = {r.x, r.y};
  corners[1] = {r.x + r.width, r.y};
  corners[2] = {r.x + r.width, r.y + r.height};
  corners[3] = {r.x, r.y + r.height};
}

void DrawItem::SetQuad(const Rect& r, const Affine2& m) {
  corners[0] = m.Apply({r.x, r.y});
  corners[1] = m.Apply({r.x + r.width, r.y});
  corners[2] = m.Apply({r.x + r.width, r.y + r.height});
  corners[3] = m.Apply({r.x, r.y + r.height});
}

void DrawItem::SetFlip(bool flipX, bool flipY) {
  if (flipX) {
    // Texture corners stay tied to the array slots, so swapping positions mirrors the picture.
    // Swapping the colours too leaves each colour at its place on the screen.
    std::swap(corners[0], corners[1]);
    std::swap(corners[2], corners[3]);
    std::swap(colors[0], colors[1]);
    std::swap(colors[2], colors[3]);
  }
  if (flipY) {
    std::swap(corners[0], corners[3]);
    std::swap(corners[1], corners[2]);
    std::swap(colors[0], colors[3]);
    std::swap(colors[1], colors[2]);
  }
}

void DrawList::Clear() {
  _items.clear();
  _vertices.clear();
  _indices.clear();
  _kept.clear();
  _openMesh = -1;
}

void DrawList::Reserve(size_t items, size_t vertices) {
  _items.reserve(items);
  _scratch.reserve(items);
  _vertices.reserve(vertices);
  _indices.reserve(vertices * 2);
  _kept.reserve(items / 2);
}

DrawItem& DrawList::Add() { return _items.emplace_back(); }

DrawItem& DrawList::Add(const DrawItem& item) { return _items.emplace_back(item); }

uint32_t DrawList::AddVertices(uint32_t count) {
  uint32_t first = uint32_t(_vertices.size());
  _vertices.resize(_vertices.size() + count);
  return first;
}

uint32_t DrawList::AddIndices(uint32_t count) {
  uint32_t first = uint32_t(_indices.size());
  _indices.resize(_indices.size() + count);
  return first;
}

DrawItem& DrawList::BeginMesh(const DrawItem& style) {
  DrawItem& item = _items.emplace_back();
  item.texture = style.texture;
  item.blend = style.blend;
  item.clipMode = style.clipMode;
  item.clipRect = style.clipRect;
  item.sortKey = style.sortKey;
  item.firstVertex = uint32_t(_vertices.size());
  item.firstIndex = uint32_t(_indices.size());
  // An index survives the array moving as it grows. No other item may be added before EndMesh,
  // which drops an empty mesh from the back.
  _openMesh = int(_items.size()) - 1;
  return item;
}

void DrawList::EndMesh() {
  if (_openMesh < 0) return;
  DrawItem& item = _items[size_t(_openMesh)];
  item.vertexCount = uint32_t(_vertices.size()) - item.firstVertex;
  item.indexCount = uint32_t(_indices.size()) - item.firstIndex;
  _openMesh = -1;
  // A mesh with nothing in it draws nothing; drop it so it is not mistaken for a quad.
  if (item.vertexCount == 0) _items.pop_back();
}

void DrawList::Sort() {
  auto byKey = [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; };
  if (std::is_sorted(_items.begin(), _items.end(), byKey)) return;
  // Bottom-up merge sort through a kept buffer: stable, and no allocation once warm (the
  // standard stable_sort may allocate its buffer on every call).
  size_t n = _items.size();
  _scratch.resize(n);
  std::vector<DrawItem>* from = &_items;
  std::vector<DrawItem>* to = &_scratch;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      // Both ends are cut at n, so a leftover run without a partner merges with an empty one and
      // is copied across.
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      std::merge((*from).begin() + lo, (*from).begin() + mid, (*from).begin() + mid,
                 (*from).begin() + hi, (*to).begin() + lo, byKey);
    }
    std::swap(from, to);
  }
  // The buffers trade roles after each pass. Five items take widths 1, 2 and 4, so the result ends
  // in _scratch and this swap brings it back.
  if (from != &_items) _items.swap(_scratch);
}

}  // namespace engine
