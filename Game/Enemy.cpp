/*
 * Runs one pooled enemy from spawn to removal. Setup stops what the last fight left running,
 * copies the row, dresses the pictures and starts the arrival; a second later a delayed call moves
 * the state on from Spawn, and DoUpdate then burns, animates and attacks. Attacks are timelines in
 * _attackSequence whose callbacks run later, so those that shoot, strike or summon check again
 * that the enemy is alive. Die stops the timelines, plays the fade and queues the object in
 * EnemyManager, which owns the removal.
 */
#include "Game/Enemy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/CombatShip.h"
#include "Game/EnemyTentacle.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/FXManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "Managers/SoundManager.h"
#include "UI/BossBar.h"
#include "UI/ReduceMotion.h"
#include "Util/PauseStatus.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using engine::Ease;
using engine::SpriteRenderer;
using engine::Tweens;
using engine::Vec3;

namespace {

// Where shots leave an enemy, from its position (world units): ordinary kinds and the kraken
// shoot from the mouth or the weapon hand, the two captains from high on their wrecks.
constexpr Vec3 k_muzzle{-0.25f, 0.4f, 0};
constexpr Vec3 k_captainMuzzle{-1.3f, 1.3f, 0};
constexpr float k_tentacleDrop = 1.25f;  // a tentacle rises this far below the ship it strikes
// The zombie captain's two minion places, fractions of the spawn box.
constexpr engine::Vec2 k_upperMinion{0.25f, 0.8333333f};
// The two heights are 1/6 and 5/6 of the box, equally far from its middle.
constexpr engine::Vec2 k_lowerMinion{0.25f, 0.16666667f};

// A material float of a renderer animated from its current value. `name` is one of the
// renderer's named parameters (static text), so the callback holds two pointers.
engine::Tween MaterialTo(SpriteRenderer* r, const std::string_view& name, float to,
                         float duration) {
  const std::string_view* key = &name;
  return Tweens::Float(r->GetFloat(name), to, duration, [r, key](float v) { r->SetFloat(*key, v); })
      .SetLink(r->GetObject());
}

// Undoes what a pooled renderer may still carry from its last fight: alpha 0 from FadeOut and the
// outlines from SetOnFire.
void ResetMaterial(SpriteRenderer* r) {
  if (!r) return;
  r->SetFloat(SpriteRenderer::k_alpha, 1);
  r->SetFloat(SpriteRenderer::k_hitEffectBlend, 0);
  r->SetFloat(SpriteRenderer::k_outlineAlpha, 0);
  r->SetFloat(SpriteRenderer::k_innerOutlineAlpha, 0);
}

// The mask has to carry the same picture as its renderer, so both are changed together. A hidden
// part keeps its old sprite until it is shown again.
void ShowPart(SpriteRenderer* r, engine::SpriteMask* mask, bool shown,
              const engine::SpriteRef& sprite) {
  if (!r) return;
  r->GetObject()->SetActive(shown);
  if (!shown) return;
  r->sprite = sprite;
  if (mask) mask->sprite = r->sprite;
}

// The fade of a dying part: grow to 1.2 and fade out over 0.2 s, in real time.
void FadeOut(SpriteRenderer* r) {
  if (!r || !r->GetObject()->ActiveSelf()) return;
  Tweens::Scale(r->GetObject(), 1.2f, 0.2f).SetUpdate(true);
  MaterialTo(r, SpriteRenderer::k_alpha, 0, 0.2f).SetUpdate(true);
}

// A missing arm gives an empty tween, so the attack builders can append the result without testing
// the arm.
engine::Tween Rotate(SpriteRenderer* arm, float degrees, float duration) {
  return arm ? Tweens::LocalRotate(arm->GetObject(), degrees, duration) : engine::Tween();
}

}  // namespace

// ---- Set-up.

void Enemy::Setup(const EnemyData& data, Vec3 spawnPos) {
  // Goes first because the old delayed calls hold this same object: a death call left over would
  // switch the new enemy off and queue it for removal.
  StopEverything();
  // The pictures, the markers and the arrival read Data or _isBoss, so the row is taken before
  // them. The place is set before UpdateDrawOrder, which reads the position.
  TakeRow(data);
  PlaceAt(spawnPos);
  ShowPictures();
  // Lower enemies are drawn in front.
  UpdateDrawOrder();

  // The first attack comes after a quarter to a third of the cooldown.
  _attackElapsed = Data.AttackCooldown * engine::Random::Range(0.65f, 0.75f);
  _atkCount = 0;

  ShowSizeMarkers();
  Arrive();
}

// What a pooled enemy may still have running from its last fight.
void Enemy::StopEverything() {
  engine::Object* self = GetObject();
  _arrival.Kill();
  _deathCall.Kill();
  _armSwap.Kill();
  _attackSequence.Kill();
  Tweens::Kill(self);
  // FadeOut and Rotate put their tweens on the part objects, not on the enemy's own, so the parts
  // are cleared one by one.
  for (SpriteRenderer* r : {_skin, _body, _platform, _armR, _armL, _bossArm1, _bossArm2})
    if (r) Tweens::Kill(r->GetObject());
  HideTentacles();
}

void Enemy::TakeRow(const EnemyData& data) {
  // The enemy's own copy of its row.
  _entered = false;
  Data = data;
  // Active from the start, but not targetable, and the Spawn state holds back both burning and
  // attacks until the arrival call.
  IsActive = true;
  IsTargeteable = false;
  _state = EnemyState::Spawn;
  const bool creature = IsCreature();

  // Creatures are one picture; skeletons and zombies are put together from parts.
  if (_skin) _skin->GetObject()->SetActive(creature);
  if (_body) _body->GetObject()->SetActive(!creature);

  // Stats at the player's stage. The row's projectile records carry this stage's damage.
  _projectileInfo = Data.ProjectileData;
  _specialProjectileInfo = Data.SpecialProjectileData;
  Attack = Data.TotalAttack();
  SpecialAttack = Data.TotalSpecialAttack();
  _maxHealth = Data.TotalHealth();
  Health = _maxHealth;
  // Written through the pointer in the row copy, so _projectileInfo, which Fire receives later,
  // shows the same damage. Attack must be computed before this.
  if (Data.ProjectileData) Data.ProjectileData->Damage = Attack;
  if (Data.SpecialProjectileData) Data.SpecialProjectileData->Damage = SpecialAttack;
  AttackCooldown = Data.AttackCooldown;
  _isBoss = Data.IsBoss;
  _shipTargets.clear();
  // Room for eight ships up front, so PickShipTargets does not allocate in a fight with up to that
  // many.
  _shipTargets.reserve(8);
  _attacksMade = 0;
}

void Enemy::PlaceAt(Vec3 spawnPos) {
  engine::Object* self = GetObject();
  // Place, bar hidden and empty, not burning.
  self->SetPosition(spawnPos);
  // Home position within the parent: a Pierce hit pushes the enemy along x and brings it back
  // here. The arrival call stores it again.
  _startingLocalPosition = self->localPosition;
  if (_lifebar) _lifebar->SetActive(false);
  if (_lifebarGreen) _lifebarGreen->SetFloat(SpriteRenderer::k_clipUvRight, 0);
  if (_lifebarFeedback) _lifebarFeedback->SetFloat(SpriteRenderer::k_clipUvRight, 0);
  _isOnFire = false;
  if (_flameParticleSystem) _flameParticleSystem->GetObject()->SetActive(false);
  if (_taunt) _taunt->GetObject()->SetActive(false);
}

// LoadSprites comes first because ShowPart and SetFrame copy from its cache. The boss arms share
// the shoulder places of the ordinary arms, _bossArm1 the right one and _bossArm2 the left one.
// After that either the separate parts or the single creature picture is put back to rest.
void Enemy::ShowPictures() {
  const bool creature = IsCreature();
  // Pictures, the arms at their shoulders.
  LoadSprites();
  const ArmPlaces& arms = _armPlaces[size_t(Data.Type)];
  for (auto [r, at] : {std::pair{_armR, arms.armR}, std::pair{_armL, arms.armL},
                       std::pair{_bossArm1, arms.armR}, std::pair{_bossArm2, arms.armL}})
    if (r) r->GetObject()->localPosition = {at.x, at.y, 0};
  if (!creature) {
    const bool skeleton = Data.Family == EnemyFamily::Skeleton;
    ShowPart(_body, _bodyMask, true, _sprites.body);
    if (_body) {
      _body->sortingOrder = skeleton ? 0 : 1;
      _body->GetObject()->localPosition = {0, 0, 0};
      _body->GetObject()->localScale = {1, 1, 1};
    }
    ShowPart(_platform, _platformMask, Data.Behaviour.platform, _sprites.platform);
    ShowPart(_armR, _armRMask, true, _sprites.armR);
    if (_armR) _armR->alternates.assign(1, _sprites.emptyHand);
    ShowPart(_armL, _armLMask, Data.Behaviour.leftArm, _sprites.armL);
    // An attack cut short by death can leave an arm turned, and FadeOut leaves parts enlarged and
    // transparent, so scale, rotation and material all return to rest.
    for (SpriteRenderer* r : {_body, _platform, _armR, _armL}) {
      ResetMaterial(r);
      if (r) {
        r->GetObject()->localScale = {1, 1, 1};
        r->GetObject()->localRotation = 0;
      }
    }
    if (_body) _body->GetObject()->localRotation = 0;
  } else {
    SetFrame(0);
    if (_skin) _skin->alternates.assign(std::begin(_sprites.frames), std::end(_sprites.frames));
    ResetMaterial(_skin);
    if (_skin) {
      _skin->GetObject()->localPosition = {0, 0, 0};
      _skin->GetObject()->localScale = {1, 1, 1};
    }
    if (Data.Behaviour.bossArms)
      for (SpriteRenderer* arm : {_bossArm1, _bossArm2}) ResetMaterial(arm);
  }
}

void Enemy::ShowSizeMarkers() {
  // Markers and bars by size.
  const bool kraken = Data.Behaviour.bossArms;
  // A boss shows its health in the GameManager's BossHealthBar, so its own small bar stays hidden;
  // ShowHealth makes the same split.
  if (_isBoss) {
    if (_flameParticleSystem) _flameParticleSystem->GetObject()->localScale = {5, 5, 5};
    if (_water) {
      _water->localPosition = {-0.2f, -1.8f, 0};
      _water->localScale = {1.4f, 1.4f, 1.4f};
    }
    if (_lifebar) _lifebar->SetActive(false);
    if (GameManager* gm = GameManager::s_Instance)
      if (gm->BossHealthBar) gm->BossHealthBar->Show(Player::WorldType(), Data.TotalHealth());
  } else {
    if (_flameParticleSystem) _flameParticleSystem->GetObject()->localScale = {1, 1, 1};
    if (_water) {
      _water->localPosition = {0, -0.725f, 0};
      _water->localScale = {0.5f, 0.5f, 0.5f};
    }
    if (_lifebar) _lifebar->Parent()->localPosition = {0, 1, 0};
  }
  for (SpriteRenderer* arm : {_bossArm1, _bossArm2}) {
    if (!arm) continue;
    // The pooled object may have been a kraken before, so the arms are also switched off here for
    // the other kinds.
    arm->GetObject()->SetActive(kraken);
    arm->GetObject()->localRotation = 0;
    arm->GetObject()->localScale = {1, 1, 1};
  }
}

void Enemy::Arrive() {
  engine::Object* self = GetObject();
  // A fresh start of the target links, then the pop.
  NotifyDeath();
  self->SetActive(true);
  if (!_offsetDrawn) {
    // The idle phase is drawn once per pooled object, when it first comes into play.
    _offset = engine::Random::Range(0.0f, 1.0f);
    _offsetDrawn = true;
  }
  self->localScale = {1, 1, 1};
  if (_skinParent) {
    _skinParent->localScale = {1, 1, 1};
    _skinParent->localPosition = {0, 0, 0};
  }
  // Two yoyo loops: up to 1.3 in 0.25 s and back to 1 in the next 0.25 s, so the pop is over
  // halfway through the arrival second.
  Tweens::Scale(self, 1.3f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);

  // Whom to attack first.
  EnemyManager* manager = EnemyManager::s_Instance;
  // May be null; DoAttack looks again once the enemy is ready to attack.
  _target = manager ? manager->FindTarget() : nullptr;

  // After the arrival second: targetable, and the attack rhythm starts.
  _arrival = Tweens::DelayedCall(
                 1.0f,
                 [this] {
                   // Die does not stop this call, so without the test an enemy that fell in its
                   // first second would become targetable again and return to Move.
                   if (_state != EnemyState::Spawn || !IsActive) return;
                   IsTargeteable = true;
                   _startTime = engine::Time::time;
                   _state = EnemyState::Move;
                   _startingLocalPosition = GetObject()->localPosition;
                   if (IsCreature()) ResetMaterial(_skin);
                 },
                 true)
                 .SetLink(self);
}

void Enemy::LoadSprites() {
  if (_sprites.ready && _sprites.type == Data.Type) return;
  // Looked up once per kind the pooled object plays, so attacks and summons build no names.
  const std::string& name = Data.InternalName;
  const std::string type(ToString(Data.Type));
  // Creature pictures are named by kind, parts by InternalName. A kind named X loads X_00 and
  // X_01, and a boss also X_02, the frame its Frame wind-up shows; unused frames stay null.
  for (int f = 0; f < 3; ++f)
    _sprites.frames[f] = IsCreature() && (f < 2 || _isBoss)
                             ? Atlas::GetSprite("Enemies", type + "_0" + std::to_string(f))
                             : nullptr;
  const bool parts = !IsCreature();
  _sprites.body = parts ? Atlas::GetSprite("Enemies", name + "_Body") : nullptr;
  _sprites.platform =
      parts && Data.Behaviour.platform ? Atlas::GetSprite("Enemies", name + "_Platform") : nullptr;
  _sprites.armR = parts ? Atlas::GetSprite("Enemies", name + "_ArmR") : nullptr;
  _sprites.armL = Data.Behaviour.leftArm ? Atlas::GetSprite("Enemies", name + "_ArmL") : nullptr;
  _sprites.emptyHand =
      Data.Behaviour.throwsWeapon ? Atlas::GetSprite("Enemies", name + "_Arm") : nullptr;
  _sprites.type = Data.Type;
  _sprites.ready = true;
}

void Enemy::SetFrame(int frame) {
  if (!_skin) return;
  _skin->sprite = _sprites.frames[frame];
  if (_mask) _mask->sprite = _skin->sprite;
}

// Lower on the screen means a higher order: y = -1 gives 600, y = 2 gives 300. Without a sorting
// group nothing is done.
void Enemy::UpdateDrawOrder() {
  if (!_sortingGroup) return;
  _sortingGroup->sortingOrder =
      static_cast<int>(std::floor(-100.0f * GetObject()->Position().y + 500.0f));
}

// ---- Per frame.

void Enemy::DoUpdate() {
  if (!IsActive || IsDead()) return;
  CheckState();
  if (!IsActive || IsDead()) return;  // a burn tick may have killed it
  DoAnimate();
  DoAttack(engine::Time::deltaTime);
}

// Spawn is left by the arrival call, not here. In the other states a living enemy ends in Attack,
// so Move lasts no longer than until the next update.
void Enemy::CheckState() {
  if (_state == EnemyState::Spawn) return;
  if (_isOnFire && !PauseStatus::IsPaused()) {
    _fireTick -= engine::Time::deltaTime;
    // A tick takes a tenth of the maximum health, but at least 2, rounded down: 45 health loses 4,
    // 12 health loses 2. The timer restarts at the full k_fireTick, so time overshot is not
    // carried over.
    if (_fireTick < 0) {
      _fireTick = k_fireTick;
      TakeDamage(std::floor(std::max(0.1f * _maxHealth, 2.0f)), DamageType::None);
      if (IsDead()) return;
    }
  }
  _state = EnemyState::Attack;
}

void Enemy::DoAnimate() {
  // Rest pose first, before the ReduceMotion exit: switching that option on in mid-fight must not
  // leave the picture frozen partway through a bob.
  if (_skinParent) {
    _skinParent->localPosition = {0, 0, 0};
    _skinParent->localScale = {1, 1, 1};
  }
  if (_skin) _skin->GetObject()->localScale = {1, 1, 1};
  if (ReduceMotion::On()) return;  // no bobbing: the enemy stands still at rest
  // The offset drawn at the first arrival shifts the waves, so enemies that arrive together do not
  // bob in step.
  const float t = float(engine::Time::time - _startTime) + _offset;
  const bool creature = IsCreature();
  const float c = (_isBoss ? 1.0f : 5.0f) * (creature ? 1.0f : 0.3f);
  // sin - 1 runs from -2 to 0, so the picture dips below its rest place and never rises above it:
  // by up to 0.2 for ordinary enemies and 0.1 for a boss. In the same way an ordinary creature
  // stretches to at most 0.9 wide and 1.2 tall, and the boss arms turn by up to 10 degrees to one
  // side.
  const float b = std::sin(c * t) - 1;
  if (_skinParent) _skinParent->localPosition = {0, b * (_isBoss ? 0.05f : 0.1f), 0};
  const float e = std::sin((_isBoss ? 3.0f : 10.0f) * t) - 1;
  if (creature && _skinParent)
    _skinParent->localScale = {1 + e * (_isBoss ? 0.01f : 0.05f), 1 - e * (_isBoss ? 0.03f : 0.1f),
                               1};
  if (_isBoss) {
    if (_bossArm1) _bossArm1->GetObject()->localRotation = 5 * e;
    if (_bossArm2) _bossArm2->GetObject()->localRotation = -5 * e;
  }
}

// A ship that is not active stays a valid target, since it may still be arriving; being inactive
// counts against units alone.
bool Enemy::NeedsTarget() const {
  if (!_target || _target->IsDead()) return true;
  // The units of a sunk ship are switched off while they still have health: they are gone.
  if (!_target->IsActive && dynamic_cast<const Troop*>(_target)) return true;
  return false;
}

void Enemy::DoAttack(float delta) {
  if (_state != EnemyState::Attack || PauseStatus::IsPaused()) return;
  // The search takes up this frame: the attack count does not advance, and a new target is first
  // used in the next update.
  if (NeedsTarget()) {
    EnemyManager* manager = EnemyManager::s_Instance;
    _target = manager ? manager->FindTarget() : nullptr;
    return;
  }
  if (_attackSequence.IsActive()) return;
  // Counts while the enemy has a target and no attack timeline is running, so arrival, pause and
  // target search do not add to it. With a cooldown of 4 and a drawn start of 2.8, the first
  // attack begins after 1.2 s of counting.
  _attackElapsed += delta;
  if (_attackElapsed < Data.AttackCooldown) return;

  _attackSequence = Tweens::Sequence();
  engine::Sequence& s = _attackSequence;
  if (_isBoss) {
    BuildBossAttack(s);
  } else {
    if (_target->IsDead()) return;
    BuildRegularAttack(s);
  }
  // Paid at the end of the timeline, keeping the surplus. As the count stands still meanwhile, the
  // real interval is cooldown plus timeline: 3 s with an ordinary 0.4 s attack gives about 3.4 s.
  s.AppendCallback([this] { _attackElapsed -= Data.AttackCooldown; });
  s.SetLink(GetObject());
  ++_attacksMade;
  UpdateDrawOrder();
}

Vec3 Enemy::Muzzle() const {
  return GetObject()->Position() + (Data.Behaviour.captain ? k_captainMuzzle : k_muzzle);
}

// A missing record or target means no shot, so the timelines can pass on whatever they hold when
// their callback runs.
void Enemy::Fire(const ProjectileData* info, Targetable* target) {
  // A timeline can outlive its enemy's fight only by a frame; a dead enemy never shoots.
  if (!IsActive || IsDead() || !info || !target) return;
  if (ProjectileManager* projectiles = ProjectileManager::s_Instance)
    projectiles->Spawn(info, Muzzle(), target, 0);
}

void Enemy::FireFromHand(bool throwsWhatItHolds) {
  Fire(_projectileInfo, _target);
  if (!throwsWhatItHolds || !_armR || !IsActive) return;
  // A zombie throws its sword (the boss its hook): the hand is empty for a second.
  ShowPart(_armR, _armRMask, true, _sprites.emptyHand);
  // A second throw within the second starts the wait again; otherwise the earlier call would put
  // the weapon back too soon.
  _armSwap.Kill();
  _armSwap = Tweens::DelayedCall(
                 1.0f,
                 [this] {
                   if (IsActive) ShowPart(_armR, _armRMask, true, _sprites.armR);
                 },
                 true)
                 .SetLink(GetObject());
}

// Both branches take 0.4 s and fire at 0.2 s. The callbacks read _target when they run, not when
// the timeline is built, so a target that changes in between is the one shot at.
void Enemy::BuildRegularAttack(engine::Sequence& s) {
  if (!IsCreature()) {
    const bool throws = Data.Behaviour.throwsWeapon;
    s.Append(Rotate(_armR, -10, 0.1f));
    s.Append(Rotate(_armR, 10, 0.1f));
    s.AppendCallback([this, throws] { FireFromHand(throws); });
    s.AppendInterval(0.1f);
    s.Append(Rotate(_armR, 0, 0.1f));
  } else {
    s.AppendCallback([this] { SetFrame(1); });
    s.AppendInterval(0.2f);
    s.AppendCallback([this] { Fire(_projectileInfo, _target); });
    s.AppendInterval(0.1f);
    s.Append(Rotate(_armR, 0, 0.1f));
    // With no arm to turn, a pause fills the same 0.1 s and frame 1 stays up as long.
    if (!_armR) s.AppendInterval(0.1f);
    s.AppendCallback([this] { SetFrame(0); });
  }
}

// The tentacle and summon specials pull this part down and the end of BuildBossAttack lifts it
// again, so both must get it from here.
engine::Object* Enemy::DivingPart() const {
  SpriteRenderer* r = IsCreature() ? _skin : _body;
  return r ? r->GetObject() : nullptr;
}

// Counts ordinary attacks up to the special. With AttackCountForSpecial at 3, the calls find
// counts of 0, 1 and 2 and shoot; the fourth finds 3, plays the special and takes the count back
// to 0. A value of 0 makes each attack a special.
void Enemy::BuildBossAttack(engine::Sequence& s) {
  if (_atkCount < Data.AttackCountForSpecial) {
    ++_atkCount;
    switch (Data.Behaviour.windUp) {
      case EnemyWindUp::Swing:
        s.Append(Rotate(_armR, -10, 0.1f));
        s.Append(Rotate(_armR, 10, 0.1f));
        break;
      case EnemyWindUp::Raise:
        s.Append(Rotate(_armR, -10, 0.1f));
        break;
      case EnemyWindUp::Frame:
        s.AppendCallback([this] { SetFrame(2); });
        s.AppendInterval(0.2f);
        break;
    }
    s.AppendCallback([this] { FireFromHand(Data.Behaviour.throwsWeapon); });
    if (Data.Behaviour.captain) {
      s.AppendInterval(0.1f);
      s.Append(Rotate(_armR, 0, 0.1f));
    }
  } else {
    _atkCount -= Data.AttackCountForSpecial;
    switch (Data.Behaviour.special) {
      case EnemySpecial::Tentacles:
        BuildTentacleSpecial(s);
        break;
      case EnemySpecial::Net:
        BuildNetSpecial(s);
        break;
      case EnemySpecial::Summon:
      case EnemySpecial::None:  // a boss without a special of its own calls up its crew
        BuildSummonSpecial(s);
        break;
    }
  }
  // Every boss timeline ends with the picture back up.
  if (engine::Object* part = DivingPart()) s.Append(Tweens::LocalMoveY(part, 0, 0.2f));
  if (IsCreature()) s.AppendCallback([this] { SetFrame(0); });
}

// Picks up to count different ships at random by shuffling just the front of the list. With five
// ships and a count of 2, place 0 swaps with one of 0 to 4, place 1 with one of 1 to 4, and the
// rest is cut off. Range must leave out its upper end, as index n would lie past the list. Too
// large a count gives all the ships with health left, a negative one none.
void Enemy::PickShipTargets(int count) {
  _shipTargets.clear();
  if (ShipManager* ships = ShipManager::s_Instance)
    for (CombatShip* ship : ships->Ships)
      if (ship->Health > 0) _shipTargets.push_back(ship);
  const int n = static_cast<int>(_shipTargets.size());
  const int k = std::max(0, std::min(count, n));
  for (int i = 0; i < k; ++i) {
    const int j = engine::Random::Range(i, n);
    if (j != i) std::swap(_shipTargets[size_t(i)], _shipTargets[size_t(j)]);
  }
  _shipTargets.resize(size_t(k));
}

// The boss dives for 0.2 s, then the ships are picked and the tentacles rise; the strike follows
// 0.3 s later. TentacleStrike reads the same _shipTargets, so nothing may refill the list in
// between.
void Enemy::BuildTentacleSpecial(engine::Sequence& s) {
  if (engine::Object* skin = DivingPart())
    s.Append(Tweens::LocalMoveY(skin, -0.8f, 0.2f).SetEase(Ease::InBack));
  s.AppendCallback([this] {
    if (!IsActive) return;
    PickShipTargets(Data.SpecialAttackTargets);
    SetFrame(1);
    // Stops at the shorter of the two lists, so the index stays inside both.
    for (size_t i = 0; i < _shipTargets.size() && i < _bossTentacles.size(); ++i) {
      EnemyTentacle* tentacle = _bossTentacles[i];
      if (!tentacle) continue;
      tentacle->GetObject()->SetPosition(_shipTargets[i]->GetObject()->Position() -
                                         Vec3{0, k_tentacleDrop, 0});
      tentacle->Play(EnemyTentacle::k_attackAnimation);
      Tweens::DelayedCall(EnemyTentacle::k_length, [tentacle] {
        tentacle->Hide();
      }).SetLink(tentacle->GetObject());
    }
  });
  s.AppendInterval(0.3f);
  s.AppendCallback([this] { TentacleStrike(); });
  s.AppendInterval(0.5f);
}

void Enemy::PlaySpecialSound() {
  if (Data.Behaviour.specialSound && SoundManager::s_Instance)
    SoundManager::s_Instance->Play(*Data.Behaviour.specialSound, 0.5f, 1);
}

void Enemy::TentacleStrike() {
  // A kraken that has died meanwhile strikes nothing.
  if (!IsActive || IsDead()) return;
  for (CombatShip* ship : _shipTargets) {
    // The ships were picked 0.3 s earlier: one may have sunk since, and one still arriving is not
    // active yet.
    if (!ship->IsActive || ship->IsDead()) continue;
    ship->TakeDamage(SpecialAttack, DamageType::None);
    PlaySpecialSound();
  }
}

// The shot leaves 0.3 s into the timeline, and the ship is chosen at that moment. The front of the
// shuffled list is a random ship with health left; with no such ship nothing is fired.
void Enemy::BuildNetSpecial(engine::Sequence& s) {
  s.Append(Rotate(_armR, -10, 0.1f));
  s.AppendInterval(0.2f);
  s.AppendCallback([this] {
    if (!IsActive) return;
    PickShipTargets(Data.SpecialAttackTargets);
    if (!_shipTargets.empty()) Fire(_specialProjectileInfo, _shipTargets.front());
  });
  s.AppendInterval(0.1f);
  s.Append(Rotate(_armR, 0, 0.1f));
  s.AppendInterval(0.5f);
}

// The sound comes when the dive ends at 0.2 s and the crew at 0.4 s. Half a second passes before
// BuildBossAttack lifts the picture again.
void Enemy::BuildSummonSpecial(engine::Sequence& s) {
  if (engine::Object* body = DivingPart())
    s.Append(Tweens::LocalMoveY(body, -0.4f, 0.2f).SetEase(Ease::InBack));
  s.AppendCallback([this] {
    if (IsActive) PlaySpecialSound();
  });
  s.AppendInterval(0.2f);
  s.AppendCallback([this] { Summon(); });
  s.AppendInterval(0.5f);
}

void Enemy::Summon() {
  // A captain that has died, or a fight that is over, calls up no one.
  if (!IsActive || IsDead()) return;
  GameManager* gm = GameManager::s_Instance;
  if (gm && gm->State != GameState::Combat) return;
  EnemyManager* manager = EnemyManager::s_Instance;
  if (!manager) return;
  const EnemyData* minion = nullptr;
  for (const EnemyData& row : EnemyData::Enemies())
    if (row.Type == Data.Behaviour.minion) {
      minion = &row;
      break;
    }
  if (!minion) return;
  int n = 0;
  Enemy* first = nullptr;
  for (Enemy* e : manager->Enemies)
    if (!e->_isBoss) {
      ++n;
      if (!first) first = e;
    }
  // Fills up the missing crew. With SpecialAttackTargets at 2, an empty sea gets both minions, one
  // survivor gets a companion and two survivors get none.
  const int k = Data.SpecialAttackTargets - n;
  if (k == 2) {
    manager->SpawnFromBoss(*minion, k_upperMinion);
    manager->SpawnFromBoss(*minion, k_lowerMinion);
  } else if (k == 1 && first) {
    // The survivor's height against the captain's shows which place is taken, and the newcomer
    // gets the other one.
    const bool minionLower = first->GetObject()->Position().y < GetObject()->Position().y;
    manager->SpawnFromBoss(*minion, minionLower ? k_upperMinion : k_lowerMinion);
  }
}

// ---- Damage and death.

bool Enemy::Vulnerable() {
  // Once the enemy has passed the line it stays vulnerable, even if a Pierce push moves it back
  // across; TakeRow clears the flag for the next spawn.
  if (GetObject()->Position().x < k_vulnerableX) _entered = true;
  return _entered;
}

void Enemy::HitFlash(SpriteRenderer* r) {
  if (!r) return;
  engine::Sequence flash = Tweens::Sequence();
  flash.Append(MaterialTo(r, SpriteRenderer::k_hitEffectBlend, 0.3f, 0.075f))
      .Append(MaterialTo(r, SpriteRenderer::k_hitEffectBlend, 0, 0.035f))
      .SetLink(r->GetObject());
}

// Returns whether the enemy is dead after the hit, so one that was already dead gives true, where
// CombatShip gives false. Before the enemy has entered, the hit is dropped without flash, number
// or damage.
bool Enemy::TakeDamage(float dmg, DamageType dmgType) {
  if (IsDead()) return true;
  if (!Vulnerable()) return false;

  // The white flash, on every part that shows.
  if (IsCreature()) {
    HitFlash(_skin);
  } else {
    for (SpriteRenderer* r : {_body, _platform, _armR, _armL})
      if (r && r->GetObject()->ActiveSelf()) HitFlash(r);
  }
  if (_isBoss) {
    HitFlash(_bossArm1);
    HitFlash(_bossArm2);
  }

  float scale = 1;
  // A hit of 10 becomes 13 against the vulnerable type and 8.5 against the resistant one. The
  // number shown is the changed damage, drawn larger or smaller to match.
  if (dmgType == Data.Vulnerable) {
    dmg *= 1.3f;
    scale = 1.25f;
  } else if (dmgType == Data.Resistant) {
    dmg *= 0.85f;
    scale = 0.75f;
  }
  const int icon = dmgType == DamageType::Pierce ? 12 : dmgType == DamageType::Slash ? 13 : 14;
  if (FXManager::s_Instance)
    FXManager::s_Instance->DamageFX(GetObject()->Position() + engine::Vec3{0, k_damageTextLift, 0},
                                    dmg, Player::GetDamageColor(dmgType), scale, icon);

  engine::Object* self = GetObject();
  // Both recoils end at fixed values, scale 1 and the stored home x, so a hit that lands during
  // another's push does not shift the enemy for good. Bosses do not recoil.
  if (!_isBoss && !IsDead()) {
    if (dmgType == DamageType::Slash) {
      engine::Sequence s = Tweens::Sequence();
      s.Append(Tweens::Scale(self, self->localScale.x + 0.2f, 0.2f))
          .Append(Tweens::Scale(self, 1.0f, 0.2f))
          .SetLink(self);
    } else if (dmgType == DamageType::Pierce) {
      engine::Sequence s = Tweens::Sequence();
      s.Append(Tweens::LocalMoveX(self, self->localPosition.x + 0.3f, 0.2f))
          .Append(Tweens::LocalMoveX(self, _startingLocalPosition.x, 0.2f))
          .SetLink(self);
    }
  }

  const bool dead = Targetable::TakeDamage(dmg, dmgType);
  ShowHealth();
  return dead;
}

// f is the share lost: 15 of 20 health left gives 0.25. An ordinary enemy's bar was hidden by
// PlaceAt and appears with the first hit; the feedback fill starts 0.1 s later and takes longer,
// so it trails the green one.
void Enemy::ShowHealth() {
  const float f = _maxHealth > 0 ? 1 - Health / _maxHealth : 1;
  if (_isBoss) {
    if (GameManager* gm = GameManager::s_Instance)
      if (gm->BossHealthBar) gm->BossHealthBar->SetHealth(Health, _maxHealth);
    return;
  }
  if (_lifebar) _lifebar->SetActive(!IsDead());
  if (_lifebarGreen) MaterialTo(_lifebarGreen, SpriteRenderer::k_clipUvRight, f, 0.3f);
  if (_lifebarFeedback)
    MaterialTo(_lifebarFeedback, SpriteRenderer::k_clipUvRight, f, 0.5f).SetDelay(0.1f);
}

void Enemy::HideTentacles() {
  for (EnemyTentacle* tentacle : _bossTentacles)
    if (tentacle) tentacle->Hide();
}

void Enemy::Die() {
  if (_lifebar) _lifebar->SetActive(false);
  // Both flags go off before NotifyDeath, so whoever reacts to it already finds this enemy
  // inactive and no longer targetable.
  IsActive = false;
  IsTargeteable = false;
  NotifyDeath();
  _state = EnemyState::Die;
  _attackElapsed = 0;
  // A running attack ends with its enemy: no shot, strike or summons comes after a death.
  _attackSequence.Kill();
  _armSwap.Kill();
  HideTentacles();

  if (IsCreature()) {
    FadeOut(_skin);
    FadeOut(_bossArm1);
    FadeOut(_bossArm2);
  } else {
    for (SpriteRenderer* r : {_body, _platform, _armR, _armL}) FadeOut(r);
  }
  // Gives the fade 0.15 s before the effect plays and the object is switched off. The enemy is
  // then put on a list for the manager instead of being erased from Enemies here, and the search
  // keeps it from being listed twice. Setup kills this call if the object is used again sooner.
  _deathCall =
      Tweens::DelayedCall(
          0.15f,
          [this] {
            if (FXManager::s_Instance)
              FXManager::s_Instance->DeathFX(GetObject()->Position(), Data.Behaviour.deathEffect);
            GetObject()->SetActive(false);
            if (EnemyManager* manager = EnemyManager::s_Instance) {
              auto& removal = manager->EnemiesToRemove;
              if (std::find(removal.begin(), removal.end(), this) == removal.end())
                removal.push_back(this);
            }
          },
          true)
          .SetLink(GetObject());
}

void Enemy::ClearTarget() {
  Targetable::ClearTarget();
  // A dying enemy must keep its state. Otherwise the next update goes on to Attack, where DoAttack
  // looks for a new target.
  if (_state != EnemyState::Die) _state = EnemyState::Move;
}

void Enemy::Taunt() {
  if (_taunt) _taunt->GetObject()->SetActive(true);
}

// The marker object is itself the flag, with no separate field, so hiding the marker for another
// reason would also end the taunt.
bool Enemy::IsTaunted() const { return _taunt && _taunt->GetObject()->ActiveSelf(); }

// The fire has no end of its own: CheckState ticks while the flag is set, and PlaceAt clears it at
// the next spawn. The outlines are undone by ResetMaterial.
void Enemy::SetOnFire() {
  _isOnFire = true;
  if (_flameParticleSystem) _flameParticleSystem->GetObject()->SetActive(true);
  for (SpriteRenderer* r : {_skin, _bossArm1, _bossArm2}) {
    if (!r) continue;
    r->SetFloat(SpriteRenderer::k_outlineAlpha, 1);
    r->SetFloat(SpriteRenderer::k_innerOutlineAlpha, 1);
  }
}
