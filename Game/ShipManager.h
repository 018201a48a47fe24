#pragma once
// The ship registry of the battle scene: it hands out combat ships from its pool and keeps the
// ships of the current wave in Ships, in spawn order, dead or alive, until the next build phase
// cleans them. The pool lives on a child object; it is set up with 30 ships at creation.
#include <functional>
#include <vector>

#include "Game/CombatShip.h"
#include "engine/core/Component.h"

class Piece;
class ShipPool;

class ShipManager : public engine::Component {
 public:
  static inline ShipManager* s_Instance = nullptr;

  ShipPool* Pool = nullptr;
  std::vector<CombatShip*> Ships;
  std::vector<CombatShip*> ShipsToRemove;  // nothing adds to it; emptied after every frame

  // A ship from the pool, set up for the piece (its arrival starts), appended to Ships. Null when
  // the pool cannot give one.
  CombatShip* Spawn(Piece* piece, CombatShip::StartCallback onStart,
                    std::function<void()> onComplete);
  // Every ship of Ships: deactivated, cleaned, back under the pool; then Ships is emptied.
  void Clean();

  // Ships of Ships that are alive (Health > 0).
  int AliveCount() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
};
