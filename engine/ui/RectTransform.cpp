/*
 * Places elements from their anchors, pivot and size delta, with the Object's localPosition as the
 * only stored position. Sync remembers the last anchor reference point and shifts localPosition by
 * however much that point has moved since. Setters that alter the layout sync first, write their
 * fields, then call Changed, which syncs again and carries the new rectangle down to the children.
 * Rectangles are not cached: each query climbs through the parents until a root canvas or the top
 * ends it. Screen conversions rest on the canvas matrix and fail when there is none.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// A nested canvas yields null here, so its element is laid out by its RectTransform like any
// other.
const Canvas* RootCanvasOn(const Object* o) {
  auto* canvas = UiFind<Canvas>(o);
  return (canvas && canvas->IsRootCanvas()) ? canvas : nullptr;
}

struct PresetValues {
  Vec2 min, max, pivot;
};

PresetValues ValuesOf(Anchor preset) {
  switch (preset) {
    case Anchor::TopLeft:
      return {{0, 1}, {0, 1}, {0, 1}};
    case Anchor::Top:
      return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case Anchor::TopRight:
      return {{1, 1}, {1, 1}, {1, 1}};
    case Anchor::Left:
      return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case Anchor::Center:
      return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Right:
      return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case Anchor::BottomLeft:
      return {{0, 0}, {0, 0}, {0, 0}};
    case Anchor::Bottom:
      return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case Anchor::BottomRight:
      return {{1, 0}, {1, 0}, {1, 0}};
    case Anchor::StretchTop:
      return {{0, 1}, {1, 1}, {0.5f, 1}};
    case Anchor::StretchMiddle:
      return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case Anchor::StretchBottom:
      return {{0, 0}, {1, 0}, {0.5f, 0}};
    case Anchor::StretchLeft:
      return {{0, 0}, {0, 1}, {0, 0.5f}};
    case Anchor::StretchCenter:
      return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    case Anchor::StretchRight:
      return {{1, 0}, {1, 1}, {1, 0.5f}};
    case Anchor::Stretch:
      return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  }
  // Reached only by a value outside the enum, which is then treated as Center.
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}
}  // namespace

Rect RectTransform::LocalRectOf(const Object* object) {
  if (!object) return {};
  if (const Canvas* canvas = RootCanvasOn(object)) return canvas->LocalRect();
  if (auto* rt = UiFind<RectTransform>(object)) return rt->GetRect();
  // A plain object passes on its parent's rectangle unchanged, without its own offset or scale;
  // running out of parents ends in the empty rectangle.
  return LocalRectOf(object->Parent());
}

Vec2 RectTransform::Size() const {
  Rect parent = LocalRectOf(GetObject() ? GetObject()->Parent() : nullptr);
  // With anchors 0 and 1 in a parent 1080 wide, a sizeDelta of -48 gives 1032. Equal anchors
  // cancel the parent's part and leave sizeDelta alone.
  return {(_anchorMax.x - _anchorMin.x) * parent.width + _sizeDelta.x,
          (_anchorMax.y - _anchorMin.y) * parent.height + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
  if (GetObject())
    if (const Canvas* canvas = RootCanvasOn(GetObject())) return canvas->LocalRect();
  Vec2 s = Size();
  // The pivot is the origin, so a width of 200 with pivot 0.25 runs from -50 to 150.
  return {-s.x * _pivot.x, -s.y * _pivot.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(const Rect& p) const {
  // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5,
  // the middle of the parent.
  Vec2 a = {_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
            _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  return {p.x + p.width * a.x, p.y + p.height * a.y};
}

void RectTransform::Sync(const Rect& parentRect) {
  Object* o = GetObject();
  if (!o || RootCanvasOn(o)) return;  // a canvas places itself
  Vec2 ref = AnchorReference(parentRect);
  if (!_synced || o->Parent() != _refParent) {
    // First time, or moved under another parent: the local position (set by the caller or by
    // SetParent) stands, and the anchored position is read from it.
    _anchorRef = ref;
    _refParent = o->Parent();
    _synced = true;
    return;
  }
  // Nothing moved, so localPosition is left exactly as a tween or caller set it.
  if (ref == _anchorRef) return;
  // Adding the shift, not recomputing the position, keeps the anchored position: when the
  // reference goes from 540 to 600, a local x of 500 becomes 560 and stays at -40 from it.
  o->localPosition.x += ref.x - _anchorRef.x;
  o->localPosition.y += ref.y - _anchorRef.y;
  _anchorRef = ref;
}

void RectTransform::SyncSelf() {
  if (GetObject()) Sync(LocalRectOf(GetObject()->Parent()));
}

void RectTransform::SyncChildren(Object* object, const Rect& rect) {
  for (Object* child : object->Children()) {
    if (auto* rt = UiFind<RectTransform>(child)) {
      rt->Sync(rect);
      // Children of this element measure against its own rectangle, or the canvas's if it carries
      // a root canvas.
      SyncChildren(child, LocalRectOf(child));
    } else {
      SyncChildren(child, rect);  // a plain object fills its parent
    }
  }
}

void RectTransform::SyncTree(Object* root) {
  if (!root) return;
  if (auto* rt = UiFind<RectTransform>(root)) rt->SyncSelf();
  SyncChildren(root, LocalRectOf(root));
}

void RectTransform::Changed() {
  if (!GetObject()) return;
  SyncSelf();
  SyncChildren(GetObject(), GetRect());
}

void RectTransform::Awake() { Changed(); }

void RectTransform::SetAnchorMin(Vec2 v) {
  // Fixes the reference under the old anchors first. Without this, an element not yet synced, or
  // just moved to another parent, would take the new reference as its baseline in Changed and not
  // move with its anchors.
  SyncSelf();
  _anchorMin = v;
  Changed();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  SyncSelf();
  _anchorMax = v;
  Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  SyncSelf();
  _anchorMin = min;
  _anchorMax = max;
  Changed();
}

// The anchored position is kept, so the rectangle moves instead: with equal anchors, going from
// pivot x 0.5 to 0 at width 200 shifts it 100 to the right.
void RectTransform::SetPivot(Vec2 v) {
  SyncSelf();
  _pivot = v;
  Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  SyncSelf();
  _sizeDelta = v;
  Changed();
}

Vec2 RectTransform::AnchoredPosition() {
  // Not a pure read: a parent resized since the last sync moves localPosition here.
  SyncSelf();
  Object* o = GetObject();
  if (!o) return {};
  return {o->localPosition.x - _anchorRef.x, o->localPosition.y - _anchorRef.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  SyncSelf();
  Object* o = GetObject();
  if (!o) return;
  // Children need no sync, as their positions are relative to this pivot and the size is
  // unchanged.
  o->localPosition.x = _anchorRef.x + v.x;
  o->localPosition.y = _anchorRef.y + v.y;
}

Vec2 RectTransform::OffsetMin() {
  Vec2 p = AnchoredPosition();
  // After Stretch(24) the sizeDelta is -48 and the position 0, so this gives 24 and OffsetMax
  // gives -24.
  return {p.x - _sizeDelta.x * _pivot.x, p.y - _sizeDelta.y * _pivot.y};
}

Vec2 RectTransform::OffsetMax() {
  Vec2 p = AnchoredPosition();
  return {p.x + _sizeDelta.x * (1 - _pivot.x), p.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - OffsetMin();
  Vec2 p = AnchoredPosition();
  SetSizeDelta(_sizeDelta - offset);
  // Moves the pivot by its share of the change so the upper-right corner stays put. Raising the
  // left offset from 24 to 40 at pivot 0.5 takes sizeDelta from -48 to -64 and the position from 0
  // to 8, and OffsetMax remains -24.
  SetAnchoredPosition({p.x + offset.x * (1 - _pivot.x), p.y + offset.y * (1 - _pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - OffsetMax();
  Vec2 p = AnchoredPosition();
  SetSizeDelta(_sizeDelta + offset);
  SetAnchoredPosition({p.x + offset.x * _pivot.x, p.y + offset.y * _pivot.y});
}

void RectTransform::SetAnchor(Anchor preset, bool setPivot) {
  PresetValues v = ValuesOf(preset);
  SyncSelf();
  _anchorMin = v.min;
  _anchorMax = v.max;
  if (setPivot) _pivot = v.pivot;
  Changed();
}

void RectTransform::Place(Anchor preset, Vec2 position, Vec2 size) {
  PresetValues v = ValuesOf(preset);
  SyncSelf();
  _anchorMin = v.min;
  _anchorMax = v.max;
  _pivot = v.pivot;
  _sizeDelta = size;
  Changed();
  // Comes last because the position counts from the reference that the new anchors and pivot
  // produce.
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(float inset) {
  SyncSelf();
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _pivot = {0.5f, 0.5f};
  // The inset is taken off at both edges, hence twice; the centred pivot splits it evenly.
  _sizeDelta = {-2 * inset, -2 * inset};
  Changed();
  SetAnchoredPosition({0, 0});
}

void RectTransform::SetSize(Vec2 size) {
  Rect parent = LocalRectOf(GetObject() ? GetObject()->Parent() : nullptr);
  // Size() solved for sizeDelta: 1000 wanted across a fully stretched 1080 gives -80.
  SetSizeDelta({size.x - (_anchorMax.x - _anchorMin.x) * parent.width,
                size.y - (_anchorMax.y - _anchorMin.y) * parent.height});
}

Canvas* RectTransform::GetCanvas() const { return Canvas::Of(GetObject()); }

bool RectTransform::LocalToScreenMatrix(Affine2& out) const {
  return Canvas::ObjectToScreen(GetObject(), out);
}

bool RectTransform::ScreenRect(Rect& out) const {
  Affine2 m;
  if (!LocalToScreenMatrix(m)) return false;
  out = m.Bounds(GetRect());
  return true;
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Affine2 m;
  if (!LocalToScreenMatrix(m)) return false;
  float det = m.a * m.d - m.b * m.c;
  // A zero scale flattens the element on screen, so no single local point matches and the matrix
  // has no inverse.
  if (det == 0) return false;
  float dx = screen.x - m.tx, dy = screen.y - m.ty;
  local = {(m.d * dx - m.c * dy) / det, (-m.b * dx + m.a * dy) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, local) && GetRect().Contains(local);
}

void RectTransform::SetAnchorsToScreenRect(const Rect& px) {
  Object* o = GetObject();
  if (!o) return;
  Affine2 m;
  if (!Canvas::ObjectToScreen(o->Parent(), m)) return;
  // The parent's rectangle on screen (canvases and their children are not rotated in practice;
  // a rotated parent uses its bounds).
  Rect p = LocalRectOf(o->Parent());
  Vec2 a = m.Apply({p.x, p.y}), b = m.Apply({p.x + p.width, p.y + p.height});
  // Taking the minimum and the absolute difference allows for a negative scale that swaps the
  // corners.
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
  if (w <= 0 || h <= 0) return;
  // On a parent covering 1080 x 1920 pixels from the origin, an area from y 100 to 1800 gives
  // vertical anchors of about 0.052 and 0.9375.
  SetAnchors({(px.x - x0) / w, (px.y - y0) / h},
             {(px.x + px.width - x0) / w, (px.y + px.height - y0) / h});
}

void RectTransform::FitToSafeArea() { SetAnchorsToScreenRect(Screen::safeArea); }

}  // namespace engine
