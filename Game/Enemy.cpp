#include "Game/Enemy.h"

#include <algorithm>

#include "Managers/EnemyManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"

void Enemy::Setup(const EnemyData& data, engine::Vec3 spawnPos) {
  Data = data;
  IsActive = true;
  IsTargeteable = false;
  _state = EnemyState::Spawn;
  Attack = Data.TotalAttack();
  SpecialAttack = Data.TotalSpecialAttack();
  _maxHealth = Data.TotalHealth();
  Health = _maxHealth;
  AttackCooldown = Data.AttackCooldown;
  _isBoss = Data.IsBoss;
  _isOnFire = false;
  _taunted = false;
  _shipTargets.clear();
  engine::Object* self = GetObject();
  self->SetPosition(spawnPos);
  NotifyDeath();
  self->SetActive(true);
  self->localScale = {1, 1, 1};
  EnemyManager* manager = EnemyManager::s_Instance;
  _target = manager ? manager->FindTarget() : nullptr;
  // The first second is the enemy's arrival: it cannot be aimed at yet.
  engine::Tweens::DelayedCall(
      1.0f,
      [this] {
        if (_state != EnemyState::Spawn || !IsActive) return;
        IsTargeteable = true;
        _state = EnemyState::Move;
      },
      true)
      .SetLink(self);
}

void Enemy::CheckState() {
  if (_state == EnemyState::Spawn) return;
  _state = EnemyState::Attack;
}

void Enemy::DoAttack(float /*delta*/) {}

void Enemy::Die() {
  IsActive = false;
  IsTargeteable = false;
  NotifyDeath();
  _state = EnemyState::Die;
  engine::Object* self = GetObject();
  engine::Tweens::DelayedCall(
      0.15f,
      [this] {
        GetObject()->SetActive(false);
        if (EnemyManager* manager = EnemyManager::s_Instance) {
          auto& removal = manager->EnemiesToRemove;
          if (std::find(removal.begin(), removal.end(), this) == removal.end())
            removal.push_back(this);
        }
      },
      true)
      .SetLink(self);
}

bool Enemy::TakeDamage(float dmg, DamageType dmgType) {
  if (IsDead()) return true;
  if (dmgType != DamageType::None) {
    if (dmgType == Data.Vulnerable)
      dmg *= 1.3f;
    else if (dmgType == Data.Resistant)
      dmg *= 0.85f;
  }
  return Targetable::TakeDamage(dmg, dmgType);
}

void Enemy::ClearTarget() {
  Targetable::ClearTarget();
  if (_state != EnemyState::Die) _state = EnemyState::Move;
}

void Enemy::Taunt() { _taunted = true; }

void Enemy::SetOnFire() { _isOnFire = true; }
