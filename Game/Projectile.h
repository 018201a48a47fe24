#pragma once
// A Projectile is one shot of a unit or an enemy: it flies from a muzzle point to one chosen
// target, following it while it moves, along a straight line or an arc, and strikes when it
// arrives. Every attack but the creature boss's tentacles flies as one of these.
//
// Flight: progress p = distance flown / current length of the line start -> target, clamped to
// [0, 1]; the position is the straight line at p, raised by 4 p (1 - p) ParabolaHeight for an
// arced shot (peak at mid-flight). The shadow runs along the straight line 0.15 below it. A
// spinning shot turns its picture 720 degrees a second; any other faces its direction of travel
// (pictures are drawn pointing up, so the holder turns to the direction's angle - 90 degrees).
//
// Strikes: on arrival it strikes once per update while it has strikes left. Penetration n gives
// n + 1 strikes on its target (a harpoon strikes twice at level 0); a saw blade with Hits h goes
// on to the nearest enemy it has not struck yet, up to h + 1 different enemies; a net holds a
// ship for 3 s instead of damaging it. ExplosionArea only sizes the explosion effect: there is no
// area damage. A shot lives at most its record's LifeTime (5 s) after its last set-up.
//
// Its target is remembered with the target's Id: a pooled fighter that dies and is handed out
// again before the shot lands is a new fighter, and the shot neither follows nor strikes it (it
// lands where its own target was last seen and strikes without effect, as on a dead target).
//
// The record is shared with the shooter, never copied. Object tree (ProjectileTemplate in
// scenes/game/BattleScene): the root carries this component and the Trail; "SkinParent" holds
// the picture "Skin"; "Shadow" is a sibling of the holder.
#include <vector>

#include "Game/ProjectileData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

class Enemy;
class Targetable;

class Projectile : public engine::Component {
 public:
  Projectile();  // room for the enemies a bouncing shot remembers, made with the pool
  static constexpr float k_shadowOffsetY = -0.15f;  // world units below the straight line
  static constexpr float k_spinSpeed = 720;         // degrees per second for spinning shots
  static constexpr float k_netTime = 3;             // seconds a net holds its ship

  engine::SpriteRenderer* Skin = nullptr;
  engine::SpriteRenderer* Shadow = nullptr;
  engine::Object* SkinParent = nullptr;
  engine::TrailRenderer* Trail = nullptr;
  bool IsActive = false;  // flying, or striking at its target

  // Does nothing without a record or a target (the projectile stays inactive). `doneTargets`
  // (may be null) are the enemies this bouncing shot has already struck; they are copied.
  void Setup(const ProjectileData* info, engine::Vec3 spawnPos, Targetable* target, int level,
             int hits, const std::vector<Enemy*>* doneTargets);
  void DoUpdate(float delta);
  void DoEffect();
  void Die();

  bool HasData() const { return _data != nullptr; }
  const ProjectileData* Data() const { return _data; }
  // The fighter it flies at while that fighter is still the one it was aimed at; else null.
  Targetable* LiveTarget() const;
  // The target's Id as it was when the shot was aimed.
  int TargetId() const { return _targetId; }
  int Level() const { return _level; }
  // The unit that fired it, while that unit is still the one that did (null for enemies' shots).
  void SetShooter(Targetable* shooter);
  Targetable* Shooter() const;
  int Hits() const { return _hits; }
  const std::vector<Enemy*>& DoneTargets() const { return _doneTargets; }
  bool WantsUpdate() const override { return false; }

 private:
  // The sound and burst of the record's damage type at the target's position.
  void Feedback();
  void Bounce(Enemy* struck);
  void Chain(Enemy* struck);

  const ProjectileData* _data = nullptr;
  int _level = 0;  // the shooter's level: a piece's merge level, 0 for enemies
  Targetable* _shooter = nullptr;
  int _shooterId = 0;
  float _lifetime = 0;  // seconds since the last set-up
  Targetable* _target = nullptr;
  int _targetId = 0;
  engine::Vec3 _targetPosition;  // last known position of the target
  engine::Vec3 _startPos;
  engine::Vec3 _shadowStartPos;
  float _travelledDistance = 0;
  float _totalDistance = 0;
  int _penetration = 0;  // strikes left beyond the first
  int _hits = 0;         // strikes made so far
  std::vector<Enemy*> _doneTargets;
};
