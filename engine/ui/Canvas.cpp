/*
 * Lays out, draws and hit-tests trees of UI objects, each under one outermost canvas. Refresh fits
 * the canvas object to the screen or camera, while drawing and hits start from
 * CanvasToScreenMatrix instead of that object's own transform. Both walks carry a WalkState down
 * the tree, and ChildState and ChildClip work out the matrix, rectangle, group values and mask for
 * the next level. EmitObject goes parent first and RaycastObject goes the opposite way, so the
 * graphic drawn last is the first to be hit. RaycastAll does the same across the canvases in the
 * shared list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> list;
  return list;
}

// Kept between calls so a raycast allocates nothing once warm.
std::vector<const Canvas*>& Scratch() {
  static std::vector<const Canvas*> list;
  return list;
}

// Builds the child-to-parent matrix from the local position, rotation and scale. The press scale
// is multiplied on the right, so it acts before them, about the local origin; ChildState puts that
// origin at the pivot. Just the first enabled Selectable on the object counts.
Affine2 LocalMatrix(const Object* o, bool pressScale) {
  Affine2 m = Affine2::TRS({o->localPosition.x, o->localPosition.y}, o->localRotation,
                           {o->localScale.x, o->localScale.y});
  if (pressScale)
    for (auto& c : o->Components())
      if (c->UiKinds() & Selectable::k_uiKind) {
        auto* s = static_cast<const Selectable*>(c.get());
        if (!s->Enabled()) continue;
        float k = s->PressScale();
        if (k != 1) m = m * Affine2::Scale({k, k});
        break;
      }
  return m;
}

// Undoes the matrix by its determinant and returns false when it has collapsed to no area, leaving
// local untouched. With a scale of 2 and tx 100, screen x 300 gives (2 * 200) / 4 = 100.
bool Invert(const Affine2& m, Vec2 screen, Vec2& local) {
  float det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det)) return false;
  float dx = screen.x - m.tx, dy = screen.y - m.ty;
  local = {(m.d * dx - m.c * dy) / det, (-m.b * dx + m.a * dy) / det};
  return true;
}

// Rectangles that don't overlap give a width or height of 0, never a negative one; EmitObject
// relies on this to drop masked subtrees.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
T* Enabled(const Object* o) {
  T* t = UiFind<T>(o);
  return (t && t->Enabled()) ? t : nullptr;
}
}  // namespace

// What the walk carries from a parent to its children.
struct Canvas::WalkState {
  Affine2 m;  // local units -> screen pixels
  Rect rect;  // local rectangle
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
  bool clipped = false;
  Rect clip;  // screen pixels, while clipped
};

namespace {
// Folds the object's group into the inherited values: alpha 0.5 under 0.5 gives 0.25, and one
// false flag above is enough to turn a flag off. A group that ignores its parents replaces all
// three values, so it can be visible and clickable under a hidden one.
void ApplyGroup(const Object* o, float& alpha, bool& blocks, bool& interactable) {
  if (auto* g = Enabled<CanvasGroup>(o)) {
    if (g->ignoreParentGroups) {
      alpha = g->alpha;
      blocks = g->blocksRaycasts;
      interactable = g->interactable;
    } else {
      alpha *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
      interactable = interactable && g->interactable;
    }
  }
}

// The state of `child` under a parent in `parent`, with the parent's mask (if any) applied.
template <class State>
State ChildState(const Object* child, const State& parent, const State& clipFrom, bool press) {
  // Matrix and rectangle come from the parent itself, the clip from clipFrom, which already
  // includes the parent's mask.
  State s = parent;
  s.clipped = clipFrom.clipped;
  s.clip = clipFrom.clip;
  s.m = parent.m * LocalMatrix(child, press);
  if (auto* rt = UiFind<RectTransform>(child)) {
    Vec2 a0 = rt->AnchorMin(), a1 = rt->AnchorMax(), pv = rt->Pivot(), sd = rt->SizeDelta();
    // Anchors are fractions of the parent's size: 0.25 to 0.75 of a width of 400 plus a size delta
    // of 20 gives 220, and a pivot of 0.5 then starts the rectangle at x = -110.
    Vec2 size{(a1.x - a0.x) * parent.rect.width + sd.x, (a1.y - a0.y) * parent.rect.height + sd.y};
    s.rect = {-size.x * pv.x, -size.y * pv.y, size.x, size.y};
  }  // else a plain object keeps its parent's rectangle
  ApplyGroup(child, s.alpha, s.blocks, s.interactable);
  return s;
}

// The clip that the children of an object in state `s` get (its RectMask, if any).
template <class State>
State ChildClip(const Object* o, const State& s) {
  State c = s;
  if (Enabled<RectMask>(o)) {
    // Nested masks narrow each other. The object's own graphics keep the state without this mask,
    // which is why the result is a separate copy.
    Rect bounds = s.m.Bounds(s.rect);
    c.clip = s.clipped ? Intersect(s.clip, bounds) : bounds;
    c.clipped = true;
  }
  return c;
}
}  // namespace

// --- scaler and coordinates ---------------------------------------------------------------

void Canvas::SetReferenceResolution(Vec2 units) {
  if (units.x > 0 && units.y > 0) _referenceResolution = units;
  Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  _match = Clamp01(match);
  Refresh();
}

float Canvas::ScaleFactor() const {
  if (Screen::width <= 0 || Screen::height <= 0) return 1;
  // Worked out again only when the screen or the scaler changes.
  if (Screen::width != _scaleFor.width || Screen::height != _scaleFor.height ||
      !(_referenceResolution == _scaleFor.reference) || _match != _scaleFor.match) {
    // Blending logarithms weighs the two ratios geometrically: a 2160x1920 screen with reference
    // 1080x1920 has ratios 2 and 1, and match 0.5 gives 2^0.5, about 1.41, rather than 1.5.
    float lw = std::log2(float(Screen::width) / _referenceResolution.x);
    float lh = std::log2(float(Screen::height) / _referenceResolution.y);
    _scaleFor = {Screen::width, Screen::height, _referenceResolution, _match,
                 std::exp2(Lerp(lw, lh, _match))};
  }
  return _scaleFor.factor;
}

Vec2 Canvas::Size() const {
  float k = ScaleFactor();
  return {float(Screen::width) / k, float(Screen::height) / k};
}

Rect Canvas::LocalRect() const {
  Vec2 s = Size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

Rect Canvas::PixelRect() const { return {0, 0, float(Screen::width), float(Screen::height)}; }

Affine2 Canvas::CanvasToScreenMatrix() const {
  float k = ScaleFactor();
  return {k, 0, 0, k, float(Screen::width) * 0.5f, float(Screen::height) * 0.5f};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return CanvasToScreenMatrix().Apply(canvas); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  Vec2 local;
  // The factor is a power of two and so above zero, which makes this matrix invertible.
  Invert(CanvasToScreenMatrix(), screen, local);
  return local;
}

bool Canvas::IsRootCanvas() const {
  if (!GetObject()) return false;
  for (const Object* o = GetObject()->Parent(); o; o = o->Parent())
    if (UiFind<Canvas>(o)) return false;
  return true;
}

// Keeps overwriting the result on the way up, so a nested canvas yields to the outermost one.
Canvas* Canvas::Of(const Object* object) {
  Canvas* found = nullptr;
  for (const Object* o = object; o; o = o->Parent())
    if (auto* c = UiFind<Canvas>(o)) found = c;
  return found;
}

// Recurses up to the root canvas and multiplies the local matrices on the way back. Transforms of
// the root and of objects above it play no part; without a root canvas it returns false.
bool Canvas::ObjectToScreen(const Object* object, Affine2& out, bool pressScale) {
  if (!object) return false;
  if (auto* c = UiFind<Canvas>(object); c && c->IsRootCanvas()) {
    out = c->CanvasToScreenMatrix();
    return true;
  }
  if (!ObjectToScreen(object->Parent(), out, pressScale)) return false;
  out = out * LocalMatrix(object, pressScale);
  return true;
}

// --- camera binding and layout -----------------------------------------------------------

void Canvas::SetWorldCamera(Camera* camera) {
  _camera = camera;
  if (camera) renderMode = CanvasRenderMode::Camera;
  Refresh();
}

void Canvas::BindToMainCamera() { SetWorldCamera(Camera::Main()); }

void Canvas::Refresh() {
  Object* o = GetObject();
  if (!o || !IsRootCanvas()) return;
  float k = ScaleFactor();
  Vec3 position{float(Screen::width) * 0.5f, float(Screen::height) * 0.5f, 0};
  float scale = k;
  Camera* cam = renderMode == CanvasRenderMode::Camera ? _camera.Get() : nullptr;
  if (cam) {
    Vec3 c = cam->GetObject()->Position();
    position = {c.x, c.y, c.z - planeDistance};
    scale = k * cam->WorldPerPixel();
  }
  o->SetPosition(position);
  o->SetRotation(0);
  // Dividing by the parent's scale makes the world scale come out as intended: 2 under a parent of
  // 0.5 needs a local 4. A zero parent scale is not divided by.
  Vec3 parentScale = o->Parent() ? o->Parent()->LossyScale() : Vec3{1, 1, 1};
  o->localScale = {parentScale.x != 0 ? scale / parentScale.x : scale,
                   parentScale.y != 0 ? scale / parentScale.y : scale, 1};
  Vec2 size = Size();
  // The tree is laid out again just when the canvas size in units changes, which keeps the Refresh
  // in every Emit cheap.
  if (!(size == _laidOutSize)) {
    _laidOutSize = size;
    RectTransform::SyncTree(o);
  }
}

void Canvas::RefreshAll() {
  auto& live = Live();
  for (size_t i = 0; i < live.size(); ++i) live[i]->Refresh();
}

// --- registry -----------------------------------------------------------------------------

const std::vector<Canvas*>& Canvas::All() { return Live(); }

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
  Visual::OnEnable();
  if (!_listed) {
    Live().push_back(this);
    _listed = true;
  }
  Refresh();
}

void Canvas::Unlist() {
  if (!_listed) return;
  std::erase(Live(), this);
  _listed = false;
}

void Canvas::OnDisable() {
  Visual::OnDisable();
  Unlist();
}

void Canvas::OnDestroy() {
  Visual::OnDestroy();
  Unlist();
}

// --- drawing ------------------------------------------------------------------------------

void Canvas::Emit(DrawContext& ctx) {
  Refresh();
  if (!IsRootCanvas() || !ctx.list) return;
  UiDrawArgs args;
  args.list = ctx.list;
  args.text = ctx.text;
  args.canvas = this;
  args.sortKey = ctx.sortKey;
  WalkState root;
  root.m = CanvasToScreenMatrix();
  root.rect = LocalRect();
  ApplyGroup(GetObject(), root.alpha, root.blocks, root.interactable);
  EmitObject(GetObject(), root, args);
}

void Canvas::EmitObject(const Object* o, const WalkState& s, UiDrawArgs& args) const {
  // Zero alpha skips this object's graphics but not its children, since a group below may ignore
  // its parents and be visible.
  if (s.alpha > 0) {
    for (auto& c : o->Components()) {
      if (!(c->UiKinds() & Graphic::k_uiKind)) continue;
      auto* g = static_cast<Graphic*>(c.get());
      if (!g->Enabled()) continue;
      args.toScreen = s.m;
      args.rect = s.rect;
      args.alpha = s.alpha;
      args.clipMode = s.clipped ? ClipMode::Inside : ClipMode::None;
      args.clipRect = s.clip;
      g->EmitGraphic(args);
    }
  }
  if (o->Children().empty()) return;
  WalkState clip = ChildClip(o, s);
  if (clip.clipped && (clip.clip.width <= 0 || clip.clip.height <= 0)) return;  // masked away
  for (const Object* child : o->Children()) {
    if (!child->ActiveSelf()) continue;
    // Drawing includes the press scale; the hit walk passes false, so a held button doesn't shrink
    // away from a pointer at its edge and flicker between looks.
    EmitObject(child, ChildState(child, s, clip, true), args);
  }
}

// --- hits ---------------------------------------------------------------------------------

bool Canvas::Raycast(Vec2 screen, UiHit& hit) const {
  if (!GetObject() || !IsActiveAndEnabled() || !IsRootCanvas()) return false;
  WalkState root;
  root.m = CanvasToScreenMatrix();
  root.rect = LocalRect();
  ApplyGroup(GetObject(), root.alpha, root.blocks, root.interactable);
  return RaycastObject(GetObject(), root, screen, hit);
}

bool Canvas::RaycastObject(const Object* o, const WalkState& s, Vec2 screen, UiHit& hit) const {
  if (s.clipped && !s.clip.Contains(screen)) return false;  // outside a mask above
  const auto& children = o->Children();
  if (!children.empty()) {
    WalkState clip = ChildClip(o, s);
    if (!clip.clipped || clip.clip.Contains(screen)) {
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Object* child = *it;
        if (!child->ActiveSelf()) continue;
        if (RaycastObject(child, ChildState(child, s, clip, false), screen, hit)) return true;
      }
    }
  }
  // Checked after the children, because a group below that ignores its parents may still block.
  // Alpha is not consulted, so a fully transparent graphic can take a hit.
  if (!s.blocks) return false;
  Vec2 local;
  bool inverted = false;
  const auto& comps = o->Components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
    if (!((*it)->UiKinds() & Graphic::k_uiKind)) continue;
    auto* g = static_cast<Graphic*>(it->get());
    if (!g->Enabled() || !g->raycastTarget) continue;
    if (!inverted) {
      // Inverted once, and just when a graphic here can be hit. An object scaled to nothing has no
      // inverse and takes no hit.
      if (!Invert(s.m, screen, local)) return false;
      inverted = true;
    }
    if (!g->HitTest(local, s.rect)) continue;
    hit.graphic = g;
    hit.canvas = const_cast<Canvas*>(this);
    hit.local = local;
    hit.groupsInteractable = s.interactable;
    return true;
  }
  return false;
}

bool Canvas::RaycastAll(Vec2 screen, UiHit& hit, const World* world) {
  auto& order = Scratch();
  order.clear();
  for (const Canvas* c : Live()) {
    // Nested canvases are listed too, but their root's walk already covers them.
    if (!c->IsRootCanvas()) continue;
    if (world && &c->GetObject()->GetWorld() != world) continue;
    order.push_back(c);
  }
  // Topmost first: the reverse of the drawing order (sort order, then creation).
  std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    if (a->screenOrder != b->screenOrder) return a->screenOrder > b->screenOrder;
    return a->CreationIndex() > b->CreationIndex();
  });
  for (const Canvas* c : order)
    if (c->Raycast(screen, hit)) return true;
  return false;
}

}  // namespace engine
