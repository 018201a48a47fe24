#pragma once
// An Enemy is one creature, skeleton or zombie of a wave. It pops up at its place of the spawn
// box to the right of the fleet, stays there bobbing (enemies never walk) and attacks its target
// from range at a fixed cadence by firing projectiles. Bosses add a special attack after every
// few regular ones: the kraken's tentacles strike ships directly, the skeleton captain throws a
// net that holds a ship, the zombie captain calls up minions.
//
// Life of one pooled instance: Setup (state Spawn: a pop, not attacking and not targetable for
// one second) -> Move (for one update) -> Attack -> Die (a 0.2 s fade; 0.15 s after death the
// death burst plays, the object is switched off and the registry takes it out of its list).
//
// Attack rhythm: _attackElapsed starts at 0.65..0.75 of the row's cooldown and counts the time
// spent in Attack while no attack timeline runs; when it reaches the cooldown a timeline (0.4 s
// for an ordinary kind) plays and fires, and its last step takes one cooldown off the count. So
// a base creature (cooldown 3.1 s) first fires about 1 s + 0.25..0.35 x 3.1 s + 0.2 s after it
// appears, then every 3.5 s.
//
// Damage: only once the enemy is Vulnerable (its world x is below 4: on screen). A hit of the
// row's weak type counts 1.3 times, of its resistant type 0.85 times. Ordinary kinds show a
// health bar over their head; a boss drives the battle's boss bar instead.
//
// Object tree (EnemyTemplate in scenes/game/BattleScene): the root carries this component and
// the draw-order group; "Water" is the ring on the sea; "SkinParent" bobs and holds the
// creature picture "Skin" (with the kraken's arms) and the skeleton or zombie "Body" (with its
// "Platform" and arms); "Flame", "Taunt" and "Lifebar" are the markers; the kraken's strike
// tentacles hang under "Tentacles" and are placed at the ships they strike.
// Pictures come from atlas "Enemies" (names in content/art/EnemyArt.h).
#include <array>
#include <vector>

#include "Game/EnemyData.h"
#include "Game/Targetable.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {
class Object;
class ParticleSystem;
class SortingGroup;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

class CombatShip;
class EnemyTentacle;

class Enemy : public Targetable {
 public:
  enum class EnemyState { Spawn = 0, Move = 1, Attack = 2, Die = 3 };

  EnemyData Data;  // own copy of the catalogue row (shares the row's projectile records)

  // Scene references (EnemyTemplate).
  engine::Object* _skinParent = nullptr;    // bobs; holds the skin or the body
  engine::SpriteRenderer* _skin = nullptr;  // creature picture
  engine::SpriteMask* _mask = nullptr;
  engine::SpriteRenderer* _body = nullptr;  // skeleton and zombie body
  engine::SpriteMask* _bodyMask = nullptr;
  engine::SpriteRenderer* _platform = nullptr;  // raft or boat
  engine::SpriteMask* _platformMask = nullptr;
  engine::SpriteRenderer* _armR = nullptr;  // weapon arm
  engine::SpriteMask* _armRMask = nullptr;
  engine::SpriteRenderer* _armL = nullptr;  // the musket skeleton's second arm
  engine::SpriteMask* _armLMask = nullptr;
  engine::Object* _water = nullptr;             // water ring under the enemy
  engine::SpriteRenderer* _bossArm1 = nullptr;  // the kraken's raised tentacles
  engine::SpriteRenderer* _bossArm2 = nullptr;
  engine::SortingGroup* _sortingGroup = nullptr;
  engine::ParticleSystem* _flameParticleSystem = nullptr;
  engine::ParticleSystem* _taunt = nullptr;  // taunt marker over the head
  engine::Object* _lifebar = nullptr;
  engine::SpriteRenderer* _lifebarGreen = nullptr;
  engine::SpriteRenderer* _lifebarFeedback = nullptr;
  std::vector<EnemyTentacle*> _bossTentacles;  // one per special target of the kraken
  // Where each kind's arms turn (local to the skin or the body, world units at scale 1), by
  // EnemyType: the weapon arm (the kraken's first arm) and the second arm.
  struct ArmPlaces {
    engine::Vec2 armR, armL;
  };
  std::array<ArmPlaces, EnumCount<EnemyType>()> _armPlaces{};  // by EnemyType

  float SpecialAttack = 0;                   // damage of a special attack
  static constexpr float k_fireTick = 0.8f;  // seconds between burn ticks
  // World units above the enemy that its damage numbers start from, so that they come to rest
  // over its lifebar (one unit above it) rather than on it.
  static constexpr float k_damageTextLift = 0.35f;
  static constexpr float k_vulnerableX = 4;  // world x left of which the enemy can be hit

  // Called by EnemyManager::Spawn, after the enemy has joined Enemies.
  void Setup(const EnemyData& data, engine::Vec3 spawnPos);

  void DoUpdate() override;
  void CheckState() override;
  void DoAttack(float delta) override;
  void Die() override;
  bool TakeDamage(float dmg, DamageType dmgType) override;
  void ClearTarget() override;

  // Shows the taunt marker (the defense ship's ability).
  void Taunt();
  // Starts burning: a tick of max(10 % of the maximum health, 2) every 0.8 s until the next
  // set-up. No attack of the shipped catalogue sets an enemy on fire.
  void SetOnFire();

  // True once the enemy has stood left of world x 4 since its set-up (it stays true).
  bool Vulnerable();

  EnemyState State() const { return _state; }
  bool IsTaunted() const;
  bool IsOnFire() const { return _isOnFire; }
  float MaxHealth() const { return _maxHealth; }
  // Attacks made since set-up (regular and special), and regular attacks since the last special.
  int AttacksMade() const { return _attacksMade; }
  int AttackCountSinceSpecial() const { return _atkCount; }
  float AttackElapsed() const { return _attackElapsed; }
  bool Attacking() const { return _attackSequence.IsActive(); }

 private:
  void DoAnimate();
  void LoadSprites();
  // Setup's steps, in their order.
  void StopEverything();
  void TakeRow(const EnemyData& data);
  void PlaceAt(engine::Vec3 spawnPos);
  void ShowPictures();
  void ShowSizeMarkers();
  void Arrive();
  // The creature's picture: 0 idle, 1 attack, 2 the kraken's ink attack.
  void SetFrame(int frame);
  void UpdateDrawOrder();
  // The target is missing, dead, or a unit switched off with its sunk ship.
  bool NeedsTarget() const;
  engine::Vec3 Muzzle() const;
  void Fire(const ProjectileData* info, Targetable* target);
  // The normal shot at _target; with throwsWhatItHolds (zombies) the right hand then shows
  // empty for a second.
  void FireFromHand(bool throwsWhatItHolds);
  void BuildRegularAttack(engine::Sequence& s);
  void BuildBossAttack(engine::Sequence& s);
  void BuildTentacleSpecial(engine::Sequence& s);
  void BuildNetSpecial(engine::Sequence& s);
  void BuildSummonSpecial(engine::Sequence& s);
  void Summon();
  void TentacleStrike();
  // The clip of the kind's special attack, if it has one.
  void PlaySpecialSound();
  // Up to `count` distinct live ships in random order, into _shipTargets (no allocation once
  // warm; the same draws as ExtensionTools::RandomTake).
  void PickShipTargets(int count);
  void HitFlash(engine::SpriteRenderer* r);
  void ShowHealth();
  void HideTentacles();
  // The picture that dives in a boss timeline: the skin of a creature, else the body.
  engine::Object* DivingPart() const;
  bool IsCreature() const { return Data.Family == EnemyFamily::Creature; }

  bool _isOnFire = false;
  float _fireTick = 0;
  bool _entered = false;
  EnemyState _state = EnemyState::Spawn;
  engine::Sequence _attackSequence;
  float _attackElapsed = 0;
  double _startTime = 0;
  float _offset = 0;
  bool _offsetDrawn = false;
  bool _isBoss = false;
  float _maxHealth = 0;
  const ProjectileData* _projectileInfo = nullptr;
  const ProjectileData* _specialProjectileInfo = nullptr;
  int _atkCount = 0;
  int _attacksMade = 0;
  std::vector<CombatShip*> _shipTargets;
  engine::Vec3 _startingLocalPosition;
  engine::Tween _arrival;    // the one-second spawn call
  engine::Tween _deathCall;  // the call 0.15 s after death
  engine::Tween _armSwap;    // a zombie's empty hand turning back into its weapon
  // The pictures of the kind this object last played ("Enemies" atlas).
  struct KindSprites {
    bool ready = false;
    EnemyType type = EnemyType::CreatureBase;
    engine::SpriteRef frames[3], body, platform, armR, armL, emptyHand;
  } _sprites;
};
