#pragma once
// A Targetable is one fighter of a wave: a combat ship, a crew or weapon unit standing on a ship,
// or an enemy. It holds the shared record of health and attack and the fixed set of operations
// the registries call every frame. Health, attack and damage are internal values: the player sees
// ten times them ("{0:0}"), so a Swordman's 1.5 attack reads 15.
//
// Fighters never update themselves: the Combat root (ships and units) and the EnemyManager
// (enemies) call DoUpdate once per frame while a wave is fought. A fighter that dies only marks
// itself; the registries take it out of their lists after all updates of the frame.
#include <vector>

#include "Game/GameTypes.h"
#include "engine/core/Component.h"

class Targetable : public engine::Component {
 public:
  // Takes part in the fight (updated, attacking, eligible as a target). False while it arrives
  // and after death or clean-up.
  bool IsActive = false;
  // Maintained by enemies only (false during their first second and after death).
  bool IsTargeteable = false;
  float Attack = 0;          // damage of one regular attack
  float Health = 0;          // current health; never below 0 after damage
  float AttackCooldown = 0;  // seconds; set by enemies from their catalogue row
  // A fresh number for every spawn of a fighter (0 before its first), shared by ships, units and
  // enemies and given by the fighter's pool when it hands the object out. A shot remembers it so
  // that it never strikes a later fighter reusing the same pooled object, and the automation
  // dump's "target" always names the fighter that was aimed at. The battle scene restarts the
  // count at 1, so two runs of the same stage name their fighters alike.
  int Id = 0;
  static inline int s_nextId = 1;
  static int TakeId() { return s_nextId++; }
  // Fighters that aim at this one. Made with the record and only ever emptied.
  std::vector<Targetable*> Attackers;

  bool IsDead() const { return Health <= 0; }

  // Per-frame bookkeeping before the attack step.
  virtual void CheckState() = 0;
  // Per-frame attack timing; delta is the frame's game time in seconds (1/30 usually).
  virtual void DoAttack(float delta) = 0;
  virtual void Die() = 0;
  // Health -= dmg (never below 0; a negative dmg heals without cap); dies at 0. Returns whether
  // the fighter is dead after the hit.
  virtual bool TakeDamage(float dmg, DamageType dmgType);
  virtual void ClearTarget();
  // When active and alive: CheckState, then DoAttack with the frame time.
  virtual void DoUpdate();

  // Forgets the target and makes every attacker that aims here forget it too.
  void NotifyDeath();

  // What this fighter aims at (null when none).
  Targetable* Target() const { return _target; }

  // Gives this object the next fighter id (its pool does so when it hands it out).
  void NewId() { Id = TakeId(); }
  // Numbers the fighters of a new battle scene from 1 again.
  static void ResetIds() { s_nextId = 1; }

  bool WantsUpdate() const override { return false; }

 protected:
  Targetable* _target = nullptr;
};
