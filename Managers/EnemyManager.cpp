#include "Managers/EnemyManager.h"

void EnemyManager::GenerateWave() {}
void EnemyManager::SpawnFromBoss(const EnemyData&, engine::Vec2) {}
Targetable* EnemyManager::FindTarget() const { return nullptr; }
void EnemyManager::Awake() { s_Instance = this; }
void EnemyManager::Update() {}
void EnemyManager::LateUpdate() {}
void EnemyManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
Enemy* EnemyManager::Spawn(const EnemyData&, engine::Vec3) { return nullptr; }
engine::Vec3 EnemyManager::BoxPoint(engine::Vec2) const { return {}; }
