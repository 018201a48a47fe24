#pragma once
// Marks its object's root to survive scene loads (the persistent service set carries it).
#include "engine/core/Object.h"

class DontDestroyOnLoad : public engine::Component {
 public:
  void Awake() override { GetObject()->MarkDontDestroyOnLoad(); }
  bool WantsUpdate() const override { return false; }
};
