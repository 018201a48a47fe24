#pragma once
// The battle speed button in the top panel: a tap steps the speed 1x -> 2x -> 4x -> 1x. The choice
// is kept in the settings store ("BATTLE_SPEED": 1, 2 or 4; anything else reads 1) and applies
// while a wave is fought and the game is not paused: the application then steps that many fixed
// frames of 1/30 s for each shown frame (GameSetup installs StepsPerShownFrame as its hook), so
// the same inputs give the same battle at every speed, only sooner. The build phase, the shop and
// every screen between waves run at 1x. One per battle scene, published as s_Instance.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UIText;
}

class SpeedButton : public engine::Component {
 public:
  static inline SpeedButton* s_Instance = nullptr;
  static constexpr const char* k_key = "BATTLE_SPEED";

  engine::UIText* Label = nullptr;  // "1×", "2×" or "4×"

  // The stored speed: 1, 2 or 4.
  static int Stored();
  // The speed after `speed` in the button's cycle.
  static int Next(int speed) { return speed == 1 ? 2 : speed == 2 ? 4 : 1; }
  static std::string LabelFor(int speed) { return std::to_string(speed) + "\u00d7"; }
  // Frames to step for each shown frame right now: the speed during a fought wave, else 1.
  static int StepsPerShownFrame();

  int Speed() const { return _speed; }
  // The button's tap: the next speed, shown and stored.
  void Press();
  // Shows the current speed on the label.
  void Refresh();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  int _speed = 1;
};
