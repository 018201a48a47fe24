#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "FreshProfile.h"
#include "Game/PieceData.h"
#include "Managers/Player.h"

namespace {

using PieceCatalogue = FreshProfile;

const PieceData& Template(PieceType type) {
  const PieceData* t = PieceData::Find(type);
  EXPECT_NE(t, nullptr) << ToString(type);
  return *t;
}

PieceData AtLevel(PieceType type, int level) {
  PieceData copy(Template(type));
  copy.Level = level;
  return copy;
}

}  // namespace

// The records' own numbers, their order and their shapes are held field by field by the
// catalogue file (DataDumpTest); here are the rules every record keeps.
TEST_F(PieceCatalogue, EveryKindButSailHasOneTemplateBuiltOnce) {
  const auto& list = PieceData::PieceList();
  for (int i = 0; i < EnumCount<PieceType>(); ++i) {
    const PieceType type = static_cast<PieceType>(i);
    const auto count = std::count_if(list.begin(), list.end(),
                                     [type](const PieceData& d) { return d.Type == type; });
    EXPECT_EQ(count, type == PieceType::Sail ? 0 : 1) << ToString(type);
  }
  EXPECT_EQ(PieceData::Find(PieceType::Sail), nullptr);
  EXPECT_EQ(PieceData::Find(static_cast<PieceType>(99)), nullptr);
  EXPECT_EQ(&PieceData::PieceList(), &list);  // built once
  for (int threshold : PieceData::MergeUnlock) EXPECT_EQ(threshold, 0);
}

TEST_F(PieceCatalogue, EveryTemplateKeepsTheRulesOfItsFamilyAndItsShape) {
  for (const PieceData& t : PieceData::PieceList()) {
    SCOPED_TRACE(t.Name);
    EXPECT_EQ(t.Level, 0);
    EXPECT_FALSE(t.Description.empty());
    // Only crew and weapons fire; only ships have a deck.
    const bool fires = t.SuperType == PieceSuperType::Crew || t.SuperType == PieceSuperType::Weapon;
    EXPECT_EQ(t.ProjectileData != nullptr, fires);
    EXPECT_EQ(!t.ConnectionData.empty(), t.SuperType == PieceSuperType::Ship);
    // The anchor is covered, and Height and Width count the footprint's distinct rows and
    // columns, in the template and in every copy.
    std::set<int> rows, cols;
    bool hasAnchor = false;
    for (Vector2Int c : t.FootprintData) {
      rows.insert(c.y);
      cols.insert(c.x);
      hasAnchor |= c == Vector2Int(0, 0);
    }
    EXPECT_TRUE(hasAnchor);
    const PieceData copy(t);
    for (const PieceData* d : {&t, &copy}) {
      EXPECT_EQ(d->Height, static_cast<int>(rows.size()));
      EXPECT_EQ(d->Width, static_cast<int>(cols.size()));
    }
  }
  // Shapes that do not fill their bounding box count rows and columns, not cells.
  EXPECT_EQ(Template(PieceType::Harpoon).Height, 2);
  EXPECT_EQ(Template(PieceType::Harpoon).Width, 1);
  EXPECT_EQ(Template(PieceType::stealth_ship).Height, 2);
  EXPECT_EQ(Template(PieceType::stealth_ship).Width, 3);
  EXPECT_EQ(Template(PieceType::gold_ship).Width, 3);
}

TEST_F(PieceCatalogue, CopySharesArraysAndProjectileAndKeepsItsOwnLevel) {
  const PieceData& t = Template(PieceType::gold_ship);
  PieceData copy(t);
  copy.Level = 3;
  PieceData again(copy);  // a copy of a copy keeps the level and the references
  EXPECT_EQ(again.Level, 3);
  EXPECT_EQ(again.FootprintData.data(), t.FootprintData.data());
  EXPECT_EQ(again.ConnectionData.data(), t.ConnectionData.data());
  EXPECT_EQ(again.LifePosition, t.LifePosition);
  EXPECT_EQ(t.Level, 0);  // the template never changes

  const PieceData& saw = Template(PieceType::Sawblade);
  PieceData sawCopy = saw;
  EXPECT_EQ(sawCopy.ProjectileData, saw.ProjectileData);

  // Assignment recomputes the shape as the copy constructor does.
  PieceData assigned;
  assigned = Template(PieceType::sniper_ship);
  EXPECT_EQ(assigned.Height, 3);
  EXPECT_EQ(assigned.Width, 2);
}

TEST_F(PieceCatalogue, PricesSellValuesAndIncomesByMergeLevel) {
  struct Case {
    PieceType type;
    int price[6], value[6];
  };
  const Case cases[] = {
      {PieceType::Swordman, {3, 5, 8, 12, 20, 31}, {2, 3, 4, 6, 10, 16}},
      {PieceType::basic_ship_1, {6, 10, 15, 25, 39, 63}, {3, 5, 8, 13, 20, 32}},
  };
  for (const Case& c : cases) {
    for (int level = 0; level <= 5; ++level) {
      SCOPED_TRACE(std::string(ToString(c.type)) + " level " + std::to_string(level));
      const PieceData p = AtLevel(c.type, level);
      EXPECT_EQ(p.Price(), c.price[level]);
      EXPECT_EQ(p.Value(), c.value[level]);
    }
  }
  const int gold[] = {1, 3, 5, 9, 13, 17};
  const int ammo[] = {3, 6, 12, 24, 48, 96};
  for (int level = 0; level <= 5; ++level) {
    EXPECT_EQ(AtLevel(PieceType::gold_ship, level).GoldCoinGen(), gold[level]) << level;
    EXPECT_EQ(AtLevel(PieceType::Ammo1x1, level).AmmoGen(), ammo[level]) << level;
    EXPECT_EQ(AtLevel(PieceType::Cannon, level).AmmoGen(), 0);  // no ammunition effect
  }
}

TEST_F(PieceCatalogue, AttackAndHealthWithMergeTreeAndCollectionLevels) {
  // At level 0 with an empty profile the stats are exactly the base values.
  for (const PieceData& t : PieceData::PieceList()) {
    EXPECT_EQ(t.GetAttack(-1), t._attack) << t.Name;
    EXPECT_EQ(t.GetHealth(-1), t._health) << t.Name;
  }
  // Single-precision results worked out by hand, operation by operation:
  // base x 1.6^level x (1 + 0.1 x increment) + base / 12 x collection level.
  struct Case {
    PieceType type;
    int level, increment, collection;
    float attack;
  };
  const Case cases[] = {
      {PieceType::Swordman, 2, 3, 4, 5.4920001f},
      {PieceType::Cannon, 5, 2, 1, 75.9974823f},
      {PieceType::Rifleman, 1, 1, 0, 2.28799987f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.type)));
    Player::SetAttackIncrement(c.increment);
    EXPECT_EQ(AtLevel(c.type, c.level).GetAttack(c.collection), c.attack);
  }
  // Health uses its own increment; a negative level argument means the kind's collection level.
  Player::SetAttackIncrement(0);
  Player::SetHealthIncrement(5);
  Player::SetPieceLevel(PieceType::Sawblade, 2);
  const PieceData saw = AtLevel(PieceType::Sawblade, 4);
  EXPECT_EQ(saw.UpgradeLevel(), 2);
  EXPECT_EQ(saw.GetHealth(-1), 39.9882698f);
  EXPECT_EQ(saw.GetHealth(-7), saw.GetHealth(2));
  EXPECT_EQ(AtLevel(PieceType::Bomber, 3).GetHealth(7), 67.2733383f);
  // The attack increment is 0 again: health's increment does not leak into attack.
  EXPECT_EQ(AtLevel(PieceType::Sawblade, 0).GetAttack(3), 1.25f);
}

TEST_F(PieceCatalogue, CooldownsAndShopHeights) {
  EXPECT_FLOAT_EQ(AtLevel(PieceType::Swordman, 2).GetShotCooldown(), 2.6f);
  EXPECT_EQ(AtLevel(PieceType::Swordman, 2).GetShotCooldown(), 3 - 0.2f * 2);
  for (int level = 0; level <= 5; ++level) {
    EXPECT_EQ(AtLevel(PieceType::Rifleman, level).GetShotCooldown(), 2) << level;
  }
  EXPECT_EQ(AtLevel(PieceType::gold_ship, 1).GetShotCooldown(), 6 - 0.3f);

  const std::pair<PieceType, int> heights[] = {
      {PieceType::gold_ship, 4},    {PieceType::sniper_ship, 4}, {PieceType::stealth_ship, 4},
      {PieceType::basic_ship_1, 2}, {PieceType::ammo_ship, 3},   {PieceType::basic_ship_2, 2},
      {PieceType::Harpoon, 2},      {PieceType::Swordman, 1},    {PieceType::Food2x1, 1},
  };
  for (auto [type, height] : heights)
    EXPECT_EQ(Template(type).ShopHeight(), height) << ToString(type);
}

TEST_F(PieceCatalogue, AbsurdLevelsGiveFiniteOrSaturatedNumbersNeverACrash) {
  for (int level : {-3, -1, 60, 1000, 2147483647}) {
    SCOPED_TRACE(level);
    const PieceData p = AtLevel(PieceType::Swordman, level);
    const int price = p.Price();
    EXPECT_GE(price, 0);
    EXPECT_GE(p.Value(), 0);
    EXPECT_GE(p.GoldCoinGen(), 0);
    if (level > 100) {
      EXPECT_EQ(price, 2147483647);
    }
  }
  Player::SetPieceLevel(PieceType::Swordman, -2147483647);
  Player::SetAttackIncrement(2147483647);
  const PieceData p = AtLevel(PieceType::Swordman, 0);
  EXPECT_FALSE(std::isnan(p.GetAttack(-1)));
}
