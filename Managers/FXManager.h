#pragma once
// The FXManager service of the persistent set. It registers itself as s_Instance when none is
// registered and otherwise destroys its own object at once; s_Instance is cleared when its object
// is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FXManager : public engine::Component {
 public:
  static inline FXManager* s_Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // A ripple where the player touched (world position, z 0).
  void MouseFeedbackFX(engine::Vec3 position);
};
