#include "Game/Enemy.h"

void Enemy::Setup(const EnemyData& data, engine::Vec3) { Data = data; }
void Enemy::CheckState() {}
void Enemy::DoAttack(float) {}
void Enemy::Die() { IsActive = false; }
bool Enemy::TakeDamage(float dmg, DamageType t) { return Targetable::TakeDamage(dmg, t); }
void Enemy::ClearTarget() { Targetable::ClearTarget(); }
void Enemy::Taunt() { _taunted = true; }
void Enemy::SetOnFire() { _isOnFire = true; }
