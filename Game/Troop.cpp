/*
 * Runs a unit through its life on a ship. Setup resets the object and pops it in, and the end of
 * that pop registers the unit and makes it active. From then on CheckState looks after ammunition
 * and DoAttack gathers time, picks an enemy and hands it to AttackAction. That writes the shot's
 * values and the enemy's Id into members, and its timeline calls Shoot a moment later, which
 * checks both fighters again. TroopSequence carries appearing, breathing and dying, AttackSequence
 * the attacks; Clean stops both before Die starts the last animation.
 */
#include "Game/Troop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/CombatPools.h"
#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/WaveReport.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/FXManager.h"
#include "Managers/GameManager.h"
#include "Managers/ProjectileManager.h"
#include "Managers/SoundManager.h"
#include "Managers/TroopManager.h"
#include "Util/PauseStatus.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using engine::Tweens;

namespace {

// Colour and flip are reset because a reused unit may still be grey or mirrored from its last
// life. The object stays active and only the renderer is switched, which is what SetShown toggles
// later.
void ShowPart(engine::SpriteRenderer* r, engine::SpriteMask* mask, const std::string& name,
              bool shown) {
  if (!r) return;
  r->sprite = Atlas::GetSprite("Pieces", name);
  r->color = engine::Color::White();
  r->flipX = false;
  r->SetEnabled(shown);
  r->GetObject()->SetActive(true);
  if (mask) mask->sprite = r->sprite;
}

constexpr engine::Color k_noChargeGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Vec3 k_muzzle{0.25f, 0.4f, 0};  // world units from the unit: right and up
constexpr float k_crewArmUp = 25;             // degrees
constexpr float k_crewBodyTilt = 10;          // degrees

bool Listed(const std::vector<Enemy*>* list, const Enemy* e) {
  return list && std::find(list->begin(), list->end(), e) != list->end();
}

// Health alone is not enough: an enemy that is still arriving can have health without being
// active.
bool Shootable(const Enemy* e) { return e->Health > 0 && e->IsActive; }

}  // namespace

void Troop::Setup(const ::PieceData& pieceData) {
  // A death animation still playing from an earlier life would otherwise end by switching the
  // reused object off.
  TroopSequence.Kill();
  AttackSequence.Kill();
  engine::Object* self = GetObject();
  self->SetActive(true);
  PieceData = pieceData;
  _cooldown = PieceData.GetShotCooldown();
  _attackDelay = 0.5f * _cooldown;  // the first attack comes after half a period
  // A weapon starts empty, so its first CheckState looks for a charge.
  _hasAmmo = IsCrew();
  Health = PieceData.GetHealth(-1);
  Attack = PieceData.GetAttack(-1);
  HasNet = false;
  _target = nullptr;
  _attackTarget = nullptr;
  // Ids are counted from 1, so 0 matches no spawned enemy.
  _attackTargetId = 0;
  if (NoAmmo) NoAmmo->SetActive(false);
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::Plop, 0.5f, 1.2f);

  const std::string base = fmt::format("{}_{:02}_", PieceData.AssetName, PieceData.Level);
  if (Body) Body->GetObject()->localPosition = {0, 0, 0};
  ShowPart(Body, BodyMask, base + "00", true);
  // The body flashes when hit: set the flash up now so its silhouette is ready before the hit.
  if (Body) Body->SetFloat(engine::SpriteRenderer::k_hitEffectBlend, 0);
  ShowPart(WeaponArm, WeaponArmMask, base + "01", IsCrew());
  ShowPart(WeaponArmNoWeapon, WeaponArmNoWeaponMask, base + "02", false);
  for (engine::SpriteRenderer* part : {WeaponArm, WeaponArmNoWeapon})
    if (part) part->GetObject()->localRotation = 0;
  // A copy, because AttackAction rewrites its numbers for every attack and the piece's own record
  // must stay unchanged.
  if (PieceData.ProjectileData) _projectileInfo = *PieceData.ProjectileData;

  if (_lifebar) _lifebar->SetActive(false);
  // The bars hold the share of health lost, so 0 stands for a full one.
  if (_lifebarGreen) _lifebarGreen->SetFloat(engine::SpriteRenderer::k_clipUvRight, 0);
  if (_lifebarFeedback) _lifebarFeedback->SetFloat(engine::SpriteRenderer::k_clipUvRight, 0);

  engine::Object* body = Body ? Body->GetObject() : self;
  body->localRotation = 0;
  body->localScale = {0, 0, 0};
  TroopSequence = Tweens::Sequence();
  TroopSequence.Append(Tweens::Scale(body, k_Scale, 0.25f).SetEase(engine::Ease::OutBack))
      .OnComplete([this, body] {
        body->localScale = {k_Scale, k_Scale, k_Scale};
        // Joining the list and becoming active wait for the end of the pop, so DoUpdate passes
        // over the unit while it grows.
        if (TroopManager* registry = TroopManager::s_Instance) registry->Troops.push_back(this);
        IsActive = true;
        Idle();
      })
      .SetLink(self);
}

// Replaces the finished pop with an endless loop: 4 s from the current scale to 0.85, then 4 s
// back. Weapons return at once and keep still.
void Troop::Idle() {
  if (!IsCrew() || !Body) return;
  TroopSequence.Kill();
  TroopSequence = Tweens::Sequence();
  TroopSequence.Append(Tweens::Scale(Body->GetObject(), 0.85f, 4.0f))
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetLink(GetObject());
}

void Troop::CheckState() {
  GameManager* gm = GameManager::s_Instance;
  // Weapons draw from one shared stock, so when it runs short those updated first are served and
  // the others stay grey.
  if (!_hasAmmo && gm && gm->Ammo > 0) {
    if (Body) Body->color = engine::Color::White();
    _hasAmmo = true;
    gm->UpdateAmmo(-1);  // the charge is taken now, not when it is fired
  }
  if (IsWeapon()) {
    if (Body) Body->color = _hasAmmo ? engine::Color::White() : k_noChargeGrey;
    // The marker must be the opposite of the charge; when the two are equal it is out of date and
    // gets switched, otherwise it is left alone.
    if (NoAmmo && NoAmmo->ActiveSelf() == _hasAmmo) NoAmmo->SetActive(!_hasAmmo);
  }
}

void Troop::DoAttack(float delta) {
  // Returning before the delay grows means that time spent paused, netted or without a charge does
  // not count toward the next attack.
  if (PauseStatus::IsPaused() || IsDead() || HasNet || !_hasAmmo) return;
  _attackDelay += delta;
  if (!(_attackDelay > _cooldown)) return;

  if (SoundManager* sound = SoundManager::s_Instance) {
    const float pitch = engine::Random::Range(0.8f, 1.0f);
    switch (PieceData.Type) {
      case PieceType::Swordman:
      case PieceType::Bomber:
      case PieceType::Sawblade:
        sound->Play(clips::Swoop, engine::Random::Range(0.1f, 0.2f), pitch);
        break;
      case PieceType::Rifleman:
      case PieceType::Cannon:
        sound->Play(clips::Shot, engine::Random::Range(0.05f, 0.15f), pitch);
        break;
      case PieceType::Harpoon:
        sound->Play(clips::Harpoon, engine::Random::Range(0.1f, 0.2f), pitch);
        break;
      default:
        break;
    }
  }
  // Weapons on an ammo ship: the halved period counts from the second shot on.
  if (IsWeapon() && ParentShip && ParentShip->Type() == PieceType::ammo_ship)
    _cooldown = 0.5f * PieceData.GetShotCooldown();
  // Subtracting instead of zeroing carries the surplus of a frame over to the next period. The
  // period is spent even when no enemy is found, and the unit then waits again.
  _attackDelay -= _cooldown;
  if (Enemy* enemy = FindTarget()) AttackAction(enemy);
}

Enemy* Troop::FindTarget() const {
  if (ParentShip && ParentShip->Type() == PieceType::sniper_ship) return GetFarthestEnemy();
  return GetClosestEnemy(GetObject()->Position(), nullptr);
}

Enemy* Troop::GetClosestEnemy(engine::Vec3 origin, const std::vector<Enemy*>* distincts) {
  EnemyManager* registry = EnemyManager::s_Instance;
  if (!registry) return nullptr;
  Enemy* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Enemy* e : registry->Enemies) {
    if (!Shootable(e) || Listed(distincts, e)) continue;
    const float d = (e->GetObject()->Position() - origin).SqrLength();
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best;
}

Enemy* Troop::GetFarthestEnemy() const {
  EnemyManager* registry = EnemyManager::s_Instance;
  if (!registry) return nullptr;
  const engine::Vec3 origin = GetObject()->Position();
  Enemy* best = nullptr;
  // Starting below zero lets an enemy at distance 0 count as well.
  float bestDistance = -std::numeric_limits<float>::infinity();
  for (Enemy* e : registry->Enemies) {
    if (!Shootable(e)) continue;
    const float d = (e->GetObject()->Position() - origin).SqrLength();
    if (d > bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best;
}

int Troop::TargetId() const {
  // The Id tells a reused object from the enemy aimed at: if that was number 12 and its object now
  // serves number 15, the answer is 0 although the object is alive.
  if (!_attackTarget || _attackTarget->Id != _attackTargetId || _attackTarget->IsDead()) return 0;
  return _attackTargetId;
}

void Troop::SetShown(engine::SpriteRenderer* r, bool shown) {
  if (r) r->SetEnabled(shown);
}

void Troop::SetFlip(bool flip) {
  for (engine::SpriteRenderer* r : {Body, WeaponArm, WeaponArmNoWeapon})
    if (r) r->flipX = flip;
}

void Troop::Shoot() {
  Enemy* enemy = _attackTarget;
  // Time has passed since AttackAction, so both sides are checked again. The enemy's health is
  // not: one that died but still has its Id is passed on to the projectile manager.
  if (!enemy || enemy->Id != _attackTargetId || IsDead()) return;
  if (ProjectileManager* projectiles = ProjectileManager::s_Instance)
    projectiles->Spawn(&_projectileInfo, GetObject()->Position() + k_muzzle, enemy, PieceData.Level,
                       this);
}

void Troop::AttackAction(Enemy* enemy) {
  if (IsDead() || !PieceData.ProjectileData || !enemy) return;
  // A new timeline; one still running (a weapon on an ammo ship attacking on consecutive
  // updates) plays on and fires its own shot.
  AttackSequence = Tweens::Sequence();

  const ::ProjectileData& base = *PieceData.ProjectileData;
  const int level = PieceData.Level;
  // Each attack starts from the piece's record again, so level upgrades do not pile up from shot
  // to shot. With a base penetration of 1, an upgrade of 1 and level 2, the result is 3 every
  // time.
  _projectileInfo = base;
  // Half the attack, rounded to a whole number; in the default rounding mode halves go to the even
  // neighbour. An attack of 5 gives 2.5, so a bonus of 2 and a damage of 7; an attack of 1 gives
  // 0.5, so no bonus.
  const float bonus = Boosted ? float(std::nearbyint(double(0.5f * Attack))) : 0.0f;
  _projectileInfo.Damage = Attack + bonus;
  _projectileInfo.Penetration = base.Penetration + level * base.PenetrationUpgrade;
  _projectileInfo.ExplosionArea = base.ExplosionArea + float(level) * base.ExplosionAreaUpgrade;
  _projectileInfo.Hits = base.Hits + level * base.HitsUpgrade;
  // ClearTarget empties only _target. _attackTarget stays set after that, which is why the Id is
  // kept beside it.
  _attackTarget = enemy;
  _attackTargetId = enemy->Id;
  _target = enemy;

  SetFlip(enemy->GetObject()->Position().x < GetObject()->Position().x);

  engine::Object* self = GetObject();
  if (IsCrew()) {
    engine::Object* arm = WeaponArm ? WeaponArm->GetObject() : nullptr;
    engine::Object* body = Body ? Body->GetObject() : nullptr;
    // The arm swings up by 0.1 s, down by 0.2 s and returns to rest between 0.3 and 0.4 s. The
    // throw at 0.13 s falls just after the downward swing begins.
    if (arm)
      AttackSequence.Insert(0, Tweens::LocalRotate(arm, k_crewArmUp, 0.1f))
          .Insert(0.1f, Tweens::LocalRotate(arm, -k_crewArmUp, 0.1f))
          .Insert(0.3f, Tweens::LocalRotate(arm, 0, 0.1f));
    AttackSequence
        .InsertCallback(0.13f,
                        [this] {
                          SetShown(WeaponArm, false);
                          SetShown(WeaponArmNoWeapon, true);
                          Shoot();
                        })
        .InsertCallback(0.35f, [this] {
          SetShown(WeaponArm, true);
          SetShown(WeaponArmNoWeapon, false);
        });
    if (body && PieceData.Type != PieceType::Rifleman)
      AttackSequence.Insert(0, Tweens::LocalRotate(body, k_crewBodyTilt, 0.1f))
          .Insert(0.1f, Tweens::LocalRotate(body, -k_crewBodyTilt, 0.1f))
          .Insert(0.3f, Tweens::LocalRotate(body, 0, 0.1f));
    // Does nothing itself, but makes the timeline last 0.4 s even when there are no arm and body
    // tweens to fill it.
    AttackSequence.InsertCallback(0.4f, [] {});
  } else {
    // The three pictures take turns: WeaponArm replaces Body until 0.05 s, WeaponArmNoWeapon stays
    // until 0.2 s, then Body returns. The empty callback stretches the timeline to 0.6 s.
    AttackSequence
        .InsertCallback(0,
                        [this] {
                          SetShown(Body, false);
                          SetShown(WeaponArm, true);
                        })
        .InsertCallback(0.05f,
                        [this] {
                          SetShown(WeaponArm, false);
                          SetShown(WeaponArmNoWeapon, true);
                          Shoot();
                          // The charge is spent even if Shoot found its enemy gone; the next
                          // CheckState then looks for another.
                          _hasAmmo = false;
                        })
        .InsertCallback(0.2f,
                        [this] {
                          SetShown(Body, true);
                          SetShown(WeaponArmNoWeapon, false);
                        })
        .InsertCallback(0.6f, [] {});
  }
  AttackSequence.SetLink(self);
}

// The fraction is the health lost, not the health left: with 4 of 10 remaining, TakeDamage passes
// 0.6. The feedback bar starts 0.1 s later and moves more slowly, so it trails behind the green
// one.
void Troop::ShowHealth(float fraction) {
  if (_lifebar) _lifebar->SetActive(fraction < 1 && !IsDead());
  if (_lifebarGreen) {
    auto* green = _lifebarGreen;
    Tweens::Float(green->GetFloat(engine::SpriteRenderer::k_clipUvRight), fraction, 0.3f,
                  [green](float v) { green->SetFloat(engine::SpriteRenderer::k_clipUvRight, v); })
        .SetLink(green->GetObject());
  }
  if (_lifebarFeedback) {
    auto* feedback = _lifebarFeedback;
    Tweens::Float(
        feedback->GetFloat(engine::SpriteRenderer::k_clipUvRight), fraction, 0.5f,
        [feedback](float v) { feedback->SetFloat(engine::SpriteRenderer::k_clipUvRight, v); })
        .SetDelay(0.1f)
        .SetLink(feedback->GetObject());
  }
}

bool Troop::TakeDamage(float dmg, DamageType /*dmgType*/) {
  // Keeps a further hit from running Die again and restarting the death animation.
  if (Health <= 0) return true;
  if (dmg > 0 && Body) {
    auto* body = Body;
    // Held in a local and not in a member, so Clean does not stop the flash.
    engine::Sequence flash = Tweens::Sequence();
    flash
        .Append(Tweens::Float(
            0, 0.3f, 0.075f,
            [body](float v) { body->SetFloat(engine::SpriteRenderer::k_hitEffectBlend, v); }))
        .Append(Tweens::Float(
            0.3f, 0, 0.035f,
            [body](float v) { body->SetFloat(engine::SpriteRenderer::k_hitEffectBlend, v); }))
        .SetLink(body->GetObject());
  }
  if (FXManager* fx = FXManager::s_Instance)
    fx->DamageFX(GetObject()->Position() + engine::Vec3{0, k_damageTextLift, 0}, dmg,
                 dmg < 0 ? engine::Color(0, 1, 0, 1) : engine::Color::White(), 1, -1);
  const float before = Health;
  Health = std::max(Health - dmg, 0.0f);
  // Counts what was really lost: a hit of 5 on 3 remaining health counts as 3. Healing makes the
  // difference negative, which Taken ignores.
  WaveReport::Taken(this, before - Health);
  if (Health <= 0) Die();
  const float max = MaxHealth();
  // This also runs after Die, where ShowHealth sees a dead unit and keeps the lifebar hidden.
  // Without a maximum the health counts as wholly lost.
  ShowHealth(max > 0 ? 1 - Health / max : 1);
  return Health <= 0;
}

void Troop::Clean() {
  IsActive = false;
  TroopSequence.Kill();
  AttackSequence.Kill();
}

void Troop::Die() {
  // Must come before the pictures are reset, or a callback of the running attack could switch them
  // again.
  Clean();
  // An attack cut short leaves the pictures as they were at its start.
  SetShown(Body, true);
  SetShown(WeaponArm, IsCrew());
  SetShown(WeaponArmNoWeapon, false);
  engine::Object* self = GetObject();
  engine::Object* body = Body ? Body->GetObject() : self;
  body->localRotation = 0;
  if (_lifebar) _lifebar->SetActive(false);
  // Runs once the death animation is over; until then the object stays active under its old
  // parent, so that the fall or shake can be seen.
  auto finish = [this] {
    GetObject()->SetActive(false);
    if (TroopManager* registry = TroopManager::s_Instance)
      if (registry->Pool) GetObject()->SetParent(registry->Pool->GetObject(), true);
  };
  TroopSequence = Tweens::Sequence();
  if (IsCrew()) {
    TroopSequence.Append(Tweens::LocalJump(body, {-0.5f, -1.5f, 0}, 1.3f, 1, 1.0f))
        .Join(Tweens::LocalRotate(body, body->localRotation + 90, 1.0f)
                  .SetEase(engine::Ease::Linear));
  } else {
    TroopSequence.Append(Tweens::ShakeRotation(body, 0.2f, 3, 10, 90, true));
  }
  TroopSequence.OnComplete(finish).SetLink(self);
}
