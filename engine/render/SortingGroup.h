#pragma once
// A SortingGroup makes its object's subtree sort as one unit: against everything outside it,
// the whole subtree sits at the group's sorting layer and order in layer (and the group's
// creation order for ties); inside it, its members sort among themselves by their own layer,
// order and creation. Groups nest (up to four deep are told apart; deeper ones count as part of
// their fourth ancestor group). A renderer on the group's own object is a member.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Object;

class SortingGroup : public Component {
 public:
  SortingGroup();

  void SetSortingLayer(std::string_view name);
  void SetSortingLayerIndex(int index) { _sortingLayer = index; }
  int SortingLayerIndex() const { return _sortingLayer; }
  int sortingOrder = 0;

  uint64_t CreationIndex() const { return _creation; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~SortingGroup() override;
  bool WantsUpdate() const override { return false; }

  // The enabled group on `object` itself, or null. Valid after PrepareLookup in the same frame.
  static SortingGroup* On(const Object* object);
  // Sorts the registry for On (the renderer calls it once per frame).
  static void PrepareLookup();

 private:
  void Leave();
  int _sortingLayer;
  uint64_t _creation;
  bool _registered = false;
};

}  // namespace engine
