#pragma once
// The four pools of the battle scene, one per kind of pooled combat object, each the generic
// Pool (Tools/Pool.h) fixed to its type. Every registry sets its pool up with 30 instances at
// creation; a pool grows by one whenever all of its instances are in use.
//
// The fighters' pools stamp every instance they hand out with a fresh Targetable::Id, so a
// reused object is a new fighter to anything that kept its old id (a projectile in flight, the
// automation dump).
#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/Projectile.h"
#include "Game/Troop.h"
#include "Tools/Pool.h"

template <class T>
class FighterPool : public Pool<T> {
 public:
  T* Retrieve() override {
    T* t = Pool<T>::Retrieve();
    if (t) t->NewId();
    return t;
  }
};

class EnemyPool final : public FighterPool<Enemy> {};
class ShipPool final : public FighterPool<CombatShip> {};
class TroopPool final : public FighterPool<Troop> {};
class ProjectilePool final : public Pool<Projectile> {};
