#pragma once
// The combat benches' stream of harmless shots: fired from the left at the enemies in turn and
// topped up to a count every frame, so a wave keeps a steady number in the air while its enemies
// stay standing.
#include <cstddef>

#include "Game/Enemy.h"
#include "Game/ProjectileData.h"
#include "Managers/EnemyManager.h"
#include "Managers/ProjectileManager.h"

struct ShotStream {
  ProjectileData shot;

  ShotStream() {
    shot.Speed = 6;
    shot.LifeTime = 5;
    shot.Damage = 0;  // strikes that keep the enemies standing
  }

  // Fires until `inFlight` shots are in the air (none when no enemy stands).
  void KeepInTheAir(size_t inFlight) {
    auto& enemies = EnemyManager::s_Instance->Enemies;
    auto& flying = ProjectileManager::s_Instance->Projectiles;
    for (size_t i = 0; flying.size() < inFlight && !enemies.empty(); ++i)
      ProjectileManager::s_Instance->Spawn(&shot, {-2, float(i % 7) - 3, 0},
                                           enemies[i % enemies.size()], 0);
  }
};
