#include "UI/MenuPropManager.h"

#include <random>

#include "Managers/Player.h"
#include "UI/MenuProp.h"
#include "engine/core/Object.h"

uint32_t MenuPropManager::SeedFor(int stage) {
  // Unsigned arithmetic wraps instead of overflowing for a huge stored stage.
  return static_cast<uint32_t>(stage) * k_seedFactor;
}

void MenuPropManager::RefreshProps() {
  if (_props.empty()) return;
  std::mt19937 rng(SeedFor(Player::Stage()));
  for (MenuProp* prop : _props) {
    if (!prop) continue;
    if (prop->Type == PropType::clouds) {
      prop->GetObject()->SetActive(true);
      continue;
    }
    // r in [0, 1) from the generator's 32 bits, the same on every platform.
    const float r = static_cast<float>(rng() >> 8) / 16777216.0f;
    bool shown = false;
    if (prop->Type == PropType::rock) shown = r < k_rockChance;
    if (prop->Type == PropType::shark) shown = r < k_sharkChance;
    prop->GetObject()->SetActive(shown);
    if (shown && prop->Type == PropType::shark) prop->InitShark();
  }
}
