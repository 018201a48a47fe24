#pragma once
// A Visual is a component that draws: sprites, text, particles, trails in the world, and the
// interface canvases on the screen. Visuals find themselves in a registry (joined in OnEnable,
// left in OnDisable and OnDestroy), so the renderer never walks the object tree to find what to
// draw.
//
// World visuals (Space::World) are sorted each frame by sorting layer, then order in layer, then
// creation order; a SortingGroup on an ancestor makes its subtree sort as one unit at the
// group's layer and order (see SortingGroup.h). Screen visuals (Space::Screen: canvases) are drawn
// after the whole world, in ascending screenOrder, then creation order, each emitting its items in
// its own order into the interface list.
//
// Subclasses that override OnEnable, OnDisable or OnDestroy must call the Visual versions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class TextEngine;

// What a visual gets when asked to draw.
struct DrawContext {
  DrawList* list = nullptr;               // where to add items
  const Camera* camera = nullptr;         // the main camera (may be null for screen visuals)
  Affine2 worldToScreen;                  // world units -> screen pixels (origin bottom-left)
  float pixelsPerWorldUnit = 1;           // screen pixels per world unit
  int screenWidth = 0, screenHeight = 0;  // pixels
  uint64_t sortKey = 0;                   // the key to give every item of this visual
  uint64_t frame = 0;                     // renderer frame counter (cache ageing)
  TextEngine* text = nullptr;             // the text engine, for labels
};

class Visual : public Component {
 public:
  enum class Space : uint8_t { World, Screen };

  // Adds this visual's items for the frame to ctx.list, each with ctx.sortKey (world visuals)
  // or in drawing order (screen visuals). Called only while active and enabled.
  virtual void Emit(DrawContext& ctx) = 0;

  Space GetSpace() const { return _space; }

  // Sorting (world visuals).
  void SetSortingLayer(std::string_view name);
  void SetSortingLayerIndex(int index) { _sortingLayer = index; }
  int SortingLayerIndex() const { return _sortingLayer; }
  const std::string& SortingLayerName() const;
  int sortingOrder = 0;  // order in layer; higher draws later (on top)

  // Ordering between screen visuals (canvas sort order); higher draws later.
  int screenOrder = 0;

  // Creation order, for ties; unique and increasing (shared with SortingGroup).
  uint64_t CreationIndex() const { return _creation; }
  static uint64_t TakeCreationIndex();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Visual() override;
  bool WantsUpdate() const override { return false; }

  // The live registries (enabled visuals whose objects are active in the hierarchy).
  static const std::vector<Visual*>& WorldVisuals();
  static const std::vector<Visual*>& ScreenVisuals();

 protected:
  explicit Visual(Space space = Space::World);

 private:
  Space _space;
  int _sortingLayer;
  uint64_t _creation;
  bool _registered = false;
  size_t _registryIndex = 0;
  void Register();
  void Unregister();
};

}  // namespace engine
