#include "Managers/ProjectileManager.h"

#include <algorithm>

#include "Game/CombatPools.h"
#include "Util/PauseStatus.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

void ProjectileManager::Awake() {
  s_Instance = this;
  Projectiles.clear();
  ProjectilesToRemove.clear();
  // Room for a wave's shots, and for all of them ending in one frame, so neither list grows.
  Projectiles.reserve(k_removalReserve);
  ProjectilesToRemove.reserve(k_removalReserve);
  if (Pool && !Pool->IsActive) Pool->Setup(ProjectilePool::k_InitialPoolCount);
}

void ProjectileManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

Projectile* ProjectileManager::Spawn(const ProjectileData* info, engine::Vec3 spawnPos,
                                     Targetable* target, int level, Targetable* shooter) {
  if (!Pool) return nullptr;
  Projectile* projectile = Pool->Retrieve();
  if (!projectile) return nullptr;
  projectile->Setup(info, spawnPos, target, level, 0, nullptr);
  projectile->SetShooter(shooter);
  // A shot without a record or a target never starts; listing it would let the pool hand the
  // same inactive projectile out again while it is still in the list.
  if (projectile->IsActive) Projectiles.push_back(projectile);
  return projectile;
}

void ProjectileManager::Update() {
  if (PauseStatus::IsPaused()) return;
  const float delta = engine::Time::deltaTime;
  // Index loop: a strike may spawn a further projectile (a chain) during the walk.
  for (size_t i = 0; i < Projectiles.size(); ++i) {
    Projectile* p = Projectiles[i];
    if (p->IsActive || !p->HasData())
      p->DoUpdate(delta);
    else
      p->Die();
  }
}

void ProjectileManager::LateUpdate() {
  if (ProjectilesToRemove.empty()) return;
  for (Projectile* p : ProjectilesToRemove) {
    auto it = std::find(Projectiles.begin(), Projectiles.end(), p);
    if (it != Projectiles.end()) Projectiles.erase(it);
  }
  ProjectilesToRemove.clear();
}

void ProjectileManager::Clean() {
  for (Projectile* p : Projectiles) {
    p->IsActive = false;
    p->GetObject()->SetActive(false);
  }
  Projectiles.clear();
  ProjectilesToRemove.clear();
}
