/*
 * Keeps a process-wide registry of the enabled groups so that one can be found from its object by
 * binary search. Enabling appends a slot and marks the registry unsorted; the next lookup or
 * PrepareLookup sorts it once. Disabling, destroying and destruction all lead to Leave, which acts
 * only while the group is registered, so they may follow one another in any order.
 */
#include "engine/render/SortingGroup.h"

#include <algorithm>
#include <vector>

#include "engine/render/SortingLayer.h"
#include "engine/render/Visual.h"

namespace engine {

namespace {
struct Slot {
  const Object* object;
  SortingGroup* group;
};
std::vector<Slot>& Groups() {
  static std::vector<Slot> groups;
  return groups;
}
bool s_sorted = false;
}  // namespace

SortingGroup::SortingGroup()
    : _sortingLayer(SortingLayer::DefaultIndex()), _creation(Visual::TakeCreationIndex()) {}

void SortingGroup::SetSortingLayer(std::string_view name) {
  _sortingLayer = SortingLayer::IndexOf(name);
}

void SortingGroup::OnEnable() {
  if (_registered) return;
  Groups().push_back({GetObject(), this});
  _registered = true;
  s_sorted = false;
}

void SortingGroup::Leave() {
  if (!_registered) return;
  auto& g = Groups();
  // Erasing keeps the order of the remaining slots, so a sorted registry stays sorted and the flag
  // needs no reset.
  g.erase(std::remove_if(g.begin(), g.end(), [this](const Slot& s) { return s.group == this; }),
          g.end());
  _registered = false;
}

void SortingGroup::OnDisable() { Leave(); }
void SortingGroup::OnDestroy() { Leave(); }
SortingGroup::~SortingGroup() { Leave(); }

void SortingGroup::PrepareLookup() {
  if (s_sorted) return;
  auto& g = Groups();
  // By object, then by creation so the first group of an object wins.
  std::sort(g.begin(), g.end(), [](const Slot& a, const Slot& b) {
    if (a.object != b.object) return a.object < b.object;
    return a.group->_creation < b.group->_creation;
  });
  s_sorted = true;
}

SortingGroup* SortingGroup::On(const Object* object) {
  auto& g = Groups();
  if (g.empty()) return nullptr;
  if (!s_sorted) PrepareLookup();
  // Finds the first slot of the object, which after the sort is its earliest created group.
  auto it = std::lower_bound(g.begin(), g.end(), object,
                             [](const Slot& s, const Object* o) { return s.object < o; });
  if (it == g.end() || it->object != object) return nullptr;
  return it->group;
}

}  // namespace engine
