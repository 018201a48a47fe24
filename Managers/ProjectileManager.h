#pragma once
// The registry of flying projectiles of the battle scene. Every frame that the game is not
// paused it moves every projectile; after all updates it drops the ones that died. The pool lives
// on a child object and is set up with 30 projectiles at creation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Projectile;
class ProjectileData;
class ProjectilePool;
class Targetable;

class ProjectileManager : public engine::Component {
 public:
  static inline ProjectileManager* s_Instance = nullptr;
  static constexpr size_t k_removalReserve = 512;  // shots that may end in one frame

  ProjectilePool* Pool = nullptr;
  std::vector<Projectile*> Projectiles;
  std::vector<Projectile*> ProjectilesToRemove;

  // A projectile from the pool, set up toward the target, appended to Projectiles. Without a
  // record or a target it stays inactive and is not listed.
  // `shooter`: the unit that fired it (the wave's damage report counts its strikes), or null.
  Projectile* Spawn(const ProjectileData* info, engine::Vec3 spawnPos, Targetable* target,
                    int level, Targetable* shooter = nullptr);
  // Every projectile stops and hides; both lists are emptied. Called whenever a wave ends.
  void Clean();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
};
