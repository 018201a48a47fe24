/*
 * Checks the enemy catalogue's structure and the way its numbers grow with the stage. Rows hold
 * base values, and the totals multiply them by StageFactor, which follows the stage last set
 * through Player. Copying a row is what gives an enemy its live health, so a test sets the stage
 * before it copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Managers/Player.h"

namespace {

using EnemyCatalogue = FreshProfile;

// EXPECT_NE records a failure without leaving the function, so the first enemy stands in for a
// missing one and the reference stays valid.
const EnemyData& Find(EnemyType type) {
  const EnemyData* e = EnemyData::Find(type);
  EXPECT_NE(e, nullptr) << ToString(type);
  return e ? *e : EnemyData::Enemies().front();
}

}  // namespace

// The rows' numbers are held field by field by the catalogue file (DataDumpTest); here are the
// rules the spawner relies on: every world finds its boss, a Special and a Base, and every kind
// fires and is drawn by its own name.
TEST_F(EnemyCatalogue, EveryWorldHasItsBossSpecialAndBaseAndEveryKindFires) {
  for (const EnemyData& e : EnemyData::Bosses()) {
    SCOPED_TRACE(e.InternalName);
    EXPECT_TRUE(e.IsBoss);
    EXPECT_EQ(e.Archetype, EnemyArchetype::Boss);
  }
  for (const EnemyData& e : EnemyData::Enemies()) {
    SCOPED_TRACE(e.InternalName);
    EXPECT_FALSE(e.IsBoss);
    EXPECT_NE(e.Archetype, EnemyArchetype::Boss);
  }
  for (const auto* list : {&EnemyData::Enemies(), &EnemyData::Bosses()}) {
    for (const EnemyData& e : *list) {
      EXPECT_EQ(e.InternalName, ToString(e.Type));
      EXPECT_NE(e.ProjectileData, nullptr) << e.InternalName;
      EXPECT_GT(e.AttackCooldown, 0) << e.InternalName;
    }
  }
  // Walks the enum from 0 up, so a type added without a catalogue row fails here.
  for (int i = 0; i < EnumCount<EnemyType>(); ++i) {
    const EnemyData* e = EnemyData::Find(static_cast<EnemyType>(i));
    ASSERT_NE(e, nullptr) << i;
    EXPECT_EQ(e->Type, static_cast<EnemyType>(i));
  }
  // A value outside the enum gives null, not some other row.
  EXPECT_EQ(EnemyData::Find(static_cast<EnemyType>(99)), nullptr);
  for (int world = 0; world < 3; ++world) {
    SCOPED_TRACE(testing::Message() << "world " << world);
    auto count = [world](const std::vector<EnemyData>& list, EnemyArchetype a) {
      return std::count_if(list.begin(), list.end(), [&](const EnemyData& e) {
        return e.WorldUnlock == world && e.Archetype == a;
      });
    };
    // Exactly one boss per world, but one or more of the other two archetypes.
    EXPECT_EQ(count(EnemyData::Bosses(), EnemyArchetype::Boss), 1);
    EXPECT_GE(count(EnemyData::Enemies(), EnemyArchetype::Special), 1);
    EXPECT_GE(count(EnemyData::Enemies(), EnemyArchetype::Base), 1);
  }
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
    // Totals are worked out on each call, so the same row gives new results after this. At stage
    // 1, 4.5 x 1.0296 = 4.6332.
    Player::SetStage(c.stage);
    // These comparisons are exact, so even a changed order of multiplication that rounds
    // differently can fail them.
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
  // On a fresh profile the factor is 1, so the copy gets the base health of 4.5 although the
  // template's own Health is 0.
  EXPECT_EQ(EnemyData(t).Health, 4.5f);

  Player::SetStage(10);
  EnemyData copy(t);
  EXPECT_EQ(copy.Health, 6.02418041f);
  EXPECT_NEAR(copy.Health, 6.03f, 0.01f);
  // Equal pointers: the copy refers to the same projectile record and does not clone it.
  EXPECT_EQ(copy.ProjectileData, t.ProjectileData);
  EXPECT_EQ(copy.AttackCooldown, t.AttackCooldown);

  const EnemyData& sb = Find(EnemyType::SkeletonBoss);
  const EnemyData bossCopy = sb;
  EXPECT_EQ(bossCopy.SpecialProjectileData, sb.SpecialProjectileData);
  EXPECT_EQ(bossCopy.Health, 120 * 1.33870673f);

  // Assignment behaves as the copy constructor.
  EnemyData assigned;
  // Health is worked out here too; a plain memberwise assignment would have brought over the
  // template's 0.
  assigned = t;
  EXPECT_EQ(assigned.Health, copy.Health);
  EXPECT_EQ(assigned.InternalName, "CreatureBase");
}

TEST_F(EnemyCatalogue, OrdinaryKindsNeverMakeSpecialAttacks) {
  for (const EnemyData& e : EnemyData::Enemies()) {
    // A count of -1 goes with having no special attack, so all three fields must agree.
    EXPECT_EQ(e.AttackCountForSpecial, -1) << e.InternalName;
    EXPECT_EQ(e._specialAttack, 0) << e.InternalName;
    EXPECT_EQ(e.SpecialProjectileData, nullptr) << e.InternalName;
  }
}

TEST_F(EnemyCatalogue, AbsurdStagesGiveFiniteOrInfiniteTotalsNeverACrash) {
  // A negative stage shrinks the factor: 1.0296 to the power -40 is about 0.31.
  Player::SetStage(-40);
  EXPECT_GT(EnemyData::StageFactor(), 0);
  EXPECT_LT(EnemyData::StageFactor(), 1);
  // The largest int overflows the float power to infinity, which the total then carries.
  Player::SetStage(2147483647);
  EXPECT_TRUE(std::isinf(Find(EnemyType::ZombieBoss).TotalHealth()));
}
