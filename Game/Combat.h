#pragma once
// Combat is the battle root: combat ships are placed under it, and once per frame while a wave is
// fought it drives every ship and then every crew or weapon unit, in registry order. It stops
// while the game is paused, outside the Combat state and before the first build phase (wave -1).
//
// MinSpawnPos and MaxSpawnPos are the corners of the box in which the fleet is laid out at launch
// (the left half of the screen; ships face right, enemies come from the right). The root scales
// itself to 0.8 at creation, so ships under it are drawn a little smaller than on the board.
#include "engine/core/Component.h"

namespace engine {
class Object;
}

class Combat : public engine::Component {
 public:
  static inline Combat* s_Instance = nullptr;
  static constexpr float k_rootScale = 0.8f;

  engine::Object* MinSpawnPos = nullptr;  // lower-left corner of the fleet's box
  engine::Object* MaxSpawnPos = nullptr;  // upper-right corner

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
