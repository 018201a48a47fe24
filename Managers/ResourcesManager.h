#pragma once
// The ResourcesManager service of the persistent set. It registers itself as s_Instance when none is
// registered and otherwise destroys its own object at once; s_Instance is cleared when its object
// is destroyed.
#include "engine/core/Component.h"

class ResourcesManager : public engine::Component {
 public:
  static inline ResourcesManager* s_Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};
