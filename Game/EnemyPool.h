#pragma once
// The pool of Enemy instances of the battle scene: the generic pool fixed to Enemy. Its
// registry sets it up with 30 instances at creation; it grows by one whenever all are in use.
#include "Game/Enemy.h"
#include "Tools/Pool.h"

class EnemyPool : public Pool<Enemy> {
 public:
  Enemy* Retrieve() override { return Pool<Enemy>::Retrieve(); }

 protected:
  Enemy* Create() override { return Pool<Enemy>::Create(); }
};
