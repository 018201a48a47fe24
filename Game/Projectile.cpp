#include "Game/Projectile.h"

#include <algorithm>

#include "Game/Targetable.h"
#include "Managers/ProjectileManager.h"
#include "engine/core/Object.h"

void Projectile::Setup(const ProjectileData* info, engine::Vec3 spawnPos, Targetable* target,
                       int level, int hits, std::vector<Enemy*>* doneTargets) {
  if (!info || !target) return;
  IsActive = true;
  _data = info;
  _level = level;
  _lifetime = 0;
  _target = target;
  GetObject()->SetPosition(spawnPos);
  _startPos = spawnPos;
  _penetration = info->Penetration;
  _hits = hits;
  _doneTargets.clear();
  if (doneTargets) _doneTargets = *doneTargets;
  _targetPosition = target->GetObject()->Position();
  GetObject()->SetActive(true);
}

void Projectile::DoUpdate(float delta) {
  if (!IsActive || !_data) return;
  _lifetime += delta;
  if (_lifetime >= _data->LifeTime) {
    Die();
    return;
  }
  if (_target) _targetPosition = _target->GetObject()->Position();
  const float total = std::max(engine::Vec3::Distance(_startPos, _targetPosition), 0.000001f);
  const float travelled = _data->Speed * _lifetime;
  const float p = engine::Clamp01(travelled / total);
  engine::Vec3 position = engine::Vec3::Lerp(_startPos, _targetPosition, p);
  if (_data->ParabolaHeight > 0) position.y += 4 * p * (1 - p) * _data->ParabolaHeight;
  GetObject()->SetPosition(position);
  if (p >= 1) DoEffect();
}

void Projectile::DoEffect() {
  _penetration -= 1;
  _hits += 1;
  if (_target) _target->TakeDamage(_data->Damage, _data->DamageType);
  if (_penetration < 0 && _hits > _data->Hits) Die();
}

void Projectile::Die() {
  IsActive = false;
  GetObject()->SetActive(false);
  _data = nullptr;
  if (ProjectileManager* manager = ProjectileManager::s_Instance) {
    auto& removal = manager->ProjectilesToRemove;
    if (std::find(removal.begin(), removal.end(), this) == removal.end()) removal.push_back(this);
  }
}
