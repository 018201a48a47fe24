#pragma once
// The pool of CombatShip instances of the battle scene: the generic pool fixed to CombatShip. Its
// registry sets it up with 30 instances at creation; it grows by one whenever all are in use.
#include "Game/CombatShip.h"
#include "Tools/Pool.h"

class ShipPool : public Pool<CombatShip> {
 public:
  CombatShip* Retrieve() override { return Pool<CombatShip>::Retrieve(); }

 protected:
  CombatShip* Create() override { return Pool<CombatShip>::Create(); }
};
