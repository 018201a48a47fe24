#pragma once
// The pool of Projectile instances of the battle scene: the generic pool fixed to Projectile. Its
// registry sets it up with 30 instances at creation; it grows by one whenever all are in use.
#include "Game/Projectile.h"
#include "Tools/Pool.h"

class ProjectilePool : public Pool<Projectile> {
 public:
  Projectile* Retrieve() override { return Pool<Projectile>::Retrieve(); }

 protected:
  Projectile* Create() override { return Pool<Projectile>::Create(); }
};
