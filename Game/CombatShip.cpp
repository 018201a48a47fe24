/*
 * Carries one pooled ship through a wave. Setup clears what the last launch left and starts the
 * arrival timeline, whose end sets the ship rocking and makes it active. DoUpdate then counts a
 * net down or hands the frame to Targetable, and DoAttack works the side cannon and the ability
 * timer. Maximum health and attack are read from the board piece at each call, while Health is a
 * running value filled in Setup. Arrival, rocking and sinking share _shipSequence, so the old
 * timeline is killed before a new one starts.
 */
#include "Game/CombatShip.h"

#include <fmt/format.h>

#include <cmath>

#include "Game/CombatPools.h"
#include "Game/Enemy.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Game/WaveReport.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/FXManager.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "Managers/SoundManager.h"
#include "Managers/TroopManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using engine::Ease;
using engine::SpriteRenderer;
using engine::Tweens;

namespace {

const engine::Vec3 k_sideCannonAt{0.42f, -0.12f, 0};  // on the ship picture: the right side
// Local to the ship picture, whose final scale multiplies it: 0.45 * 1.6 = 0.72.
constexpr float k_sideCannonScale = 0.45f;

// A material float of a renderer animated from its current value. `name` is one of the
// renderer's named parameters (static text), so the callback holds two pointers and allocates
// nothing.
engine::Tween MaterialTo(SpriteRenderer* r, const std::string_view& name, float to,
                         float duration) {
  // The callback keeps the address of the name, not a copy of the view, so the argument must
  // outlive the tween; a temporary would leave a dangling pointer.
  const std::string_view* key = &name;
  return Tweens::Float(r->GetFloat(name), to, duration, [r, key](float v) { r->SetFloat(*key, v); })
      .SetLink(r->GetObject());
}

}  // namespace

// Points into the board piece, not at a copy: changes to the piece show at once, and the pointer
// lasts no longer than the piece.
const PieceData* CombatShip::ShipData() const { return Piece ? &Piece->Data : nullptr; }

float CombatShip::GetAttack() const { return Piece ? Piece->Data.GetAttack(-1) : 0.0f; }

float CombatShip::GetHealth() const { return Piece ? Piece->Data.GetHealth(-1) : 0.0f; }

PieceType CombatShip::Type() const { return Piece ? Piece->Data.Type : PieceType::basic_ship_1; }

int CombatShip::Level() const { return Piece ? Piece->Data.Level : 0; }

// The result points at this ship's own list. Two kinds have lists under other names: defense_ship
// uses _taunterShip and stealth_ship uses _submarineShip. A new kind with slots needs a case here
// and in WeaponSlots, or Setup passes an empty list to the start callback.
const CombatShip::SlotList* CombatShip::TroopSlots(PieceType type) const {
  switch (type) {
    case PieceType::basic_ship_1:
      return &_basicShip1Troops;
    case PieceType::basic_ship_2:
      return &_basicShip2Troops;
    case PieceType::gold_ship:
      return &_goldShipTroops;
    case PieceType::sniper_ship:
      return &_sniperShipTroops;
    case PieceType::defense_ship:
      return &_taunterShipTroops;
    case PieceType::stealth_ship:
      return &_submarineShipTroops;
    case PieceType::ammo_ship:
      return &_ammoShipTroops;
    default:
      return nullptr;
  }
}

const CombatShip::SlotList* CombatShip::WeaponSlots(PieceType type) const {
  switch (type) {
    case PieceType::basic_ship_1:
      return &_basicShip1Weapon;
    case PieceType::basic_ship_2:
      return &_basicShip2Weapon;
    case PieceType::gold_ship:
      return &_goldShipWeapon;
    case PieceType::sniper_ship:
      return &_sniperShipWeapon;
    case PieceType::defense_ship:
      return &_taunterShipWeapon;
    case PieceType::stealth_ship:
      return &_submarineShipWeapon;
    case PieceType::ammo_ship:
      return &_ammoShipWeapon;
    default:
      return nullptr;
  }
}

// Piece is stored first because GetHealth and Type read through it. onStart is moved into the
// arrival timeline and runs from its start hook, not directly in this call.
void CombatShip::Setup(::Piece* piece, StartCallback onStart,
                       std::function<void()> /*onComplete*/) {
  Piece = piece;
  engine::Object* self = GetObject();
  self->SetActive(true);
  engine::Object* picture = ShipRenderer ? ShipRenderer->GetObject() : nullptr;
  if (picture) picture->SetActive(true);
  Health = GetHealth();
  // Stays false until the arrival completes. Until then an enemy's PickShipTargets can choose the
  // ship, since it looks at Health, but TentacleStrike passes it over.
  IsActive = false;
  _cleaned = false;
  _attackCooldown = 0;
  _target = nullptr;

  // A rocking or sinking timeline from the last launch would go on moving the picture against the
  // start pose set below.
  _shipSequence.Kill();

  if (ShipRenderer) {
    ShipRenderer->SetFloat(SpriteRenderer::k_alpha, 1);
    ShipRenderer->SetFloat(SpriteRenderer::k_hitEffectBlend, 0);
  }
  if (_lifebar) {
    _lifebar->SetActive(false);
    const engine::Vec2 at = piece ? piece->Data.LifePosition : engine::Vec2{};
    _lifebar->localPosition = {at.x, at.y, 0};
  }
  // The clip value is the lost share of health, so 0 stands for a full bar.
  if (_lifebarGreen) _lifebarGreen->SetFloat(SpriteRenderer::k_clipUvRight, 0);
  if (_lifebarFeedback) _lifebarFeedback->SetFloat(SpriteRenderer::k_clipUvRight, 0);

  // Pointers from the last launch must go: these units return to a pool and may serve another
  // ship, while SetOnNet, ClearNet and Clean act on whatever is listed here.
  Troops.clear();
  NetTimer = 0;
  if (Net) Net->SetActive(false);
  SetUpSideCannon();

  if (piece) {
    // Level 3 of an asset named ship gives ship_03_, so the two layers load as ship_03_00 and
    // ship_03_01.
    const std::string base = fmt::format("{}_{:02}_", piece->Data.AssetName, piece->Data.Level);
    if (ShipRenderer) ShipRenderer->sprite = Atlas::GetSprite("Pieces", base + "00");
    if (Mask && ShipRenderer) Mask->sprite = ShipRenderer->sprite;
    if (ExtraPart) ExtraPart->sprite = Atlas::GetSprite("Pieces", base + "01");
  }

  if (!picture) {
    IsActive = true;
    return;
  }
  // Start pose: the picture hangs above the water, tilted, at scale 0.
  picture->localScale = {0, 0, 0};
  picture->localPosition = {0, 3, 0};
  picture->localRotation = 10;
  engine::Object* water = Water ? Water->GetObject() : nullptr;
  if (water) water->localScale = {0, 2, 2};

  // Static because the start callback uses it without capturing it and may run after Setup has
  // returned.
  static const SlotList k_none;
  const PieceType type = Type();
  const SlotList* troopSlots = TroopSlots(type);
  const SlotList* weaponSlots = WeaponSlots(type);

  _shipSequence = Tweens::Sequence();
  // Times from the start: the picture grows from 0 to 0.2 s, hangs, then drops from 0.45 to 0.95 s
  // with the splash at the beginning of the fall. It straightens from 0.7 to 0.95 s, so fall and
  // turn end together. The water ring opens from 0.55 to 0.75 s.
  _shipSequence.Append(Tweens::Scale(picture, k_scale, 0.2f).SetEase(Ease::OutBack))
      .InsertCallback(0.45f,
                      [] {
                        if (SoundManager::s_Instance)
                          SoundManager::s_Instance->Play(clips::ShipSplash, 0.2f, 1.2f);
                      })
      .Insert(0.45f, Tweens::LocalMoveY(picture, 0, 0.5f).SetEase(Ease::InOutBack))
      .Insert(0.7f, Tweens::LocalRotate(picture, 0, 0.25f).SetEase(Ease::OutBack));
  if (water) _shipSequence.Insert(0.55f, Tweens::Scale(water, 2.0f, 0.2f));
  _shipSequence
      .OnStart([this, onStart = std::move(onStart), troopSlots, weaponSlots] {
        // A ship lower on the screen gets a higher order and is drawn in front: y = -2 gives 700,
        // y = 1 gives 400. Enemy::UpdateDrawOrder uses the same formula; change both together.
        if (SortingGroup)
          SortingGroup->sortingOrder = int(std::floor(-100 * GetObject()->Position().y + 500));
        if (onStart)
          onStart(troopSlots ? *troopSlots : k_none, weaponSlots ? *weaponSlots : k_none);
      })
      .OnComplete([this] {
        Idle();
        IsActive = true;
      })
      .SetLink(self);
}

// The endless loop sits in the same handle as the arrival, so one Kill in Clean, Die or Setup
// stops it.
void CombatShip::Idle() {
  _shipSequence.Kill();
  if (!ShipRenderer) return;
  _shipSequence = Tweens::Sequence();
  _shipSequence.Append(Tweens::ShakeRotation(ShipRenderer->GetObject(), 5, 4, 2, 90, false))
      .SetLoops(-1, engine::LoopType::Incremental)
      .SetLink(GetObject());
}

// While a net holds, the base update is skipped. With 0.01 s of net left and a frame of 0.016 s,
// the timer falls to -0.006, ClearNet sets it to 0 and the base update still runs in this frame.
void CombatShip::DoUpdate() {
  if (NetTimer > 0) {
    NetTimer -= engine::Time::deltaTime;
    if (NetTimer <= 0) ClearNet();
  }
  if (NetTimer > 0) return;
  Targetable::DoUpdate();
}

// Runs at each launch, so the upgrade and the Cannon's stats are read anew and then stay fixed for
// the wave. If the upgrade, the Cannon's row or its projectile record is missing, the flag is off
// and an existing picture is hidden.
void CombatShip::SetUpSideCannon() {
  const PieceData* cannon = PieceData::Find(PieceType::Cannon);
  _sideCannon = Player::HasCannonShipUpgrade() && cannon && cannon->ProjectileData;
  _sideCannonShots = 0;
  if (SideCannonRenderer) SideCannonRenderer->GetObject()->SetActive(_sideCannon);
  if (!_sideCannon) return;
  // A copy, so that setting level 0 for the lookups below leaves the shared row as it is.
  PieceData shot = *cannon;
  shot.Level = 0;
  _sideCannonPeriod = shot.GetShotCooldown();
  _sideCannonDelay = 0.5f * _sideCannonPeriod;  // the first shot after half a period
  // Copied before the damage is set, so the Cannon's own record keeps its value.
  _sideCannonShot = *shot.ProjectileData;
  _sideCannonShot.Damage = shot.GetAttack(-1);
  // The picture: the Cannon's own, small, on the hull's side toward the sea the enemies come
  // from (the right), over the bulwark.
  if (!SideCannonRenderer && ShipRenderer) {
    // As a child of the ship picture the cannon drops, rocks and sinks with the hull. It is
    // created once and used again by later launches of this pooled ship.
    engine::Object* o = GetObject()->GetWorld().Create("SideCannon", ShipRenderer->GetObject());
    SideCannonRenderer = o->AddComponent<SpriteRenderer>();
    SideCannonRenderer->SetSortingLayer("Units");
    SideCannonRenderer->sortingOrder = 25;
  }
  if (SideCannonRenderer) {
    SideCannonRenderer->sprite =
        Atlas::GetSprite("Pieces", fmt::format("{}_00_00", cannon->AssetName));
    engine::Object* o = SideCannonRenderer->GetObject();
    o->SetActive(true);
    o->localPosition = k_sideCannonAt;
    o->localScale = {k_sideCannonScale, k_sideCannonScale, 1};
  }
}

// Fires at most once per call. The period is subtracted, not zeroed: a count of 8.02 with a period
// of 8 leaves 0.02 for the next shot, so the rhythm does not drift with the frame length.
void CombatShip::FireSideCannon(float delta) {
  if (!_sideCannon || _sideCannonPeriod <= 0) return;
  _sideCannonDelay += delta;
  if (!(_sideCannonDelay > _sideCannonPeriod)) return;
  _sideCannonDelay -= _sideCannonPeriod;
  const engine::Vec3 muzzle =
      SideCannonRenderer ? SideCannonRenderer->GetObject()->Position() : GetObject()->Position();
  Enemy* target = Troop::GetClosestEnemy(muzzle, nullptr);
  if (!target) return;  // the period is spent, nothing is fired
  if (SoundManager* sound = SoundManager::s_Instance)
    sound->Play(clips::Shot, engine::Random::Range(0.05f, 0.15f),
                engine::Random::Range(0.8f, 1.0f));
  if (ProjectileManager* projectiles = ProjectileManager::s_Instance)
    projectiles->Spawn(&_sideCannonShot, muzzle, target, 0);
  ++_sideCannonShots;
  if (SideCannonRenderer)
    Tweens::PunchScale(SideCannonRenderer->GetObject(), {0.15f, 0.15f, 0}, 0.25f)
        .SetLink(SideCannonRenderer->GetObject());
}

void CombatShip::DoAttack(float delta) {
  // Comes before the exits below, so a kind without an ability still fires its side cannon.
  FireSideCannon(delta);
  const PieceData* data = ShipData();
  if (!data) return;
  const float period = data->GetShotCooldown();
  if (period <= 0) return;  // this kind has no ability
  _attackCooldown += delta;
  if (_attackCooldown < period) return;
  if (data->Type == PieceType::gold_ship) {
    if (FXManager::s_Instance) FXManager::s_Instance->CoinFX(GetObject()->Position());
  } else if (data->Type == PieceType::defense_ship) {
    // A repeated taunt changes nothing: Enemy::Taunt switches a marker on, and it goes off when
    // the enemy is next placed.
    if (EnemyManager* enemies = EnemyManager::s_Instance)
      for (Enemy* enemy : enemies->Enemies)
        if (enemy->IsActive) enemy->Taunt();
  }
  _attackCooldown -= period;
}

// Lasts 0.11 s and has its own sequence, so it plays over the arrival or the rocking without
// replacing it.
void CombatShip::HitEffect() {
  if (!ShipRenderer) return;
  SpriteRenderer* r = ShipRenderer;
  engine::Sequence flash = Tweens::Sequence();
  flash
      .Append(Tweens::Float(0, 0.3f, 0.075f,
                            [r](float v) { r->SetFloat(SpriteRenderer::k_hitEffectBlend, v); }))
      .Append(Tweens::Float(0.3f, 0, 0.035f,
                            [r](float v) { r->SetFloat(SpriteRenderer::k_hitEffectBlend, v); }))
      .SetLink(r->GetObject());
}

// fraction is the share lost: 30 of 40 health left gives 0.25. The green fill moves at once, the
// feedback fill waits 0.3 s, so the part just lost stays visible for a moment. The bar is hidden
// at full health and after death.
void CombatShip::ShowHealth(float fraction) {
  if (_lifebar) _lifebar->SetActive(fraction < 1 && !IsDead());
  if (_lifebarGreen) MaterialTo(_lifebarGreen, SpriteRenderer::k_clipUvRight, fraction, 0.2f);
  if (_lifebarFeedback)
    MaterialTo(_lifebarFeedback, SpriteRenderer::k_clipUvRight, fraction, 0.5f).SetDelay(0.3f);
}

bool CombatShip::TakeDamage(float dmg, DamageType dmgType) {
  if (IsDead()) return false;
  // The last ship standing with no unit left alive sinks on the next hit.
  if (dmg > 0) {
    bool unitsDead = true;
    for (const Troop* t : Troops)
      if (!t->IsDead()) unitsDead = false;
    const ShipManager* registry = ShipManager::s_Instance;
    if (unitsDead && registry && registry->Ships.size() == 1) dmg = Health;
  }
  HitEffect();
  // The report gets the difference in Health, that is what the ship really lost, whatever the base
  // class made of dmg.
  const float before = Health;
  const bool died = Targetable::TakeDamage(dmg, dmgType);
  WaveReport::Taken(this, before - Health);
  // Without a piece the maximum is 0; the bar is then shown as fully lost instead of dividing by
  // zero.
  const float max = GetHealth();
  ShowHealth(max > 0 ? 1 - Health / max : 1);
  return died;
}

void CombatShip::SetOnNet(float time) {
  if (Net) Net->SetActive(true);
  NetTimer = time;
  for (Troop* t : Troops) t->HasNet = true;
}

void CombatShip::ClearNet() {
  if (Net) Net->SetActive(false);
  NetTimer = 0;
  for (Troop* t : Troops) t->HasNet = false;
}

// IsActive is not asked here because it is still false during the arrival.
bool CombatShip::IsAfloat() const {
  return !_cleaned && !IsDead() && GetObject()->ActiveInHierarchy();
}

void CombatShip::Clean() {
  IsActive = false;
  _cleaned = true;
  // A cleaned ship rocks no more (a sinking one gets its own timeline right after).
  _shipSequence.Kill();
  TroopManager* registry = TroopManager::s_Instance;
  engine::Object* poolObject = registry && registry->Pool ? registry->Pool->GetObject() : nullptr;
  // The list stays filled: Die walks it again after this, and the next Setup empties it.
  for (Troop* t : Troops) {
    t->TroopSequence.Kill();
    if (poolObject) t->GetObject()->SetParent(poolObject, true);
    t->Clean();
    t->GetObject()->SetActive(false);
  }
}

// Clean has to come first. It kills _shipSequence, so a sinking timeline started before it would
// be lost.
void CombatShip::Die() {
  Clean();
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::SunkenShip, 0.5f, 1);
  if (_lifebar) _lifebar->SetActive(false);

  _shipSequence.Kill();
  if (ShipRenderer) {
    engine::Object* picture = ShipRenderer->GetObject();
    _shipSequence = Tweens::Sequence();
    // The picture sinks for 1.5 s while it tilts and shrinks until 1.6 s, and is then hidden; the
    // next Setup shows it again. The water ring closes last, from 1.6 to 1.9 s.
    _shipSequence.Append(Tweens::LocalMoveY(picture, -1.5f, 1.5f).SetEase(Ease::InCirc))
        .Insert(0.1f, Tweens::LocalRotate(picture, 18, 1.5f).SetEase(Ease::Linear))
        .Insert(0.1f, Tweens::Scale(picture, 0.7f, 1.5f).SetEase(Ease::Linear))
        .InsertCallback(1.6f, [picture] { picture->SetActive(false); });
    if (Water) _shipSequence.Insert(1.6f, Tweens::ScaleX(Water->GetObject(), 0, 0.3f));
    _shipSequence.SetLink(GetObject());
  }
  for (Troop* t : Troops)
    if (!t->IsDead()) t->Die();
}
