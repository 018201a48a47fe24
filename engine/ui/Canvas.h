#pragma once
// A Canvas is the root of a screen-space interface: it covers the whole screen, is drawn after
// the world, and lays out everything below it in canvas units.
//
// Canvas units. The canvas is referenceResolution units big on a screen of that many pixels
// (1080 x 1920 by default). On another screen it scales like the usual "scale with screen size,
// match width or height" scaler: scaleFactor = 2^lerp(log2(w / refW), log2(h / refH), match),
// in screen pixels per canvas unit, and the canvas is screen / scaleFactor units big. match 0
// keeps the reference width, 1 the reference height, 0.5 (default) goes between. A 540 x 960
// screen gives a factor of 0.5 and a 1080 x 1920 canvas.
//
// Canvas space is the canvas Object's local space: the origin at the centre of the screen, y up,
// canvas units. The children's local positions live there.
//
// Render modes. Overlay: the canvas Object is placed so that world coordinates of interface
// elements are screen pixels. Camera ("screen space - camera"): it is drawn the same way, but the
// canvas Object follows the bound camera at planeDistance in front of it, scaled so that world
// positions of interface elements are world units of that camera: a coin icon can fly from a
// board cell to a counter label with one world-space tween. The binding is a weak reference (a
// destroyed camera reads as none, which draws as overlay); the game rebinds canvases to the new
// main camera when the scene changes.
//
// Drawing: the canvas emits its graphics in hierarchy order (parents before children, siblings
// in order), applying local scale and rotation, CanvasGroup alpha, a Button's pressed scale and
// RectMask clipping. Between canvases, a higher sort order draws later (on top) and is hit
// first. A Canvas belongs on a root Object; one with a Canvas above it is drawn by that one as
// an ordinary element (its own sort order is then ignored).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Visual.h"
#include "engine/ui/UiKind.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

enum class CanvasRenderMode : uint8_t { Overlay, Camera };

// What a graphic gets when asked to draw itself.
struct UiDrawArgs {
  DrawList* list = nullptr;
  TextEngine* text = nullptr;  // may be null: graphics fall back to TextEngine::Instance()
  const Canvas* canvas = nullptr;
  Affine2 toScreen;  // the graphic's local units -> screen pixels
  Rect rect;         // the graphic's rectangle, local units
  float alpha = 1;   // product of the CanvasGroup alphas above
  ClipMode clipMode = ClipMode::None;
  Rect clipRect;  // screen pixels
  uint64_t sortKey = 0;
  // Copies sort key and clipping into an item.
  void Style(DrawItem& item) const {
    item.sortKey = sortKey;
    item.clipMode = clipMode;
    item.clipRect = clipRect;
  }
};

// The topmost graphic under a screen point.
struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Vec2 local;                      // the point in the graphic's local units
  bool groupsInteractable = true;  // no CanvasGroup above it forbids interaction
};

class Canvas : public Visual {
 public:
  using UiKindBase = Canvas;  // the class that k_uiKind marks (derived classes share it)
  static constexpr uint16_t k_uiKind = UiKind::k_canvas;
  Canvas() : Visual(Space::Screen) { AddUiKind(k_uiKind); }

  CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
  float planeDistance = 100;           // world units in front of the camera (camera mode)
  float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at pixelsPerUnit 100

  // Sort order between canvases; higher is drawn later and hit first.
  int SortOrder() const { return screenOrder; }
  void SetSortOrder(int order) { screenOrder = order; }

  // Camera binding (render mode Camera). Binding also switches the mode to Camera.
  void SetWorldCamera(Camera* camera);
  Camera* WorldCamera() const { return _camera.Get(); }
  // SetWorldCamera(Camera::Main()): what the game does when the active scene changes.
  void BindToMainCamera();

  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 units);  // canvas units, default 1080 x 1920
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);  // 0..1, default 0.5

  // Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  // The canvas's size in canvas units, and its rectangle in canvas space (centred).
  Vec2 Size() const;
  Rect LocalRect() const;
  // The screen rectangle it covers, pixels (the whole screen).
  Rect PixelRect() const;

  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // Canvas units -> screen pixels.
  Affine2 CanvasToScreenMatrix() const;

  // True when no Canvas sits above this one (only root canvases draw and take hits).
  bool IsRootCanvas() const;
  // The root canvas above (or on) an Object, or null.
  static Canvas* Of(const Object* object);
  // An Object's local units -> screen pixels, through its canvas. False outside every canvas.
  // With pressScale the pressed look of buttons on the way is included (as drawn).
  static bool ObjectToScreen(const Object* object, Affine2& out, bool pressScale = false);

  // Places the canvas Object for its render mode and re-lays its tree out when the screen size
  // or the scaler changed. The event system runs it for every canvas at the start of a frame,
  // drawing at the end.
  void Refresh();
  static void RefreshAll();

  // The topmost raycast-target graphic under `screen` on this canvas.
  bool Raycast(Vec2 screen, UiHit& hit) const;
  // The same across all root canvases of `world` (null: every world), highest sort order first.
  static bool RaycastAll(Vec2 screen, UiHit& hit, const World* world = nullptr);

  // Live canvases (enabled, active in the hierarchy).
  static const std::vector<Canvas*>& All();

  void Emit(DrawContext& ctx) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct WalkState;
  void EmitObject(const Object* object, const WalkState& state, UiDrawArgs& args) const;
  bool RaycastObject(const Object* object, const WalkState& state, Vec2 screen, UiHit& hit) const;
  void Unlist();

  Ref<Camera> _camera;
  Vec2 _referenceResolution{1080, 1920};
  float _match = 0.5f;
  Vec2 _laidOutSize{-1, -1};  // canvas size the tree was last synced for
  struct ScaleFor {
    int width = -1, height = -1;
    Vec2 reference;
    float match = -1;
    float factor = 1;
  };
  mutable ScaleFor _scaleFor;  // the scale factor and the screen and scaler it was worked for
  bool _listed = false;
};

}  // namespace engine
