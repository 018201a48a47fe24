#pragma once
// The boss's health bar at the top of the battle screen: a slider (1 = full health), the health
// in the player's numbers ("{0:0}" of ten times the internal value) and one head picture per
// enemy world (creatures, skeletons, zombies). Hidden at the start of the battle; the boss shows
// it, picks its head and keeps it up to date.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Slider;
class UIImage;
class UIText;
}  // namespace engine

class BossBar : public engine::Component {
 public:
  engine::Slider* HealthSlider = nullptr;
  engine::UIText* HealthLabel = nullptr;
  std::vector<engine::UIImage*> BossHead;  // index Player::WorldType()

  // Shows the bar with the head of `worldType` (0..2), the slider full and the label.
  void Show(int worldType, float health);
  // Slider and label for the given health out of maxHealth (internal values).
  void SetHealth(float health, float maxHealth);
  void Hide();

  bool WantsUpdate() const override { return false; }
};
