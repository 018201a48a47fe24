#pragma once
// The decorations of the menu's path page. RefreshProps chooses which of them show from a
// generator seeded with the stage, so a stage always shows the same sea: clouds always; every
// other decoration draws one number r in [0, 1) in list order, a rock shows when r < 0.6, a
// shark when r < 0.3 (and starts its swim again).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class MenuProp;

class MenuPropManager : public engine::Component {
 public:
  static constexpr uint32_t k_seedFactor = 991;
  static constexpr float k_rockChance = 0.6f;
  static constexpr float k_sharkChance = 0.3f;

  std::vector<MenuProp*> _props;  // from the scene, in list order

  void RefreshProps();
  // The generator's seed for a stage: Stage x 991, wrapping (any stored stage is fine).
  static uint32_t SeedFor(int stage);

  bool WantsUpdate() const override { return false; }
};
