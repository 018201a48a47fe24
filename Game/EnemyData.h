#pragma once
// One kind of enemy: family and archetype, damage affinities, base stats at stage 0, attack
// rhythm and projectiles. Bosses (one per family) and Enemies (the six ordinary kinds) form the
// catalogue, built on first use and never changed. The spawner picks a template and every
// spawned enemy holds its own copy, whose Health the copy constructor sets from the player's
// stage.
//
// Strength grows with the profile's stage through one factor, 1.0296^Stage in single precision
// (about 1.339 at stage 10, 2.07 at stage 25). The projectile records belong to the catalogue and
// are shared by every copy of a row: an enemy writes its damage into its row's record.
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/ProjectileData.h"
#include "Managers/SoundClips.h"

// How a kind looks and acts beyond its numbers, read by Enemy and the effects: a new kind is a
// row of the catalogue (and, if it acts in a new way, that way), never a test of its type there.
enum class EnemySpecial { None, Tentacles, Net, Summon };  // a boss's special attack
enum class EnemyWindUp { Frame, Swing, Raise };  // a boss's normal attack: a frame, or the arm
enum class EnemyDeathEffect { None, Creature, CreatureSpecial, Skeleton, Zombie };
inline constexpr int k_enemyDeathEffects = 5;
struct EnemyBehaviour {
  bool platform = true;       // a kind of parts stands on a platform
  bool leftArm = false;       // and shows its left arm
  bool captain = false;       // fires from the captain's muzzle; a boss's arm comes back after
  bool throwsWeapon = false;  // throws what it holds: the hand is empty for a second
  bool bossArms = false;      // the kraken's two arms
  EnemyWindUp windUp = EnemyWindUp::Frame;
  EnemySpecial special = EnemySpecial::None;
  const SoundClip* specialSound = nullptr;   // the clip of the special attack's blow, or none
  EnemyType minion = EnemyType::ZombieBase;  // whom a summon calls up
  EnemyDeathEffect deathEffect = EnemyDeathEffect::None;  // a boss's fall is its own show
};

class EnemyData {
 public:
  EnemyFamily Family = EnemyFamily::Creature;
  EnemyType Type = EnemyType::CreatureBase;
  EnemyArchetype Archetype = EnemyArchetype::Base;  // matched against the formation's element
  DamageType Vulnerable = DamageType::None;         // damage type that hurts this kind more
  DamageType Resistant = DamageType::None;          // damage type that hurts this kind less
  std::string InternalName;  // base of the kind's sprite names in atlas "Enemies"
  float _baseHealth = 0;     // health at stage 0, 4.5 for "CreatureBase"
  float Health = 0;          // health of this copy: TotalHealth when copied; 0 in templates
  float _attack = 0;         // attack at stage 0
  float _specialAttack = 0;  // special-attack damage at stage 0 (bosses only)
  bool IsBoss = false;
  int AttackCountForSpecial = -1;  // bosses: normal attacks before each special; else -1
  int SpecialAttackTargets = 0;    // targets hit by a special attack
  float AttackCooldown = 0;        // seconds between attacks, 3.1 for "CreatureBase"
  float Scale = 0;                 // display scale, 1 for every kind
  int WorldUnlock = 0;             // world index (Player::World / WorldType) that uses the kind
  ::ProjectileData* ProjectileData = nullptr;         // what a normal attack fires
  ::ProjectileData* SpecialProjectileData = nullptr;  // what a special attack fires, or none
  EnemyBehaviour Behaviour;

  static constexpr float k_HPPowerMult = 0.87f;
  static constexpr float k_AttackPowerMult = 0.13f;

  EnemyData() = default;  // an empty record, used to build the catalogue
  // Copies every field and sets Health to other.TotalHealth() at the current stage; the
  // projectile records are shared, not duplicated.
  EnemyData(const EnemyData& other);
  EnemyData& operator=(const EnemyData& other);

  static const std::vector<EnemyData>& Enemies();
  static const std::vector<EnemyData>& Bosses();
  // The template of a kind, boss or not, or nullptr for a number outside EnemyType.
  static const EnemyData* Find(EnemyType type);

  // 1.0296^Player::Stage().
  static float StageFactor();
  float TotalHealth() const;         // _baseHealth x StageFactor
  float TotalAttack() const;         // _attack x StageFactor
  float TotalSpecialAttack() const;  // _specialAttack x StageFactor
  // TotalAttack x 0.13 + TotalHealth x 0.87.
  float Power() const;
};
