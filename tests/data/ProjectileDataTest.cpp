#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Game/ProjectileData.h"

namespace {

const ProjectileData& PieceProjectile(PieceType type) {
  return *PieceData::Find(type)->ProjectileData;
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

// The records' numbers are held field by field by the catalogue file (DataDumpTest); here are
// the rules every record keeps, and the two that the design calls out.
TEST(ProjectileData, EveryRecordFliesFiveSecondsAtScaleOneAndOnlyTheSkeletonBossHasASpecial) {
  std::vector<const ProjectileData*> records;
  for (const PieceData& d : PieceData::PieceList())
    if (d.ProjectileData) records.push_back(d.ProjectileData);
  for (const auto* list : {&EnemyData::Enemies(), &EnemyData::Bosses()}) {
    for (const EnemyData& e : *list) {
      records.push_back(e.ProjectileData);
      EXPECT_EQ(e.SpecialProjectileData != nullptr, e.Type == EnemyType::SkeletonBoss)
          << e.InternalName;
      if (e.SpecialProjectileData) records.push_back(e.SpecialProjectileData);
    }
  }
  ASSERT_EQ(records.size(), 6u + 9u + 1u);  // six crew and weapon kinds, nine enemies, the net
  for (const ProjectileData* p : records) {
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(std::string(ToString(p->Type)));
    EXPECT_EQ(p->Scale, 1);
    EXPECT_EQ(p->LifeTime, 5);
    EXPECT_GT(p->Speed, 0);
  }
  // The cannon deals explosive damage with no explosion area at any level.
  EXPECT_EQ(PieceProjectile(PieceType::Cannon).DamageType, DamageType::Explosive);
  EXPECT_EQ(PieceProjectile(PieceType::Cannon).ExplosionArea, 0);
  EXPECT_EQ(PieceProjectile(PieceType::Cannon).ExplosionAreaUpgrade, 0);
  // The skeleton boss throws explosive barrels and, as its special attack, a net.
  const EnemyData& skeletonBoss = *EnemyData::Find(EnemyType::SkeletonBoss);
  EXPECT_EQ(skeletonBoss.ProjectileData->Type, ProjectileType::barrel);
  EXPECT_EQ(skeletonBoss.SpecialProjectileData->Type, ProjectileType::net);
}
