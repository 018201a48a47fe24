#pragma once
// The pool of Troop instances of the battle scene: the generic pool fixed to Troop. Its
// registry sets it up with 30 instances at creation; it grows by one whenever all are in use.
#include "Game/Troop.h"
#include "Tools/Pool.h"

class TroopPool : public Pool<Troop> {
 public:
  Troop* Retrieve() override { return Pool<Troop>::Retrieve(); }

 protected:
  Troop* Create() override { return Pool<Troop>::Create(); }
};
