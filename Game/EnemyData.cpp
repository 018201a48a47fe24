/*
 * Holds the fixed tables of enemy kinds and turns them into the catalogue that the rest of the
 * game reads. The first call to Enemies, Bosses or Find builds both lists: each stat row becomes
 * one EnemyData, joined by its EnemyType to its shots and its behaviour. The templates keep
 * stage-0 stats and a Health of 0. Copying one gives the copy full health for the player's current
 * stage, while the projectile records stay shared between template and copies. The Total functions
 * and Power read the stage anew on each call.
 */
#include "Game/EnemyData.h"

#include <span>

#include "Managers/Player.h"

namespace {

using F = EnemyFamily;
using T = EnemyType;
using A = EnemyArchetype;
using D = DamageType;
using P = ProjectileType;

// One enemy kind as the catalogue writes it. Every kind has Scale 1; only bosses count attacks
// towards a special one (the ordinary kinds carry -1 and no special shot).
struct Row {
  // The table rows are filled by position, so the order of these members is the order of the
  // columns. Neighbours of one type, such as vulnerable and resistant or the three floats from
  // baseHealth, can be swapped in a row without a compile error.
  const char* internalName;
  EnemyFamily family;
  EnemyType type;
  EnemyArchetype archetype;
  DamageType vulnerable, resistant;
  float baseHealth, attack, specialAttack;
  int attackCountForSpecial, specialAttackTargets;
  float attackCooldown;
  int worldUnlock;
};

// What a kind fires. Blank cells of the design are 0 here, and -1 in a trail column keeps the
// record's default (the bosses' shots keep all three).
struct ShotRow {
  // Owner and special together are the key MakeShot searches by, so a pair should stand in the
  // table once: a second row with the same pair would never be reached.
  EnemyType owner;
  bool special;  // the skeleton boss's net, fired by its special attack
  ProjectileType type;
  DamageType damage;
  float speed, parabolaHeight;
  bool hasRotation;
  float explosionArea, trailStartWidth, trailTime, trailAlpha;
};

// clang-format off
constexpr Row k_bosses[] = {
  // internalName    family       type               archetype   vulnerable    resistant     health attack special countForSpecial targets cooldown world
  {"CreatureBoss",    F::Creature, T::CreatureBoss,    A::Boss,    D::Slash,     D::Explosive, 200,   5,     7,      5,              2,      2.3,     0},
  {"SkeletonBoss",    F::Skeleton, T::SkeletonBoss,    A::Boss,    D::Explosive, D::Pierce,    120,   3,     10,     10,             1,      1.3,     1},
  {"ZombieBoss",      F::Zombie,   T::ZombieBoss,      A::Boss,    D::Pierce,    D::Slash,     400,   5,     0,      5,              2,      2.7,     2},
};

constexpr Row k_enemies[] = {  // the same columns
  {"CreatureBase",    F::Creature, T::CreatureBase,    A::Base,    D::Slash,     D::Explosive, 4.5,   1.3,   0,      -1,             0,      3.1,     0},
  {"CreatureSpecial", F::Creature, T::CreatureSpecial, A::Special, D::Slash,     D::Explosive, 18,    3.4,   0,      -1,             0,      3.8,     0},
  {"SkeletonBase",    F::Skeleton, T::SkeletonBase,    A::Base,    D::Explosive, D::Pierce,    3,     0.7,   0,      -1,             0,      3,       1},
  {"SkeletonSpecial", F::Skeleton, T::SkeletonSpecial, A::Special, D::Explosive, D::Pierce,    14,    2,     0,      -1,             0,      1.5,     1},
  {"ZombieBase",      F::Zombie,   T::ZombieBase,      A::Base,    D::Pierce,    D::Slash,     10,    0.5,   0,      -1,             0,      3.5,     2},
  {"ZombieSpecial",   F::Zombie,   T::ZombieSpecial,   A::Special, D::Pierce,    D::Slash,     32,    1,     0,      -1,             0,      4,       2},
};

// Each of the nine kinds has one row with special false; without it, its ProjectileData would be
// null. Only SkeletonBoss also has a row with special true, so the other kinds get a null
// SpecialProjectileData, the two other bosses included.
constexpr ShotRow k_shots[] = {
  // owner            special type       damage        speed parabola rotation explosion trailWidth trailTime trailAlpha
  {T::CreatureBoss,    false,  P::ink,    D::None,      5,    0,       false,   0,        -1,        -1,       -1},
  {T::SkeletonBoss,    false,  P::barrel, D::Explosive, 5,    0,       false,   0.75,     -1,        -1,       -1},
  {T::SkeletonBoss,    true,   P::net,    D::None,      5,    0,       false,   0,        -1,        -1,       -1},
  {T::ZombieBoss,      false,  P::hook,   D::None,      5,    0,       false,   0,        -1,        -1,       -1},
  {T::CreatureBase,    false,  P::spit,   D::None,      5,    0,       false,   0,        0.1,       0.25,     0.1},
  {T::CreatureSpecial, false,  P::thorn,  D::None,      6,    0,       false,   0,        0.15,      0.35,     0.3},
  {T::SkeletonBase,    false,  P::arrow,  D::None,      3,    2.5,     false,   0,        0.2,       0.35,     0.1},
  {T::SkeletonSpecial, false,  P::bullet, D::None,      6,    0,       false,   0,        0.2,       0.5,      0.3},
  {T::ZombieBase,      false,  P::sword,  D::None,      3,    1,       true,    0,        0.15,      0.35,     0.1},
  {T::ZombieSpecial,   false,  P::anchor, D::None,      2.3,  1,       false,   0,        0.3,       0.5,      0.3},
};
// How each kind looks and acts (EnemyBehaviour); a kind left out keeps the defaults.
struct BehaviourRow {
  EnemyType owner;
  EnemyBehaviour behaviour;
};
using W = EnemyWindUp;
using S = EnemySpecial;
using X = EnemyDeathEffect;
// Designated initialisers must follow the order in which EnemyBehaviour declares its members; a
// member left out takes the default written there. SkeletonBoss, for example, names no
// specialSound and so has a null one.
const BehaviourRow k_behaviours[] = {
  {T::CreatureBoss,    {.bossArms = true, .windUp = W::Frame, .special = S::Tentacles,
                        .specialSound = &clips::EnemyHit}},
  {T::SkeletonBoss,    {.platform = false, .captain = true, .windUp = W::Raise, .special = S::Net}},
  {T::ZombieBoss,      {.captain = true, .throwsWeapon = true, .windUp = W::Swing,
                        .special = S::Summon, .specialSound = &clips::Horn, .minion = T::ZombieBase}},
  {T::CreatureBase,    {.deathEffect = X::Creature}},
  {T::CreatureSpecial, {.deathEffect = X::CreatureSpecial}},
  {T::SkeletonBase,    {.deathEffect = X::Skeleton}},
  {T::SkeletonSpecial, {.leftArm = true, .deathEffect = X::Skeleton}},
  {T::ZombieBase,      {.throwsWeapon = true, .deathEffect = X::Zombie}},
  {T::ZombieSpecial,   {.throwsWeapon = true, .deathEffect = X::Zombie}},
};
// clang-format on

EnemyBehaviour BehaviourOf(EnemyType type) {
  for (const BehaviourRow& r : k_behaviours)
    if (r.owner == type) return r.behaviour;
  // A kind without a row still gets a usable behaviour: a platform, the Frame wind-up, no special
  // attack and no death effect.
  return {};
}

// The kind's shot of the given sort as a catalogue record, or none.
ProjectileData* MakeShot(EnemyType owner, bool special) {
  // The first row that matches both parts of the key wins. For SkeletonBoss, special false yields
  // the barrel and special true the net.
  for (const ShotRow& r : k_shots) {
    if (r.owner != owner || r.special != special) continue;
    return MakeProjectile({.type = r.type,
                           .damage = r.damage,
                           .speed = r.speed,
                           .parabolaHeight = r.parabolaHeight,
                           .hasRotation = r.hasRotation,
                           .explosionArea = r.explosionArea,
                           .trailStartWidth = r.trailStartWidth,
                           .trailTime = r.trailTime,
                           .trailAlpha = r.trailAlpha});
  }
  return nullptr;
}

// Builds the rows in place (records are never relocated), each with its shots.
std::vector<EnemyData> Build(std::span<const Row> rows, bool boss) {
  std::vector<EnemyData> list;
  // Reserving the full size keeps emplace_back from moving rows. EnemyData declares its own copy
  // constructor and so has no implicit move: a reallocation would copy the rows already built and
  // give them a stage-scaled Health instead of the 0 a template holds.
  list.reserve(rows.size());
  for (const Row& r : rows) {
    EnemyData& e = list.emplace_back();
    e.InternalName = r.internalName;
    e.Family = r.family;
    e.Type = r.type;
    e.Archetype = r.archetype;
    e.Vulnerable = r.vulnerable;
    e.Resistant = r.resistant;
    e._baseHealth = r.baseHealth;
    e._attack = r.attack;
    e._specialAttack = r.specialAttack;
    // Boss status comes from the table a row stands in, not from a column or from its archetype.
    e.IsBoss = boss;
    e.AttackCountForSpecial = r.attackCountForSpecial;
    e.SpecialAttackTargets = r.specialAttackTargets;
    e.AttackCooldown = r.attackCooldown;
    e.Scale = 1;
    e.WorldUnlock = r.worldUnlock;
    e.ProjectileData = MakeShot(r.type, false);
    e.SpecialProjectileData = MakeShot(r.type, true);
    e.Behaviour = BehaviourOf(r.type);
  }
  return list;
}

struct Catalogue {
  std::vector<EnemyData> bosses = Build(k_bosses, true);
  std::vector<EnemyData> enemies = Build(k_enemies, false);
};

// This overload without arguments is the only way to the finished catalogue; the one with
// arguments makes a new list on each call.
const Catalogue& Build() {
  // A function-local static is built once, on the first call, and stays put, so references and
  // pointers into its lists remain valid while the program runs. Nothing called during the build
  // may ask for the catalogue again, since re-entering the initialisation of a static is undefined
  // behaviour.
  static const Catalogue s_catalogue;
  return s_catalogue;
}

}  // namespace

// The members first take their defaults from the class, then the assignment fills them, so both
// ways of copying follow the same rule for Health.
EnemyData::EnemyData(const EnemyData& other) { *this = other; }

// Every field is copied by hand. A field added to EnemyData must be added here too, or spawned
// enemies will silently keep its default.
EnemyData& EnemyData::operator=(const EnemyData& other) {
  Family = other.Family;
  Type = other.Type;
  Archetype = other.Archetype;
  Vulnerable = other.Vulnerable;
  Resistant = other.Resistant;
  InternalName = other.InternalName;
  _baseHealth = other._baseHealth;
  _attack = other._attack;
  _specialAttack = other._specialAttack;
  IsBoss = other.IsBoss;
  AttackCountForSpecial = other.AttackCountForSpecial;
  SpecialAttackTargets = other.SpecialAttackTargets;
  AttackCooldown = other.AttackCooldown;
  Scale = other.Scale;
  WorldUnlock = other.WorldUnlock;
  // Only the pointers are copied: a change made to a record through one enemy is seen by every
  // other enemy of that row and by the template.
  ProjectileData = other.ProjectileData;
  SpecialProjectileData = other.SpecialProjectileData;
  Behaviour = other.Behaviour;
  // Health is worked out anew rather than copied, so copying the data of a wounded enemy gives a
  // full one. A CreatureBase copied at stage 10 gets 4.5 x 1.339, about 6.02. The value is fixed
  // at that moment: a later change of stage alters TotalHealth but not this Health.
  Health = other.TotalHealth();
  return *this;
}

const std::vector<EnemyData>& EnemyData::Enemies() { return Build().enemies; }
const std::vector<EnemyData>& EnemyData::Bosses() { return Build().bosses; }

const EnemyData* EnemyData::Find(EnemyType type) {
  // Ordinary kinds are searched before bosses. The result points at the template itself, whose
  // Health is 0, so a caller that needs a living enemy's health must copy it or ask TotalHealth.
  for (const auto* list : {&Build().enemies, &Build().bosses})
    for (const EnemyData& e : *list)
      if (e.Type == type) return &e;
  return nullptr;
}

// At stage 0 the factor is 1, which leaves the table values as they are.
float EnemyData::StageFactor() { return Arith::Pow(1.0296f, static_cast<float>(Player::Stage())); }

float EnemyData::TotalHealth() const { return _baseHealth * StageFactor(); }
float EnemyData::TotalAttack() const { return _attack * StageFactor(); }
float EnemyData::TotalSpecialAttack() const { return _specialAttack * StageFactor(); }

// Health dominates the score, while special damage and cooldown do not count. CreatureBase at
// stage 0 scores 1.3 x 0.13 + 4.5 x 0.87 = 4.084. Both terms carry the stage factor, so the ratio
// between two kinds is the same at every stage, apart from rounding.
float EnemyData::Power() const {
  return TotalAttack() * k_AttackPowerMult + TotalHealth() * k_HPPowerMult;
}
