#pragma once
// An Enemy is one creature, skeleton or zombie of a wave, standing at its place of the spawn box
// to the right of the fleet (enemies never walk). This is its first form: it is placed, holds its
// own copy of its catalogue row with health scaled to the player's stage, takes damage and
// disappears when it dies (deactivated, then taken out of EnemyManager.Enemies after the frame).
// Its attacks, pictures and effects come with the enemy waves.
#include <vector>

#include "Game/EnemyData.h"
#include "Game/Targetable.h"
#include "engine/core/Math.h"

class CombatShip;

class Enemy : public Targetable {
 public:
  enum class EnemyState { Spawn = 0, Move = 1, Attack = 2, Die = 3 };

  EnemyData Data;  // own copy of the catalogue row
  float SpecialAttack = 0;
  static constexpr float k_fireTick = 0.8f;  // seconds between burn ticks

  // Called by EnemyManager::Spawn, after the enemy has joined Enemies.
  void Setup(const EnemyData& data, engine::Vec3 spawnPos);

  void CheckState() override;
  void DoAttack(float delta) override;
  void Die() override;
  bool TakeDamage(float dmg, DamageType dmgType) override;
  void ClearTarget() override;

  // Shows the taunt marker (the defense ship's ability).
  void Taunt();
  void SetOnFire();

  EnemyState State() const { return _state; }
  bool IsTaunted() const { return _taunted; }
  float MaxHealth() const { return _maxHealth; }

 private:
  EnemyState _state = EnemyState::Spawn;
  bool _isOnFire = false;
  bool _isBoss = false;
  bool _taunted = false;
  float _maxHealth = 0;
  std::vector<CombatShip*> _shipTargets;
};
