#include <gtest/gtest.h>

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

TEST_F(PieceCatalogue, ListsFifteenKindsInCollectionOrderWithoutSail) {
  const std::vector<PieceType> order = {
      PieceType::Swordman,     PieceType::Rifleman,     PieceType::Bomber,
      PieceType::basic_ship_1, PieceType::basic_ship_2, PieceType::defense_ship,
      PieceType::gold_ship,    PieceType::sniper_ship,  PieceType::stealth_ship,
      PieceType::ammo_ship,    PieceType::Cannon,       PieceType::Harpoon,
      PieceType::Sawblade,     PieceType::Ammo1x1,      PieceType::Food2x1};
  const auto& list = PieceData::PieceList();
  ASSERT_EQ(list.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(list[i].Type, order[i]) << i;
  EXPECT_EQ(PieceData::Find(PieceType::Sail), nullptr);
  EXPECT_EQ(PieceData::Find(static_cast<PieceType>(99)), nullptr);
  EXPECT_EQ(&PieceData::PieceList(), &list);  // built once
  for (int threshold : PieceData::MergeUnlock) EXPECT_EQ(threshold, 0);
}

TEST_F(PieceCatalogue, IdentityAndNumbersMatchTheTable) {
  struct Row {
    PieceType type;
    PieceSuperType super;
    const char *name, *asset, *back;
    int stageUnlock, baseCost, effect;
    float health, attack, cooldown, cooldownUpgrade;
  };
  using S = PieceSuperType;
  const Row rows[] = {
      {PieceType::Swordman, S::Crew, "Swordman", "swordsman", "base1x1", 0, 3, 0, 6, 1.5f, 3, 0.2f},
      {PieceType::Rifleman, S::Crew, "Rifleman", "rifleman", "base1x2", 3, 3, 0, 4, 1.3f, 2, 0},
      {PieceType::Bomber, S::Crew, "Bomber", "bomber", "base1x1", 0, 3, 0, 10, 2, 4, 0},
      {PieceType::basic_ship_1, S::Ship, "Old boat", "basicship1", "baseship_basic1", 0, 6, 0, 6, 0,
       0, 0},
      {PieceType::basic_ship_2, S::Ship, "Fishing boat", "basicship2", "baseship_basic2", 2, 6, 0,
       10, 0, 0, 0},
      {PieceType::defense_ship, S::Ship, "Taunter", "taunter", "baseship_taunter", 5, 6, 0, 20, 0,
       5, 0.3f},
      {PieceType::gold_ship, S::Ship, "Gold ship", "gold", "baseship_gold", 8, 6, 0, 2, 0, 6, 0.3f},
      {PieceType::sniper_ship, S::Ship, "Sniper ship", "sniper", "baseship_sniper", 10, 6, 0, 2, 0,
       0, 0},
      {PieceType::stealth_ship, S::Ship, "Submarine", "submarine", "baseship_submarine", 15, 6, 0,
       2, 0, 0, 0},
      {PieceType::ammo_ship, S::Ship, "Frigate", "ammoship", "baseship_ammo", 18, 6, 0, 4, 0, 0, 0},
      {PieceType::Cannon, S::Weapon, "Cannon", "cannon", "base2x1", 3, 3, 0, 10, 6, 8, 0},
      {PieceType::Harpoon, S::Weapon, "Harpoon", "harpoon", "base1x2", 7, 3, 0, 8, 3, 5, 0},
      {PieceType::Sawblade, S::Weapon, "Sawblade", "sawblade", "base1x1", 1, 3, 0, 4, 1, 5, 0},
      {PieceType::Ammo1x1, S::Ammo, "Ammo", "ammo", "base1x1", 2, 3, 3, 0, 0, 0, 0},
      {PieceType::Food2x1, S::Food, "Food", "food", "base2x1", 9, 3, 3, 0, 0, 5, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const PieceData& t = Template(r.type);
    EXPECT_EQ(t.SuperType, r.super);
    EXPECT_EQ(t.Name, r.name);
    EXPECT_EQ(t.AssetName, r.asset);
    EXPECT_EQ(t.Back, r.back);
    EXPECT_EQ(t.StageUnlock, r.stageUnlock);
    EXPECT_EQ(t.BaseCost, r.baseCost);
    EXPECT_EQ(t.EffectValue, r.effect);
    EXPECT_EQ(t._health, r.health);
    EXPECT_EQ(t._healthUpgrade, r.health);  // every kind carries its health as the upgrade
    EXPECT_EQ(t._attack, r.attack);
    EXPECT_EQ(t._shotCooldown, r.cooldown);
    EXPECT_EQ(t._shotCooldownUpgrade, r.cooldownUpgrade);
    EXPECT_EQ(t.Level, 0);
    EXPECT_FALSE(t.Description.empty());
    // Only crew and weapons fire.
    const bool fires = r.super == S::Crew || r.super == S::Weapon;
    EXPECT_EQ(t.ProjectileData != nullptr, fires);
    // Only ships have a deck.
    EXPECT_EQ(!t.ConnectionData.empty(), r.super == S::Ship);
  }
  EXPECT_EQ(Template(PieceType::Swordman)._attackUpgrade, 1.3f);
  EXPECT_EQ(Template(PieceType::basic_ship_1).PowerUnlock, 1);
  EXPECT_EQ(Template(PieceType::ammo_ship).ExtraSprite, "titanic_ship");
  EXPECT_EQ(Template(PieceType::stealth_ship).ExtraSprite, "");
  EXPECT_FALSE(Template(PieceType::Cannon).ExtraSprite.has_value());
  EXPECT_EQ(Template(PieceType::defense_ship).LifePosition, engine::Vec2(0, -0.3f));
  EXPECT_EQ(Template(PieceType::Ammo1x1).Description,
            "Provides +3 extra ammo at the start of the wave");
}

TEST_F(PieceCatalogue, ShapesKeepPairOrderAndHeightWidthFollowTheFootprint) {
  struct Shape {
    PieceType type;
    std::vector<Vector2Int> footprint, connections;
    int height, width;
  };
  const Shape shapes[] = {
      {PieceType::Harpoon, {{0, 0}, {0, 1}}, {}, 2, 1},
      {PieceType::Food2x1, {{0, 0}, {1, 0}}, {}, 1, 2},
      {PieceType::basic_ship_1, {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, 1, 2},
      {PieceType::gold_ship,
       {{0, 0}, {1, 0}, {0, 1}, {2, 0}},
       {{0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}},
       2,
       3},
      {PieceType::sniper_ship,
       {{0, 0}, {1, 0}, {0, 1}, {0, 2}},
       {{1, 1}, {1, 2}, {1, 3}, {0, 3}},
       3,
       2},
      {PieceType::stealth_ship,
       {{0, 0}, {1, 1}, {1, 0}, {2, 0}},
       {{0, -1}, {1, -1}, {2, -1}, {0, -2}, {1, -2}, {2, -2}},
       2,
       3},
      {PieceType::defense_ship, {{0, 0}, {1, 0}, {1, 1}}, {{-1, 0}, {0, 1}, {-1, 1}}, 2, 2},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::string(ToString(s.type)));
    const PieceData& t = Template(s.type);
    EXPECT_EQ(std::vector<Vector2Int>(t.FootprintData.begin(), t.FootprintData.end()), s.footprint);
    EXPECT_EQ(std::vector<Vector2Int>(t.ConnectionData.begin(), t.ConnectionData.end()),
              s.connections);
    EXPECT_EQ(t.Height, s.height);
    EXPECT_EQ(t.Width, s.width);
  }
  // Every template: the anchor is covered and the invariant holds for the copy too.
  for (const PieceData& t : PieceData::PieceList()) {
    SCOPED_TRACE(t.Name);
    std::set<int> rows, cols;
    bool hasAnchor = false;
    for (Vector2Int c : t.FootprintData) {
      rows.insert(c.y);
      cols.insert(c.x);
      hasAnchor |= c == Vector2Int(0, 0);
    }
    EXPECT_TRUE(hasAnchor);
    const PieceData copy(t);
    EXPECT_EQ(copy.Height, static_cast<int>(rows.size()));
    EXPECT_EQ(copy.Width, static_cast<int>(cols.size()));
  }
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
