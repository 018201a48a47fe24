/*
 * Answers point and circle queries by scanning one registry of colliders, and keeps the layer
 * names. Colliders add and remove themselves through Register and Unregister; a query filters each
 * one with Takes, then tests its shape, then ranks it with Above. The registry is a process-wide
 * static, while names, the enable counter and the trigger switch live in the current Context, so
 * Reset replaces those and leaves the registry alone.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

// Never destroyed, so colliders torn down during static destruction still find it.
std::vector<Collider2D*>& Registry() {
  static auto* s_colliders = new std::vector<Collider2D*>();
  return *s_colliders;
}

using LayerTable = std::array<std::string, Physics2D::k_layerCount>;
// LayerNames returns the state's array as a LayerTable reference, so the two types must stay
// identical.
static_assert(std::is_same_v<LayerTable, decltype(PhysicsState::names)>);

}  // namespace

LayerTable PhysicsState::EngineLayerNames() {
  LayerTable names;
  names[0] = "Default";
  names[5] = "UI";
  return names;
}

namespace {

LayerTable& LayerNames() { return Context::Current().Get<PhysicsState>().names; }
uint64_t& EnableCounter() { return Context::Current().Get<PhysicsState>().enableCounter; }

// Being registered is not enough: an object queued for destruction reads !Alive() at once, though
// its components are torn down only at the end of the frame.
bool Takes(const Collider2D* c, uint32_t layerMask) {
  return (Physics2D::LayerBit(c->layer) & layerMask) != 0 &&
         (Physics2D::queriesHitTriggers || !c->isTrigger) && c->GetObject()->Alive() &&
         c->IsActiveAndEnabled();
}

// A hit with its depth, computed once per query.
struct Hit {
  Collider2D* collider;
  float depth;
};

// Topmost first: the larger z, then the most recently enabled.
bool Above(const Hit& a, const Hit& b) {
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.collider->EnableOrder() > b.collider->EnableOrder();
}

// One pass that keeps the best hit so far; depth is worked out only for colliders that contain the
// point.
Collider2D* Topmost(Vec2 point, uint32_t layerMask) {
  Hit best{nullptr, 0};
  for (Collider2D* c : Registry()) {
    if (!Takes(c, layerMask) || !c->OverlapPoint(point)) continue;
    Hit hit{c, c->Depth()};
    if (!best.collider || Above(hit, best)) best = hit;
  }
  return best.collider;
}

}  // namespace

Collider2D* Physics2D::Raycast(Vec2 point, uint32_t layerMask) { return Topmost(point, layerMask); }

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  return Topmost(point, layerMask);
}

int Physics2D::Raycast(Vec2 point, std::vector<Collider2D*>& hits, uint32_t layerMask) {
  hits.clear();
  for (Collider2D* c : Registry())
    if (Takes(c, layerMask) && c->OverlapPoint(point)) hits.push_back(c);
  // Few hits: an insertion sort, stable and allocation-free.
  for (size_t i = 1; i < hits.size(); ++i) {
    Hit moving{hits[i], hits[i]->Depth()};
    size_t j = i;
    for (; j > 0 && Above(moving, Hit{hits[j - 1], hits[j - 1]->Depth()}); --j)
      hits[j] = hits[j - 1];
    hits[j] = moving.collider;
  }
  return static_cast<int>(hits.size());
}

int Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, Collider2D* results[],
                             int max) {
  if (!results || max <= 0) return 0;
  int count = 0;
  for (Collider2D* c : Registry()) {
    if (!Takes(c, layerMask) || !c->OverlapCircle(center, radius)) continue;
    Hit hit{c, c->Depth()};
    // Keep results[0 .. count) sorted topmost first; when full, a hit below the last is dropped.
    int at = count;
    while (at > 0 && Above(hit, Hit{results[at - 1], results[at - 1]->Depth()})) --at;
    // The list is full and this hit ranks below all of it.
    if (at >= max) continue;
    // Shifts lower hits down one place; when full, the last falls off. With max 3 and depths 9, 5,
    // 1, a hit at 7 gets at = 1 and leaves 9, 7, 5.
    for (int i = std::min(count, max - 1); i > at; --i) results[i] = results[i - 1];
    results[at] = c;
    count = std::min(count + 1, max);
  }
  return count;
}

int Physics2D::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < k_layerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& Physics2D::LayerToName(int layer) {
  static const std::string s_none;
  return layer >= 0 && layer < k_layerCount ? LayerNames()[layer] : s_none;
}

void Physics2D::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < k_layerCount) LayerNames()[layer] = std::move(name);
}

void Physics2D::Reset() { Context::Current().Get<PhysicsState>() = PhysicsState{}; }

uint32_t Physics2D::MaskOf(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives -1, which LayerBit turns into 0. With the engine's own names, "Default"
  // and "UI" give 1 | 32 = 33.
  for (std::string_view name : names) mask |= LayerBit(NameToLayer(name));
  return mask;
}

const std::vector<Collider2D*>& Physics2D::Colliders() { return Registry(); }

void Physics2D::Register(Collider2D* c) {
  if (c->_registered) return;
  c->_registered = true;
  // Enabling again takes a new number, so a collider switched off and on moves ahead of others at
  // the same depth.
  c->_enableOrder = ++EnableCounter();
  Registry().push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
  if (!c->_registered) return;
  c->_registered = false;
  auto& registry = Registry();
  // The flag guarantees that find succeeds, as erasing end() would be undefined. Erase also keeps
  // the rest in enable order, which swapping with the last element would not.
  registry.erase(std::find(registry.begin(), registry.end(), c));
}

}  // namespace engine
