#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Game/ProjectileData.h"

namespace {

const ProjectileData& PieceProjectile(PieceType type) {
  return *PieceData::Find(type)->ProjectileData;
}

const EnemyData& FindEnemy(EnemyType type) {
  for (const auto* list : {&EnemyData::Enemies(), &EnemyData::Bosses()}) {
    for (const EnemyData& e : *list) {
      if (e.Type == type) return e;
    }
  }
  ADD_FAILURE() << ToString(type);
  return EnemyData::Enemies().front();
}

}  // namespace

TEST(ProjectileData, DefaultsAreZeroExceptTheTrail) {
  const ProjectileData p;
  EXPECT_EQ(p.Speed, 0);
  EXPECT_EQ(p.Hits, 0);
  EXPECT_FALSE(p.HasRotation);
  EXPECT_EQ(p.DamageType, DamageType::None);
  EXPECT_EQ(p.TrailStartWidth, 0.1f);
  EXPECT_EQ(p.TrailTime, 0.5f);
  EXPECT_EQ(p.TrailStartColor, engine::Color(1, 1, 1, 0.2f));
}

TEST(ProjectileData, CopyLeavesHitsForItsUnitToSet) {
  const ProjectileData& saw = PieceProjectile(PieceType::Sawblade);
  ASSERT_EQ(saw.Hits, 2);  // the template itself keeps its counts
  ASSERT_EQ(saw.HitsUpgrade, 1);
  ProjectileData copy(saw);
  EXPECT_EQ(copy.Hits, 0);
  EXPECT_EQ(copy.HitsUpgrade, 0);
  EXPECT_EQ(copy.Speed, 8);
  EXPECT_TRUE(copy.HasRotation);
  EXPECT_EQ(copy.TrailStartColor, engine::Color(1, 1, 1, 0.15f));
  // The unit sets Hits from the template: a level-2 saw blade bounces 2 + 2 x 1 = 4 times.
  const int level = 2;
  copy.Hits = saw.Hits + level * saw.HitsUpgrade;
  EXPECT_EQ(copy.Hits, 4);

  ProjectileData assigned;
  assigned.Hits = 9;
  assigned = saw;
  EXPECT_EQ(assigned.Hits, 0);
  EXPECT_EQ(assigned.Speed, 8);

  // Every other field survives a copy.
  const ProjectileData& harpoon = PieceProjectile(PieceType::Harpoon);
  const ProjectileData h(harpoon);
  EXPECT_EQ(h.Penetration, 1);
  EXPECT_EQ(h.PenetrationUpgrade, 1);
  EXPECT_EQ(h.TrailTime, 0.45f);
  const ProjectileData b(PieceProjectile(PieceType::Bomber));
  EXPECT_EQ(b.ExplosionArea, 0.5f);
  EXPECT_EQ(b.ExplosionAreaUpgrade, 0.1f);
  EXPECT_EQ(b.ParabolaHeight, 2);
}

TEST(ProjectileData, PieceRecordsMatchTheirOwners) {
  struct Row {
    PieceType owner;
    ProjectileType type;
    DamageType damage;
    float speed, parabola, trailWidth, trailTime, trailAlpha;
  };
  const Row rows[] = {
      {PieceType::Swordman, ProjectileType::swordsman, DamageType::Slash, 2.5f, 1, 0.15f, 0.5f,
       0.1f},
      {PieceType::Rifleman, ProjectileType::rifleman, DamageType::Pierce, 3, 0, 0.05f, 0.25f, 0.2f},
      {PieceType::Bomber, ProjectileType::bomber, DamageType::Explosive, 2, 2, 0.15f, 0.25f, 0.2f},
      {PieceType::Cannon, ProjectileType::cannon, DamageType::Explosive, 2, 0.5f, 0.2f, 0.25f,
       0.3f},
      {PieceType::Harpoon, ProjectileType::harpoon, DamageType::Pierce, 5, 0, 0.05f, 0.45f, 0.1f},
      {PieceType::Sawblade, ProjectileType::sawblade, DamageType::Slash, 8, 0, 0.1f, 0.5f, 0.15f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(ToString(r.owner)));
    const ProjectileData& p = PieceProjectile(r.owner);
    EXPECT_EQ(p.Type, r.type);
    EXPECT_EQ(p.DamageType, r.damage);
    EXPECT_EQ(p.Speed, r.speed);
    EXPECT_EQ(p.ParabolaHeight, r.parabola);
    EXPECT_EQ(p.Scale, 1);
    EXPECT_EQ(p.LifeTime, 5);
    EXPECT_EQ(p.TrailStartWidth, r.trailWidth);
    EXPECT_EQ(p.TrailTime, r.trailTime);
    EXPECT_EQ(p.TrailStartColor, engine::Color(1, 1, 1, r.trailAlpha));
  }
  // The cannon deals explosive damage with no explosion area at any level.
  EXPECT_EQ(PieceProjectile(PieceType::Cannon).ExplosionArea, 0);
  EXPECT_EQ(PieceProjectile(PieceType::Cannon).ExplosionAreaUpgrade, 0);
}

TEST(ProjectileData, EnemyRecordsMatchTheirOwners) {
  struct Row {
    EnemyType owner;
    ProjectileType type;
    float speed, parabola, trailWidth, trailTime, trailAlpha;
    bool rotation;
  };
  const Row rows[] = {
      {EnemyType::CreatureBoss, ProjectileType::ink, 5, 0, 0.1f, 0.5f, 0.2f, false},
      {EnemyType::ZombieBoss, ProjectileType::hook, 5, 0, 0.1f, 0.5f, 0.2f, false},
      {EnemyType::CreatureBase, ProjectileType::spit, 5, 0, 0.1f, 0.25f, 0.1f, false},
      {EnemyType::CreatureSpecial, ProjectileType::thorn, 6, 0, 0.15f, 0.35f, 0.3f, false},
      {EnemyType::SkeletonBase, ProjectileType::arrow, 3, 2.5f, 0.2f, 0.35f, 0.1f, false},
      {EnemyType::SkeletonSpecial, ProjectileType::bullet, 6, 0, 0.2f, 0.5f, 0.3f, false},
      {EnemyType::ZombieBase, ProjectileType::sword, 3, 1, 0.15f, 0.35f, 0.1f, true},
      {EnemyType::ZombieSpecial, ProjectileType::anchor, 2.3f, 1, 0.3f, 0.5f, 0.3f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(ToString(r.owner)));
    const EnemyData& e = FindEnemy(r.owner);
    ASSERT_NE(e.ProjectileData, nullptr);
    const ProjectileData& p = *e.ProjectileData;
    EXPECT_EQ(p.Type, r.type);
    EXPECT_EQ(p.DamageType, DamageType::None);
    EXPECT_EQ(p.Speed, r.speed);
    EXPECT_EQ(p.ParabolaHeight, r.parabola);
    EXPECT_EQ(p.HasRotation, r.rotation);
    EXPECT_EQ(p.TrailStartWidth, r.trailWidth);
    EXPECT_EQ(p.TrailTime, r.trailTime);
    EXPECT_EQ(p.TrailStartColor, engine::Color(1, 1, 1, r.trailAlpha));
    EXPECT_EQ(p.LifeTime, 5);
    EXPECT_EQ(e.SpecialProjectileData, nullptr);
  }
  // The skeleton boss throws explosive barrels and, as its special attack, a net.
  const EnemyData& skeletonBoss = FindEnemy(EnemyType::SkeletonBoss);
  EXPECT_EQ(skeletonBoss.ProjectileData->Type, ProjectileType::barrel);
  EXPECT_EQ(skeletonBoss.ProjectileData->DamageType, DamageType::Explosive);
  EXPECT_EQ(skeletonBoss.ProjectileData->ExplosionArea, 0.75f);
  ASSERT_NE(skeletonBoss.SpecialProjectileData, nullptr);
  EXPECT_EQ(skeletonBoss.SpecialProjectileData->Type, ProjectileType::net);
  EXPECT_EQ(skeletonBoss.SpecialProjectileData->DamageType, DamageType::None);
}
