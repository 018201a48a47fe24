#pragma once
// The TutorialManager service of the persistent set. It registers itself as s_Instance when none is
// registered and otherwise stays unregistered; s_Instance is cleared when its object is destroyed.
#include "engine/core/Component.h"

class TutorialManager : public engine::Component {
 public:
  static inline TutorialManager* s_Instance = nullptr;

  void Awake() override {
    if (!s_Instance) s_Instance = this;
  }
  void OnDestroy() override {
    if (s_Instance == this) s_Instance = nullptr;
  }
  bool WantsUpdate() const override { return false; }
};
