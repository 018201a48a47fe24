#pragma once
// RectTransform lays an interface Object out inside its parent's rectangle. All values are in
// canvas units (a 1080 x 1920 reference screen by default, see Canvas), y up.
//
// - anchorMin / anchorMax (0..1 of the parent's rectangle, (0, 0) its bottom-left) mark the
//   anchor box; equal anchors pin the element to one point, different ones stretch it.
// - sizeDelta is added to the anchor box's size: the element's size when the anchors meet.
// - pivot (0..1 of the element's own rectangle) is the point that sits at the anchored position;
//   the Object's local rotation and scale turn and grow the element about it.
// - anchoredPosition is the pivot's offset from the anchor reference point (the anchor box
//   point chosen by the pivot).
//
// The Object's local position is the source of truth for where the element is: the pivot sits at
// localPosition in the parent's local space, whose origin is the parent's pivot. anchoredPosition
// is that position seen from the anchor reference, so tweens of (local or world) position move
// interface elements like any other object, and a resized parent moves its anchored children
// with it (their anchoredPosition is kept). Setters keep children in step at once; the canvas
// re-checks its whole tree when the screen size changes.
//
// An Object under a canvas without a RectTransform fills its parent's rectangle.
//
// Building in code:
//   auto* rt = button->AddComponent<RectTransform>();
//   rt->Place(Anchor::Bottom, {0, 160}, {420, 150});   // 160 units above the bottom edge
//   panel->AddComponent<RectTransform>()->Stretch(24); // fills its parent, 24 units inside
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiKind.h"

namespace engine {

class Canvas;
class Object;

// Anchor presets: a point of the parent (the first nine) or a stretch along one or both axes.
enum class Anchor : uint8_t {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  StretchTop,
  StretchMiddle,
  StretchBottom,  // full width, pinned vertically
  StretchLeft,
  StretchCenter,
  StretchRight,  // full height, pinned horizontally
  Stretch,       // both axes
};

class RectTransform : public Component {
 public:
  using UiKindBase = RectTransform;  // the class that k_uiKind marks (derived classes share it)
  static constexpr uint16_t k_uiKind = UiKind::k_rectTransform;
  RectTransform() { AddUiKind(k_uiKind); }
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Vec2 Pivot() const { return _pivot; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);

  Vec2 AnchoredPosition();
  void SetAnchoredPosition(Vec2 v);

  // Distances of the rectangle's lower-left / upper-right corners from the anchor box's
  // corners (for stretched elements: insets, negative upper-right for a smaller box).
  Vec2 OffsetMin();
  Vec2 OffsetMax();
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Presets. With setPivot the pivot moves to the anchor too (the middle along stretched axes),
  // so anchoredPosition reads as an offset from that edge or corner.
  void SetAnchor(Anchor preset, bool setPivot = true);
  // One-call layout: preset with pivot, then the position and size (for stretched axes `size`
  // is the sizeDelta: 0 fills the parent, negative is smaller).
  void Place(Anchor preset, Vec2 position, Vec2 size);
  // Fills the parent, `inset` units inside each edge.
  void Stretch(float inset = 0);
  // Size along the axes whatever the anchors (keeps the pivot in place).
  void SetSize(Vec2 size);

  // The element's rectangle in its own local space (the pivot at the origin).
  Rect GetRect() const;
  Vec2 Size() const;

  // Sets the anchors so that the element's anchor box covers `screenPixels` (a rectangle in
  // screen pixels, origin bottom-left), measured against the parent's rectangle on screen.
  // Offsets are kept. For a panel directly under a full-screen canvas this is the usual safe
  // area fit: anchorMin = safe.min / screen size, anchorMax = safe.max / screen size.
  void SetAnchorsToScreenRect(const Rect& screenPixels);
  // SetAnchorsToScreenRect(Screen::safeArea).
  void FitToSafeArea();

  // The canvas this element is drawn by (null when it is not under one).
  Canvas* GetCanvas() const;
  // Local units -> screen pixels, and the rectangle's corners / bounds on screen.
  bool LocalToScreenMatrix(Affine2& out) const;
  bool ScreenRect(Rect& out) const;
  // A screen point in this element's local space; false when not under a canvas.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // The rectangle of any Object in its local space: its RectTransform's, a root canvas's, or
  // (a plain object) its parent's; an empty one outside every canvas.
  static Rect LocalRectOf(const Object* object);

  // Re-derives the anchor reference of every RectTransform under `root` (root included) and
  // moves those whose parent rectangle changed, keeping their anchoredPosition.
  static void SyncTree(Object* root);

  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class Canvas;
  Vec2 AnchorReference(const Rect& parentRect) const;
  // Brings localPosition in line with the current parent rectangle; true when it moved.
  void Sync(const Rect& parentRect);
  void SyncSelf();
  // After a change of this element's size or anchors: itself and everything below.
  void Changed();
  static void SyncChildren(Object* object, const Rect& rect);

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _sizeDelta{100, 100};
  Vec2 _anchorRef{0, 0};  // anchor reference point, parent local units, when last synced
  const Object* _refParent = nullptr;  // the parent it was computed for
  bool _synced = false;
};

}  // namespace engine
