/*
 * Flies a shot from its start to a target and applies its damage or effect on arrival. Setup fills
 * in the flight state, DoUpdate advances it, and DoEffect strikes, after which Bounce may call
 * Setup again on the same object or Chain may spawn another shot. Fighters are remembered as a
 * pointer plus Id because their objects are reused, so LiveTarget and Shooter return null once the
 * Id differs. Die clears _data, and DoUpdate then does nothing until the next Setup.
 */
#include "Game/Projectile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/Targetable.h"
#include "Game/Troop.h"
#include "Game/WaveReport.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/FXManager.h"
#include "Managers/ProjectileManager.h"
#include "Managers/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

// A shot fired from its target's own position would otherwise divide zero by zero in DoUpdate.
constexpr float k_minDistance = 0.000001f;   // world units; keeps the progress finite
constexpr float k_minSqrMove = 0.00000001f;  // squared world units; below it no turn
// Written into _hits to push it past the Hits limit when no further enemy is found, which lets
// DoEffect end the shot.
constexpr int k_noMoreBounces = 99;
constexpr size_t k_doneTargetsReserve = 16;  // enemies a bouncing shot remembers without growing

// Degrees about z that turn a picture drawn pointing up toward `direction`.
float FacingAngle(engine::Vec3 direction) {
  // Degrees per radian. A direction of (0, 1) gives 90 - 90 = 0, and (1, 0) gives -90, a quarter
  // turn clockwise from up.
  constexpr float k_degrees = 57.29578f;
  return std::atan2(direction.y, direction.x) * k_degrees - 90;
}

}  // namespace

Projectile::Projectile() { _doneTargets.reserve(k_doneTargetsReserve); }

void Projectile::SetShooter(Targetable* shooter) {
  _shooter = shooter;
  _shooterId = shooter ? shooter->Id : 0;
}

Targetable* Projectile::Shooter() const {
  return _shooter && _shooter->Id == _shooterId ? _shooter : nullptr;
}

void Projectile::Setup(const ProjectileData* info, engine::Vec3 spawnPos, Targetable* target,
                       int level, int hits, const std::vector<Enemy*>* doneTargets) {
  // Without data or a target the shot keeps its previous state and is not activated.
  if (!info || !target) return;
  engine::Object* self = GetObject();
  IsActive = true;
  _data = info;
  _level = level;
  _lifetime = 0;
  _target = target;
  _targetId = target->Id;
  self->SetPosition(spawnPos);
  _startPos = spawnPos;
  _shadowStartPos = spawnPos;
  if (Shadow) Shadow->GetObject()->SetPosition(spawnPos + engine::Vec3{0, k_shadowOffsetY, 0});
  // Penetration starts afresh on every Setup, while hits comes from the caller, so a bouncing shot
  // keeps its strike count.
  _penetration = info->Penetration;
  _hits = hits;
  // A bounce hands its own list on: keep it as it is. Anything else is copied, or starts empty.
  if (_doneTargets.capacity() < k_doneTargetsReserve) _doneTargets.reserve(k_doneTargetsReserve);
  if (doneTargets != &_doneTargets) {
    if (doneTargets)
      _doneTargets.assign(doneTargets->begin(), doneTargets->end());
    else
      _doneTargets.clear();
  }
  _targetPosition = target->GetObject()->Position();

  if (Trail) {
    // Cleared after the move to spawnPos, so the trail does not keep points from the previous
    // flight.
    Trail->Clear();
    Trail->startWidth = info->TrailStartWidth;
    Trail->time = info->TrailTime;
    Trail->startColor = info->TrailStartColor;
    Trail->endColor =
        engine::Color(info->TrailStartColor.r, info->TrailStartColor.g, info->TrailStartColor.b, 0);
  }

  _travelledDistance = 0;
  _totalDistance = std::max(engine::Vec3::Distance(_startPos, _targetPosition), k_minDistance);

  if (SkinParent) SkinParent->localRotation = 0;
  if (Skin) {
    // Named in a buffer on the stack: a shot is set up many times a second in a battle.
    char name[64];
    // format_to_n writes at most 64 characters and no terminator, but reports the full untruncated
    // length, hence the min below. Level 2 ends the name in "_02".
    const auto made = fmt::format_to_n(name, sizeof name, "{}_{:02}", ToString(info->Type), level);
    Skin->sprite =
        Atlas::GetSprite("Projectiles", std::string_view(name, std::min(made.size, sizeof name)));
    engine::Object* picture = Skin->GetObject();
    picture->localScale = {info->Scale, info->Scale, info->Scale};
    picture->localRotation = 0;
    if (Shadow) {
      Shadow->sprite = Skin->sprite;
      const float s = 0.8f * info->Scale;
      Shadow->GetObject()->localScale = {s, s, s};
      Shadow->GetObject()->localRotation = 0;
    }
  }
  const engine::Vec3 direction = _targetPosition - _startPos;
  if (SkinParent && direction.SqrLength() > k_minSqrMove)
    SkinParent->localRotation = FacingAngle(direction);
  // Switched on last, once position, sprite and rotation are those of the new flight.
  self->SetActive(true);
}

Targetable* Projectile::LiveTarget() const {
  if (!_target || _target->Id != _targetId) return nullptr;
  return _target;
}

void Projectile::DoUpdate(float delta) {
  if (!IsActive || !_data) return;
  _lifetime += delta;
  // A shot that runs out of time ends without striking.
  if (_lifetime >= _data->LifeTime) {
    Die();
    return;
  }
  // Homes in on a moving target; a target handed out again to another fighter is not followed.
  if (Targetable* target = LiveTarget()) _targetPosition = target->GetObject()->Position();

  // The path is measured again each update because its end may move. Progress can fall: 3 units
  // travelled is half of 6 but a quarter of 12. If the target is gone, the shot flies on to its
  // last known position.
  _totalDistance = std::max(engine::Vec3::Distance(_startPos, _targetPosition), k_minDistance);
  _travelledDistance += _data->Speed * delta;
  const float p = engine::Clamp01(_travelledDistance / _totalDistance);

  if (Shadow)
    Shadow->GetObject()->SetPosition(engine::Vec3::Lerp(_shadowStartPos, _targetPosition, p) +
                                     engine::Vec3{0, k_shadowOffsetY, 0});

  engine::Object* self = GetObject();
  const engine::Vec3 before = self->Position();
  engine::Vec3 position = engine::Vec3::Lerp(_startPos, _targetPosition, p);
  // The arc is 0 at both ends and peaks at ParabolaHeight halfway; at p = 0.25 it adds 0.75 of it.
  // The shadow keeps to the straight line.
  if (_data->ParabolaHeight > 0) position.y += 4 * p * (1 - p) * _data->ParabolaHeight;
  self->SetPosition(position);

  if (_data->HasRotation) {
    const float turn = delta * k_spinSpeed;
    if (Skin) Skin->GetObject()->localRotation += turn;
    if (Shadow) Shadow->GetObject()->localRotation += turn;
  } else {
    // Uses the real step, arc included, so a lobbed shot tilts up and then down. Tiny steps keep
    // the old angle, as their direction means little.
    const engine::Vec3 move = position - before;
    if (move.SqrLength() > k_minSqrMove) {
      if (SkinParent) SkinParent->localRotation = FacingAngle(move);
      if (Skin) Skin->GetObject()->localRotation = 0;
      if (Shadow) Shadow->GetObject()->localRotation = FacingAngle(move);
    }
  }

  // Must stay last, because DoEffect can clear _data through Die or start a new flight through
  // Bounce.
  if (p >= 1) DoEffect();
}

// Reads _data and _targetPosition, so it has to run before Die or a bounce replaces them.
void Projectile::Feedback() {
  SoundManager* sound = SoundManager::s_Instance;
  FXManager* fx = FXManager::s_Instance;
  const float pitch = engine::Random::Range(0.8f, 1.0f);
  switch (_data->DamageType) {
    case DamageType::Explosive:
      if (fx) fx->ExplosionFX(_targetPosition, _data->ExplosionArea);
      if (sound) sound->Play(clips::Explosion, engine::Random::Range(0.7f, 0.8f), pitch);
      break;
    case DamageType::Pierce:
      if (fx) fx->PierceFX(_targetPosition);
      if (sound) sound->Play(clips::EnemyHit, engine::Random::Range(0.5f, 0.6f), pitch);
      break;
    case DamageType::Slash:
      if (fx) fx->SlashFX(_targetPosition);
      if (sound) sound->Play(clips::KnifeLaunch, engine::Random::Range(0.05f, 0.15f), pitch);
      break;
    case DamageType::None:
      break;
  }
}

void Projectile::DoEffect() {
  // The shot ends only when _penetration is below 0 and _hits exceeds Hits. With Penetration 1 and
  // Hits 0 the first strike leaves 0 and 1, so it stays at its target and strikes again on the
  // next update.
  _penetration -= 1;
  _hits += 1;
  const ProjectileData* data = _data;
  Targetable* target = LiveTarget();
  if (Enemy* enemy = dynamic_cast<Enemy*>(target)) {
    // The report gets the measured drop in Health rather than the nominal Damage. A target already
    // at 0 gives no feedback.
    const float before = enemy->Health;
    if (before > 0) Feedback();
    enemy->TakeDamage(data->Damage, data->DamageType);
    WaveReport::Dealt(Shooter(), before - enemy->Health);
    if (data->Type == ProjectileType::sawblade)
      Bounce(enemy);
    else if (data->Type == ProjectileType::tesla)
      Chain(enemy);
  } else if (CombatShip* ship = dynamic_cast<CombatShip*>(target)) {
    if (ship->Health > 0) Feedback();
    // A net disables the ship for k_netTime instead of damaging it.
    if (data->Type == ProjectileType::net)
      ship->SetOnNet(k_netTime);
    else
      ship->TakeDamage(data->Damage, data->DamageType);
  } else if (target) {
    if (target->Health > 0) Feedback();
    target->TakeDamage(data->Damage, data->DamageType);
  } else if (data->Type == ProjectileType::sawblade) {
    // The enemy it flew at is gone (its object serves another fighter now): the blade goes on
    // to the next enemy it has not struck, as from a dead one.
    Bounce(nullptr);
  }
  // A bounce has set the shot up afresh toward its next enemy, with its strike restored.
  if (_data && _penetration < 0 && _hits > _data->Hits) Die();
}

void Projectile::Bounce(Enemy* struck) {
  // With Hits 2 the blade bounces after its first and second strikes, and the third is its last.
  if (_hits > _data->Hits) return;
  if (struck) _doneTargets.push_back(struck);
  Enemy* next = Troop::GetClosestEnemy(GetObject()->Position(), &_doneTargets);
  if (!next || next == struck) {
    _hits = k_noMoreBounces;
    return;
  }
  // Passing its own list keeps the struck enemies excluded. Setup also restarts the lifetime, so
  // each leg gets the full time.
  Setup(_data, GetObject()->Position(), next, _level, _hits, &_doneTargets);
}

void Projectile::Chain(Enemy* struck) {
  if (FXManager* fx = FXManager::s_Instance)
    fx->LightningFX(_targetPosition, float(_level + 1) / 3);
  EnemyManager* enemies = EnemyManager::s_Instance;
  ProjectileManager* projectiles = ProjectileManager::s_Instance;
  // Each link spawns at one level less and level 0 spawns none, so a level 2 shot makes up to
  // three strikes.
  if (!enemies || !projectiles || _level <= 0) return;
  // Takes the first other active enemy in list order, not the nearest, and leaves after one spawn.
  for (Enemy* e : enemies->Enemies)
    if (e->IsActive && e != struck) {
      projectiles->Spawn(_data, _targetPosition, e, _level - 1, Shooter());
      return;
    }
}

void Projectile::Die() {
  IsActive = false;
  GetObject()->SetActive(false);
  _data = nullptr;
  if (ProjectileManager* manager = ProjectileManager::s_Instance) {
    // The object is only queued for the manager here, and the search keeps it from being queued
    // twice.
    auto& removal = manager->ProjectilesToRemove;
    if (std::find(removal.begin(), removal.end(), this) == removal.end()) removal.push_back(this);
  }
}
