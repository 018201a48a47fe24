#pragma once
// A decoration of the menu's path page: a shark, a rock or clouds. Only the shark moves: it
// swims right along the top line (y 100) at 180 canvas units a second, turns round at x 800,
// comes back left along the bottom line (y -80) mirrored, and turns again at x -800. Positions
// are anchored positions in canvas units.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

enum class PropType { shark = 0, rock = 1, clouds = 2 };

class MenuProp : public engine::Component {
 public:
  static constexpr float k_speed = 180;  // canvas units per second
  static constexpr float k_leftLimit = -800;
  static constexpr float k_rightLimit = 800;
  static constexpr float k_topY = 100;
  static constexpr float k_bottomY = -80;

  PropType Type = PropType::rock;
  engine::RectTransform* Rect = nullptr;  // from the scene
  int _dir = 1;                           // +1 swimming right, -1 swimming left

  // The shark starts at the left end of the top line, facing right.
  void InitShark();
  void Update() override;
};
