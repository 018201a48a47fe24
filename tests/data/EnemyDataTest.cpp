#include <gtest/gtest.h>

#include <string>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Managers/Player.h"

namespace {

using EnemyCatalogue = FreshProfile;

const EnemyData& Find(EnemyType type) {
  for (const auto* list : {&EnemyData::Enemies(), &EnemyData::Bosses()}) {
    for (const EnemyData& e : *list) {
      if (e.Type == type) return e;
    }
  }
  ADD_FAILURE() << ToString(type);
  return EnemyData::Enemies().front();
}

}  // namespace

TEST_F(EnemyCatalogue, RowsInOrderWithTheirStats) {
  struct Row {
    EnemyType type;
    EnemyFamily family;
    EnemyArchetype archetype;
    DamageType vulnerable, resistant;
    float health, attack, special;
    int countForSpecial, targets;
    float cooldown;
    int world;
  };
  using T = EnemyType;
  using F = EnemyFamily;
  using A = EnemyArchetype;
  using D = DamageType;
  const Row bosses[] = {
      {T::CreatureBoss, F::Creature, A::Boss, D::Slash, D::Explosive, 200, 5, 7, 5, 2, 2.3f, 0},
      {T::SkeletonBoss, F::Skeleton, A::Boss, D::Explosive, D::Pierce, 120, 3, 10, 10, 1, 1.3f, 1},
      {T::ZombieBoss, F::Zombie, A::Boss, D::Pierce, D::Slash, 400, 5, 0, 5, 2, 2.7f, 2},
  };
  const Row enemies[] = {
      {T::CreatureBase, F::Creature, A::Base, D::Slash, D::Explosive, 4.5f, 1.3f, 0, -1, 0, 3.1f,
       0},
      {T::CreatureSpecial, F::Creature, A::Special, D::Slash, D::Explosive, 18, 3.4f, 0, -1, 0,
       3.8f, 0},
      {T::SkeletonBase, F::Skeleton, A::Base, D::Explosive, D::Pierce, 3, 0.7f, 0, -1, 0, 3, 1},
      {T::SkeletonSpecial, F::Skeleton, A::Special, D::Explosive, D::Pierce, 14, 2, 0, -1, 0, 1.5f,
       1},
      {T::ZombieBase, F::Zombie, A::Base, D::Pierce, D::Slash, 10, 0.5f, 0, -1, 0, 3.5f, 2},
      {T::ZombieSpecial, F::Zombie, A::Special, D::Pierce, D::Slash, 32, 1, 0, -1, 0, 4, 2},
  };
  auto check = [](const std::vector<EnemyData>& list, const Row* rows, size_t n, bool boss) {
    ASSERT_EQ(list.size(), n);
    for (size_t i = 0; i < n; ++i) {
      const Row& r = rows[i];
      const EnemyData& e = list[i];
      SCOPED_TRACE(e.InternalName);
      EXPECT_EQ(e.Type, r.type);
      EXPECT_EQ(e.InternalName, ToString(r.type));
      EXPECT_EQ(e.Family, r.family);
      EXPECT_EQ(e.Archetype, r.archetype);
      EXPECT_EQ(e.Vulnerable, r.vulnerable);
      EXPECT_EQ(e.Resistant, r.resistant);
      EXPECT_EQ(e._baseHealth, r.health);
      EXPECT_EQ(e._attack, r.attack);
      EXPECT_EQ(e._specialAttack, r.special);
      EXPECT_EQ(e.AttackCountForSpecial, r.countForSpecial);
      EXPECT_EQ(e.SpecialAttackTargets, r.targets);
      EXPECT_EQ(e.AttackCooldown, r.cooldown);
      EXPECT_EQ(e.WorldUnlock, r.world);
      EXPECT_EQ(e.IsBoss, boss);
      EXPECT_EQ(e.Scale, 1);
      EXPECT_NE(e.ProjectileData, nullptr);
    }
  };
  check(EnemyData::Bosses(), bosses, std::size(bosses), true);
  check(EnemyData::Enemies(), enemies, std::size(enemies), false);
}

TEST_F(EnemyCatalogue, StageFactorScalesTotalsAndPower) {
  struct Case {
    int stage;
    float factor, creatureBaseHealth, zombieSpecialPower;
  };
  // 1.0296^stage in single precision, then each product rounded to float.
  const Case cases[] = {
      {0, 1, 4.5f, 27.9699993f},
      {1, 1.02960002f, 4.63320017f, 28.7979126f},
      {10, 1.33870673f, 6.02418041f, 37.4436264f},
      {25, 2.07354569f, 9.33095551f, 57.9970741f},
      {50, 4.29959154f, 19.3481617f, 120.259575f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Player::SetStage(c.stage);
    EXPECT_EQ(EnemyData::StageFactor(), c.factor);
    EXPECT_EQ(Find(EnemyType::CreatureBase).TotalHealth(), c.creatureBaseHealth);
    EXPECT_EQ(Find(EnemyType::ZombieSpecial).Power(), c.zombieSpecialPower);
  }
  Player::SetStage(10);
  const EnemyData& boss = Find(EnemyType::CreatureBoss);
  EXPECT_EQ(boss.TotalAttack(), 5 * 1.33870673f);
  EXPECT_EQ(boss.TotalSpecialAttack(), 7 * 1.33870673f);
  EXPECT_EQ(Find(EnemyType::ZombieBoss).TotalSpecialAttack(), 0);
}

TEST_F(EnemyCatalogue, CopyTakesHealthOfTheCurrentStageAndSharesProjectiles) {
  const EnemyData& t = Find(EnemyType::CreatureBase);
  EXPECT_EQ(t.Health, 0);  // templates carry no live health
  EXPECT_EQ(EnemyData(t).Health, 4.5f);

  Player::SetStage(10);
  EnemyData copy(t);
  EXPECT_EQ(copy.Health, 6.02418041f);
  EXPECT_NEAR(copy.Health, 6.03f, 0.01f);
  EXPECT_EQ(copy.ProjectileData, t.ProjectileData);
  EXPECT_EQ(copy.AttackCooldown, t.AttackCooldown);

  const EnemyData& sb = Find(EnemyType::SkeletonBoss);
  const EnemyData bossCopy = sb;
  EXPECT_EQ(bossCopy.SpecialProjectileData, sb.SpecialProjectileData);
  EXPECT_EQ(bossCopy.Health, 120 * 1.33870673f);

  // Assignment behaves as the copy constructor.
  EnemyData assigned;
  assigned = t;
  EXPECT_EQ(assigned.Health, copy.Health);
  EXPECT_EQ(assigned.InternalName, "CreatureBase");
}

TEST_F(EnemyCatalogue, OrdinaryKindsNeverMakeSpecialAttacks) {
  for (const EnemyData& e : EnemyData::Enemies()) {
    EXPECT_EQ(e.AttackCountForSpecial, -1) << e.InternalName;
    EXPECT_EQ(e._specialAttack, 0) << e.InternalName;
    EXPECT_EQ(e.SpecialProjectileData, nullptr) << e.InternalName;
  }
}

TEST_F(EnemyCatalogue, AbsurdStagesGiveFiniteOrInfiniteTotalsNeverACrash) {
  Player::SetStage(-40);
  EXPECT_GT(EnemyData::StageFactor(), 0);
  EXPECT_LT(EnemyData::StageFactor(), 1);
  Player::SetStage(2147483647);
  EXPECT_TRUE(std::isinf(Find(EnemyType::ZombieBoss).TotalHealth()));
}
