/*
 * Shared fighter behaviour: damage that ends in Die, the frame update that only living, active
 * fighters get, and the undoing of target links around a death.
 */
#include "Game/Targetable.h"

#include <algorithm>

#include "engine/core/StateReset.h"
#include "engine/core/Time.h"

bool Targetable::TakeDamage(float dmg, DamageType /*dmgType*/) {
  Health = std::max(Health - dmg, 0.0f);
  if (Health <= 0) Die();
  return Health <= 0;
}

void Targetable::ClearTarget() { _target = nullptr; }

void Targetable::DoUpdate() {
  if (!IsActive || IsDead()) return;
  CheckState();
  DoAttack(engine::Time::deltaTime);
}

void Targetable::NotifyDeath() {
  _target = nullptr;
  // An attacker that has since picked another target keeps it.
  for (Targetable* attacker : Attackers)
    if (attacker && attacker->_target == this) attacker->ClearTarget();
  Attackers.clear();
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_idsReset{&Targetable::ResetIds};
