/*
 * Keeps one list of enabled visuals per space; enabling adds a visual, while disabling or
 * destroying removes it. Each visual stores its own slot, so leaving needs no search.
 */
#include "engine/render/Visual.h"

#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
std::vector<Visual*>& WorldList() {
  static std::vector<Visual*> list;
  return list;
}
std::vector<Visual*>& ScreenList() {
  static std::vector<Visual*> list;
  return list;
}
}  // namespace

uint64_t Visual::TakeCreationIndex() {
  static uint64_t next = 1;
  return next++;
}

Visual::Visual(Space space)
    : _space(space), _sortingLayer(SortingLayer::DefaultIndex()), _creation(TakeCreationIndex()) {}

void Visual::SetSortingLayer(std::string_view name) { _sortingLayer = SortingLayer::IndexOf(name); }

const std::string& Visual::SortingLayerName() const { return SortingLayer::NameOf(_sortingLayer); }

// This is the live list, so enabling or disabling world visuals while iterating over it can
// invalidate iterators.
const std::vector<Visual*>& Visual::WorldVisuals() { return WorldList(); }
const std::vector<Visual*>& Visual::ScreenVisuals() { return ScreenList(); }

void Visual::Register() {
  if (_registered) return;
  auto& list = _space == Space::World ? WorldList() : ScreenList();
  _registryIndex = list.size();
  list.push_back(this);
  _registered = true;
}

void Visual::Unregister() {
  if (!_registered) return;
  auto& list = _space == Space::World ? WorldList() : ScreenList();
  // Swap with the last one: the renderer sorts every frame, so the order here is free.
  Visual* last = list.back();
  // Removing A from A, B, C leaves C, B with C's index now 0; if this visual is last, both
  // assignments change nothing.
  list[_registryIndex] = last;
  last->_registryIndex = _registryIndex;
  list.pop_back();
  _registered = false;
}

void Visual::OnEnable() { Register(); }
void Visual::OnDisable() { Unregister(); }
void Visual::OnDestroy() { Unregister(); }
// Without this, a visual destroyed while still registered would leave a dangling pointer in its
// list.
Visual::~Visual() { Unregister(); }

}  // namespace engine
