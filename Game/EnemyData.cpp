#include "Game/EnemyData.h"

#include <deque>

#include "Managers/Player.h"

namespace {

using D = DamageType;

// A boss's plain shot: speed 5, straight, default trail.
ProjectileData* Plain(ProjectileType type, D damage, float explosionArea = 0) {
  return MakeProjectile({.type = type, .damage = damage, .speed = 5, .explosionArea = explosionArea});
}

// A base or special enemy's shot with its own trail (start width, time, white at alpha).
ProjectileData* Shot(ProjectileType type, float speed, float parabolaHeight, bool hasRotation,
                     float trailStartWidth, float trailTime, float trailAlpha) {
  return MakeProjectile({.type = type,
                         .damage = D::None,
                         .speed = speed,
                         .parabolaHeight = parabolaHeight,
                         .hasRotation = hasRotation,
                         .trailStartWidth = trailStartWidth,
                         .trailTime = trailTime,
                         .trailAlpha = trailAlpha});
}

struct Row {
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

void Fill(EnemyData& e, const Row& r, bool boss) {
  e.InternalName = r.internalName;
  e.Family = r.family;
  e.Type = r.type;
  e.Archetype = r.archetype;
  e.Vulnerable = r.vulnerable;
  e.Resistant = r.resistant;
  e._baseHealth = r.baseHealth;
  e._attack = r.attack;
  e._specialAttack = r.specialAttack;
  e.IsBoss = boss;
  e.AttackCountForSpecial = r.attackCountForSpecial;
  e.SpecialAttackTargets = r.specialAttackTargets;
  e.AttackCooldown = r.attackCooldown;
  e.Scale = 1;
  e.WorldUnlock = r.worldUnlock;
}

struct Catalogue {
  std::vector<EnemyData> bosses;
  std::vector<EnemyData> enemies;
};

const Catalogue& Build() {
  static const Catalogue s_catalogue = [] {
    using F = EnemyFamily;
    using T = EnemyType;
    using A = EnemyArchetype;
    using D = DamageType;
    Catalogue c;
    // Records are built in place and never relocated.
    c.bosses.reserve(3);
    c.enemies.reserve(6);

    EnemyData& creatureBoss = c.bosses.emplace_back();
    Fill(creatureBoss,
         {"CreatureBoss", F::Creature, T::CreatureBoss, A::Boss, D::Slash, D::Explosive, 200, 5, 7,
          5, 2, 2.3f, 0},
         true);
    creatureBoss.ProjectileData = Plain(ProjectileType::ink, D::None);

    EnemyData& skeletonBoss = c.bosses.emplace_back();
    Fill(skeletonBoss,
         {"SkeletonBoss", F::Skeleton, T::SkeletonBoss, A::Boss, D::Explosive, D::Pierce, 120, 3,
          10, 10, 1, 1.3f, 1},
         true);
    skeletonBoss.ProjectileData = Plain(ProjectileType::barrel, D::Explosive, 0.75f);
    skeletonBoss.SpecialProjectileData = Plain(ProjectileType::net, D::None);

    EnemyData& zombieBoss = c.bosses.emplace_back();
    Fill(zombieBoss,
         {"ZombieBoss", F::Zombie, T::ZombieBoss, A::Boss, D::Pierce, D::Slash, 400, 5, 0, 5, 2,
          2.7f, 2},
         true);
    zombieBoss.ProjectileData = Plain(ProjectileType::hook, D::None);

    const Row rows[] = {
        {"CreatureBase", F::Creature, T::CreatureBase, A::Base, D::Slash, D::Explosive, 4.5f, 1.3f,
         0, -1, 0, 3.1f, 0},
        {"CreatureSpecial", F::Creature, T::CreatureSpecial, A::Special, D::Slash, D::Explosive, 18,
         3.4f, 0, -1, 0, 3.8f, 0},
        {"SkeletonBase", F::Skeleton, T::SkeletonBase, A::Base, D::Explosive, D::Pierce, 3, 0.7f, 0,
         -1, 0, 3, 1},
        {"SkeletonSpecial", F::Skeleton, T::SkeletonSpecial, A::Special, D::Explosive, D::Pierce,
         14, 2, 0, -1, 0, 1.5f, 1},
        {"ZombieBase", F::Zombie, T::ZombieBase, A::Base, D::Pierce, D::Slash, 10, 0.5f, 0, -1, 0,
         3.5f, 2},
        {"ZombieSpecial", F::Zombie, T::ZombieSpecial, A::Special, D::Pierce, D::Slash, 32, 1, 0,
         -1, 0, 4, 2},
    };
    ProjectileData* projectiles[] = {
        Shot(ProjectileType::spit, 5, 0, false, 0.1f, 0.25f, 0.1f),
        Shot(ProjectileType::thorn, 6, 0, false, 0.15f, 0.35f, 0.3f),
        Shot(ProjectileType::arrow, 3, 2.5f, false, 0.2f, 0.35f, 0.1f),
        Shot(ProjectileType::bullet, 6, 0, false, 0.2f, 0.5f, 0.3f),
        Shot(ProjectileType::sword, 3, 1, true, 0.15f, 0.35f, 0.1f),
        Shot(ProjectileType::anchor, 2.3f, 1, false, 0.3f, 0.5f, 0.3f),
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
      EnemyData& e = c.enemies.emplace_back();
      Fill(e, rows[i], false);
      e.ProjectileData = projectiles[i];
    }
    return c;
  }();
  return s_catalogue;
}

}  // namespace

EnemyData::EnemyData(const EnemyData& other) { *this = other; }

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
  ProjectileData = other.ProjectileData;
  SpecialProjectileData = other.SpecialProjectileData;
  Health = other.TotalHealth();
  return *this;
}

const std::vector<EnemyData>& EnemyData::Enemies() { return Build().enemies; }
const std::vector<EnemyData>& EnemyData::Bosses() { return Build().bosses; }

float EnemyData::StageFactor() { return Arith::Pow(1.0296f, static_cast<float>(Player::Stage())); }

float EnemyData::TotalHealth() const { return _baseHealth * StageFactor(); }
float EnemyData::TotalAttack() const { return _attack * StageFactor(); }
float EnemyData::TotalSpecialAttack() const { return _specialAttack * StageFactor(); }

float EnemyData::Power() const {
  return TotalAttack() * k_AttackPowerMult + TotalHealth() * k_HPPowerMult;
}
