#include "Managers/ProjectileManager.h"

Projectile* ProjectileManager::Spawn(const ProjectileData*, engine::Vec3, Targetable*, int) {
  return nullptr;
}
void ProjectileManager::Clean() { Projectiles.clear(); }
void ProjectileManager::Awake() { s_Instance = this; }
void ProjectileManager::Update() {}
void ProjectileManager::LateUpdate() {}
void ProjectileManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
