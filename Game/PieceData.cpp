#include "Game/PieceData.h"

#include <deque>

#include "Managers/Player.h"

namespace {

using C = Vector2Int;

// Footprints and connection cells, in the order the connection markers are matched to them.
constexpr C k_oneCell[] = {{0, 0}};
constexpr C k_tall2[] = {{0, 0}, {0, 1}};
constexpr C k_wide2[] = {{0, 0}, {1, 0}};
constexpr C k_basicShip1Connections[] = {{0, 1}, {1, 1}};
constexpr C k_basicShip2Footprint[] = {{0, 0}, {1, 0}, {0, 1}};
constexpr C k_basicShip2Connections[] = {{2, 0}, {1, 1}, {2, 1}};
constexpr C k_taunterFootprint[] = {{0, 0}, {1, 0}, {1, 1}};
constexpr C k_taunterConnections[] = {{-1, 0}, {0, 1}, {-1, 1}};
constexpr C k_goldFootprint[] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}};
constexpr C k_goldConnections[] = {{0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
constexpr C k_sniperFootprint[] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}};
constexpr C k_sniperConnections[] = {{1, 1}, {1, 2}, {1, 3}, {0, 3}};
constexpr C k_submarineFootprint[] = {{0, 0}, {1, 1}, {1, 0}, {2, 0}};
// The submarine carries its deck below the hull.
constexpr C k_submarineConnections[] = {{0, -1}, {1, -1}, {2, -1}, {0, -2}, {1, -2}, {2, -2}};
constexpr C k_frigateFootprint[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
constexpr C k_frigateConnections[] = {{2, 0}, {2, 1}, {-1, 1}, {-1, 0}};

struct PieceRow {
  PieceType type;
  PieceSuperType superType;
  const char* name;
  const char* assetName;
  const char* back;
  int stageUnlock;
  const char* description;
  std::span<const Vector2Int> footprint;
  std::span<const Vector2Int> connections;
  engine::Vec2 lifePosition;
  const char* extraSprite;  // nullptr: none
  int powerUnlock;
  int baseCost;
  int effectValue;
  float health, healthUpgrade, attack, attackUpgrade, shotCooldown, shotCooldownUpgrade;
};

std::vector<PieceData> BuildPieceList() {
  const std::span<const Vector2Int> none;
  const PieceRow rows[] = {
      {PieceType::Swordman,
       PieceSuperType::Crew,
       "Swordman",
       "swordsman",
       "base1x1",
       0,
       "Best swordman of the ship",
       k_oneCell,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       0,
       6,
       6,
       1.5f,
       1.3f,
       3,
       0.2f},
      {PieceType::Rifleman,
       PieceSuperType::Crew,
       "Rifleman",
       "rifleman",
       "base1x2",
       3,
       "Sharpshooter with incredible aim",
       k_tall2,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       0,
       4,
       4,
       1.3f,
       1,
       2,
       0},
      {PieceType::Bomber,
       PieceSuperType::Crew,
       "Bomber",
       "bomber",
       "base1x1",
       0,
       "Throws explosives at the enemies",
       k_oneCell,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       0,
       10,
       10,
       2,
       2,
       4,
       0},
      {PieceType::basic_ship_1,
       PieceSuperType::Ship,
       "Old boat",
       "basicship1",
       "baseship_basic1",
       0,
       "Old but reliable",
       k_wide2,
       k_basicShip1Connections,
       {0, 0.125f},
       "",
       1,
       6,
       0,
       6,
       6,
       0,
       0,
       0,
       0},
      {PieceType::basic_ship_2,
       PieceSuperType::Ship,
       "Fishing boat",
       "basicship2",
       "baseship_basic2",
       2,
       "Multipurpose boat",
       k_basicShip2Footprint,
       k_basicShip2Connections,
       {0, 0.4f},
       "basicship2_01",
       0,
       6,
       0,
       10,
       10,
       0,
       0,
       0,
       0},
      {PieceType::defense_ship,
       PieceSuperType::Ship,
       "Taunter",
       "taunter",
       "baseship_taunter",
       5,
       "Draws enemies attention",
       k_taunterFootprint,
       k_taunterConnections,
       {0, -0.3f},
       "taunter_01",
       0,
       6,
       0,
       20,
       20,
       0,
       0,
       5,
       0.3f},
      {PieceType::gold_ship,
       PieceSuperType::Ship,
       "Gold ship",
       "gold",
       "baseship_gold",
       8,
       "Gives extra coins each wave",
       k_goldFootprint,
       k_goldConnections,
       {0, 0.175f},
       "gold_01",
       0,
       6,
       0,
       2,
       2,
       0,
       0,
       6,
       0.3f},
      {PieceType::sniper_ship,
       PieceSuperType::Ship,
       "Sniper ship",
       "sniper",
       "baseship_sniper",
       10,
       "Shoots the back rows",
       k_sniperFootprint,
       k_sniperConnections,
       {0, 0.175f},
       "sniper_01",
       0,
       6,
       0,
       2,
       2,
       0,
       0,
       0,
       0},
      {PieceType::stealth_ship,
       PieceSuperType::Ship,
       "Submarine",
       "submarine",
       "baseship_submarine",
       15,
       "Moves stealthily evading enemy attacks",
       k_submarineFootprint,
       k_submarineConnections,
       {0, 0.2f},
       "",
       0,
       6,
       0,
       2,
       2,
       0,
       0,
       0,
       0},
      {PieceType::ammo_ship,
       PieceSuperType::Ship,
       "Frigate",
       "ammoship",
       "baseship_ammo",
       18,
       "Weapons in this ship shoot faster",
       k_frigateFootprint,
       k_frigateConnections,
       {0, 0.5f},
       "titanic_ship",
       0,
       6,
       0,
       4,
       4,
       0,
       0,
       0,
       0},
      {PieceType::Cannon,
       PieceSuperType::Weapon,
       "Cannon",
       "cannon",
       "base2x1",
       3,
       "Heavy duty cannon",
       k_wide2,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       0,
       10,
       10,
       6,
       6,
       8,
       0},
      {PieceType::Harpoon,
       PieceSuperType::Weapon,
       "Harpoon",
       "harpoon",
       "base1x2",
       7,
       "Pierces through enemies",
       k_tall2,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       0,
       8,
       8,
       3,
       3,
       5,
       0},
      {PieceType::Sawblade,
       PieceSuperType::Weapon,
       "Sawblade",
       "sawblade",
       "base1x1",
       1,
       "Hurls a saw blade to the enemies",
       k_oneCell,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       0,
       4,
       4,
       1,
       1,
       5,
       0},
      {PieceType::Ammo1x1,
       PieceSuperType::Ammo,
       "Ammo",
       "ammo",
       "base1x1",
       2,
       "Provides +3 extra ammo at the start of the wave",
       k_oneCell,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       3,
       0,
       0,
       0,
       0,
       0,
       0},
      {PieceType::Food2x1,
       PieceSuperType::Food,
       "Food",
       "food",
       "base2x1",
       9,
       "Provides +3% extra health regeneration",
       k_wide2,
       none,
       {0, 0},
       nullptr,
       0,
       3,
       3,
       0,
       0,
       0,
       0,
       5,
       0},
  };

  std::vector<PieceData> list;
  list.reserve(std::size(rows));  // records are built in place and never relocated
  for (const PieceRow& row : rows) {
    PieceData& d = list.emplace_back();
    d.Type = row.type;
    d.SuperType = row.superType;
    d.Name = row.name;
    d.AssetName = row.assetName;
    d.Back = row.back;
    d.StageUnlock = row.stageUnlock;
    d.Description = row.description;
    d.FootprintData = row.footprint;
    d.ConnectionData = row.connections;
    d.LifePosition = row.lifePosition;
    if (row.extraSprite) d.ExtraSprite = row.extraSprite;
    d.PowerUnlock = row.powerUnlock;
    d.BaseCost = row.baseCost;
    d.EffectValue = row.effectValue;
    d._health = row.health;
    d._healthUpgrade = row.healthUpgrade;
    d._attack = row.attack;
    d._attackUpgrade = row.attackUpgrade;
    d._shotCooldown = row.shotCooldown;
    d._shotCooldownUpgrade = row.shotCooldownUpgrade;
    d.Height = PieceData::CountRows(d.FootprintData);
    d.Width = PieceData::CountColumns(d.FootprintData);

    // Each crew and weapon kind's projectile record is made with it.
    switch (row.type) {
      case PieceType::Swordman:
        d.ProjectileData = MakeProjectile({.type = ProjectileType::swordsman,
                                           .damage = DamageType::Slash,
                                           .speed = 2.5f,
                                           .parabolaHeight = 1,
                                           .hasRotation = true,
                                           .trailStartWidth = 0.15f,
                                           .trailAlpha = 0.1f});
        break;
      case PieceType::Rifleman:
        d.ProjectileData = MakeProjectile({.type = ProjectileType::rifleman,
                                           .damage = DamageType::Pierce,
                                           .speed = 3,
                                           .trailStartWidth = 0.05f,
                                           .trailTime = 0.25f});
        break;
      case PieceType::Bomber:
        d.ProjectileData = MakeProjectile({.type = ProjectileType::bomber,
                                           .damage = DamageType::Explosive,
                                           .speed = 2,
                                           .parabolaHeight = 2,
                                           .hasRotation = true,
                                           .explosionArea = 0.5f,
                                           .explosionAreaUpgrade = 0.1f,
                                           .trailStartWidth = 0.15f,
                                           .trailTime = 0.25f});
        break;
      case PieceType::Cannon:
        d.ProjectileData = MakeProjectile({.type = ProjectileType::cannon,
                                           .damage = DamageType::Explosive,
                                           .speed = 2,
                                           .parabolaHeight = 0.5f,
                                           .trailStartWidth = 0.2f,
                                           .trailTime = 0.25f,
                                           .trailAlpha = 0.3f});
        break;
      case PieceType::Harpoon:
        d.ProjectileData = MakeProjectile({.type = ProjectileType::harpoon,
                                           .damage = DamageType::Pierce,
                                           .speed = 5,
                                           .penetration = 1,
                                           .penetrationUpgrade = 1,
                                           .trailStartWidth = 0.05f,
                                           .trailTime = 0.45f,
                                           .trailAlpha = 0.1f});
        break;
      case PieceType::Sawblade:
        d.ProjectileData = MakeProjectile({.type = ProjectileType::sawblade,
                                           .damage = DamageType::Slash,
                                           .speed = 8,
                                           .hasRotation = true,
                                           .hits = 2,
                                           .hitsUpgrade = 1,
                                           .trailAlpha = 0.15f});
        break;
      default:
        break;
    }
  }
  return list;
}

}  // namespace

PieceData::PieceData(const PieceData& other) { *this = other; }

PieceData& PieceData::operator=(const PieceData& other) {
  Type = other.Type;
  SuperType = other.SuperType;
  AssetName = other.AssetName;
  FootprintData = other.FootprintData;
  ConnectionData = other.ConnectionData;
  Back = other.Back;
  StageUnlock = other.StageUnlock;
  PowerUnlock = other.PowerUnlock;
  Name = other.Name;
  Description = other.Description;
  Level = other.Level;
  BaseCost = other.BaseCost;
  EffectValue = other.EffectValue;
  _health = other._health;
  _healthUpgrade = other._healthUpgrade;
  _attack = other._attack;
  _attackUpgrade = other._attackUpgrade;
  _shotCooldown = other._shotCooldown;
  _shotCooldownUpgrade = other._shotCooldownUpgrade;
  ProjectileData = other.ProjectileData;
  ExtraSprite = other.ExtraSprite;
  LifePosition = other.LifePosition;
  Height = CountRows(FootprintData);
  Width = CountColumns(FootprintData);
  return *this;
}

const std::vector<PieceData>& PieceData::PieceList() {
  static const std::vector<PieceData> s_list = BuildPieceList();
  return s_list;
}

const PieceData* PieceData::Find(PieceType type) {
  for (const PieceData& d : PieceList()) {
    if (d.Type == type) return &d;
  }
  return nullptr;
}

float PieceData::GetAttack(int atLevel) const {
  if (atLevel < 0) atLevel = UpgradeLevel();
  const float merged = _attack * Arith::Pow(1.6f, static_cast<float>(Level));
  return merged * (1 + 0.1f * static_cast<float>(Player::AttackIncrement())) +
         (_attack / 12.0f) * static_cast<float>(atLevel);
}

float PieceData::GetHealth(int atLevel) const {
  if (atLevel < 0) atLevel = UpgradeLevel();
  const float merged = _health * Arith::Pow(1.6f, static_cast<float>(Level));
  return merged * (1 + 0.1f * static_cast<float>(Player::HealthIncrement())) +
         (_health / 12.0f) * static_cast<float>(atLevel);
}

float PieceData::GetShotCooldown() const {
  return _shotCooldown - _shotCooldownUpgrade * static_cast<float>(Level);
}

int PieceData::Price() const {
  return Arith::RoundHalfToEven(Arith::Pow(1.6f, static_cast<float>(Level)) *
                                static_cast<float>(BaseCost));
}

int PieceData::Value() const { return Arith::Ceiling(static_cast<float>(Price()) * 0.5f); }

int PieceData::GoldCoinGen() const {
  // Level + 1 in float: exact for any real level, and no overflow on an absurd one.
  return Arith::Truncate(Arith::Pow(static_cast<float>(Level) + 1.0f, 1.6f));
}

int PieceData::AmmoGen() const {
  return Arith::Truncate(Arith::Pow(2.0f, static_cast<float>(Level)) *
                         static_cast<float>(EffectValue));
}

int PieceData::UpgradeLevel() const { return Player::GetPieceLevel(Type); }

int PieceData::ShopHeight() const {
  switch (Type) {
    case PieceType::gold_ship:
    case PieceType::sniper_ship:
    case PieceType::stealth_ship:
      return 4;
    case PieceType::basic_ship_1:
    case PieceType::ammo_ship:
      return Height + 1;
    default:
      return Height;
  }
}

int PieceData::CountRows(std::span<const Vector2Int> cells) {
  int count = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = cells[j].y == cells[i].y;
    if (!seen) ++count;
  }
  return count;
}

int PieceData::CountColumns(std::span<const Vector2Int> cells) {
  int count = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = cells[j].x == cells[i].x;
    if (!seen) ++count;
  }
  return count;
}
