#pragma once
// The 2D hit-test queries and the hit-layer table.
//
// Every collider that is enabled on an object active in the hierarchy sits in one registry
// (joined on enable, left on disable or destroy); a query scans it (a few hundred colliders at
// most, so there is no broadphase). Queries allocate nothing, except that the vector form of
// Raycast may grow its vector the first time.
//
// Order of hits ("topmost first"): the larger world z first (nearer the camera, which looks down
// -z from positive z); among equal z the most recently enabled collider first. Raycast's first
// hit, OverlapPoint and the order of every filled list follow this rule; when OverlapCircle finds
// more colliders than it has room for, it keeps the topmost ones.
//
// Layers: 0..31, named in a table the game fills at start-up (SetLayerName). The engine names two,
// "Default" 0 and "UI" 5; the game's own layers are the game's to name.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// The layer names, the colliders' enable order and the trigger switch, in the engine's context
// (engine/core/Context.h): a run's names go with it.
struct PhysicsState {
  static std::array<std::string, 32> EngineLayerNames();  // "Default" 0 and "UI" 5
  std::array<std::string, 32> names = EngineLayerNames();
  uint64_t enableCounter = 0;
  bool queriesHitTriggers = true;
};

class Physics2D {
 public:
  static constexpr uint32_t k_allLayers = 0xffffffffu;
  static constexpr int k_layerCount = 32;

  // When false, colliders with isTrigger set are left out of every query.
  static constexpr ContextValue<PhysicsState, bool> queriesHitTriggers{
      &PhysicsState::queriesHitTriggers};

  // The point ray: the topmost collider containing the world point, or nullptr.
  static Collider2D* Raycast(Vec2 point, uint32_t layerMask = k_allLayers);
  // Every collider containing the point, topmost first; `hits` is cleared first. Returns the count.
  static int Raycast(Vec2 point, std::vector<Collider2D*>& hits, uint32_t layerMask = k_allLayers);
  // The topmost collider on the mask's layers containing the point, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = k_allLayers);
  // Fills results[0 .. count) with up to `max` colliders on the mask's layers that touch or
  // overlap the circle, topmost first, and returns the count. A negative radius counts as 0.
  static int OverlapCircle(Vec2 center, float radius, uint32_t layerMask, Collider2D* results[],
                           int max);

  // Layer table. NameToLayer returns -1 for an unknown name; LayerToName "" for an unnamed layer.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);  // ignored outside 0..31
  // Back to a fresh process: the engine's two layer names, triggers hit, the enable order from
  // the start. Colliders still registered stay (there are none once a world has ended).
  static void Reset();
  // The mask of the named layers; unknown names add nothing: LayerMask("Board", "Piece").
  template <class... Names>
  static uint32_t LayerMask(const Names&... names) {
    return MaskOf({std::string_view(names)...});
  }
  static uint32_t MaskOf(std::initializer_list<std::string_view> names);
  // The bit of one layer; 0 outside 0..31.
  static constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < k_layerCount ? 1u << layer : 0u;
  }

  // The registry, in enable order (tests and debugging).
  static const std::vector<Collider2D*>& Colliders();

 private:
  friend class Collider2D;
  static void Register(Collider2D* c);
  static void Unregister(Collider2D* c);
};

}  // namespace engine
