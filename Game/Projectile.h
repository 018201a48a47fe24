#pragma once
// A Projectile is one shot of a unit or an enemy, flying from a muzzle point to one chosen
// target. This is its first form: it is set up with its record, counts its lifetime (seconds),
// dies when that runs out and marks itself for removal from ProjectileManager.Projectiles. The
// flight and the strike come with the units' and enemies' attacks.
//
// The record is shared with the shooter, never copied.
#include <vector>

#include "Game/ProjectileData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

class Enemy;
class Targetable;

class Projectile : public engine::Component {
 public:
  static constexpr float k_shadowOffsetY = -0.15f;

  engine::SpriteRenderer* Skin = nullptr;
  engine::SpriteRenderer* Shadow = nullptr;
  engine::Object* SkinParent = nullptr;
  bool IsActive = false;  // flying

  // Does nothing without a record or a target (the projectile stays inactive).
  void Setup(const ProjectileData* info, engine::Vec3 spawnPos, Targetable* target, int level,
             int hits, std::vector<Enemy*>* doneTargets);
  void DoUpdate(float delta);
  void DoEffect();
  void Die();

  bool HasData() const { return _data != nullptr; }
  Targetable* Target() const { return _target; }
  int Level() const { return _level; }
  bool WantsUpdate() const override { return false; }

 private:
  const ProjectileData* _data = nullptr;
  int _level = 0;
  float _lifetime = 0;  // seconds since the last set-up
  Targetable* _target = nullptr;
  engine::Vec3 _targetPosition;
  engine::Vec3 _startPos;
  int _penetration = 0;
  int _hits = 0;
  std::vector<Enemy*> _doneTargets;
};
