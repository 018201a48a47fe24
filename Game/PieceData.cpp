/*
 * Turns compile-time tables into the catalogue of piece kinds and works out the prices and combat
 * numbers of any record copied from it. The tables are joined by row index, except the shots,
 * which are looked up by kind; a static_assert guards the shared order. The joined list is built
 * once, on the first call that needs it, and is handed out as const. Callers find a template, copy
 * it and raise the copy's Level. The stat methods then combine that Level with the base values,
 * and attack and health also read the player's profile on each call, so a profile change shows
 * without touching the record.
 */
#include "Game/PieceData.h"

#include "Game/PieceKindTable.h"
#include "Managers/Player.h"

namespace {

using C = Vector2Int;

// Connection cells, in the order the connection markers are matched to them.
constexpr C k_basicShip1Connections[] = {{0, 1}, {1, 1}};
constexpr C k_basicShip2Connections[] = {{2, 0}, {1, 1}, {2, 1}};
// Offsets may be negative because they count from the anchor, not from a corner of the hull: with
// the anchor at (3, 2) the first entry here is board cell (2, 2).
constexpr C k_taunterConnections[] = {{-1, 0}, {0, 1}, {-1, 1}};
constexpr C k_goldConnections[] = {{0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
constexpr C k_sniperConnections[] = {{1, 1}, {1, 2}, {1, 3}, {0, 3}};
// The submarine carries its deck below the hull.
constexpr C k_submarineConnections[] = {{0, -1}, {1, -1}, {2, -1}, {0, -2}, {1, -2}, {2, -2}};
constexpr C k_frigateConnections[] = {{2, 0}, {2, 1}, {-1, 1}, {-1, 0}};

using T = PieceType;
using D = DamageType;
using P = ProjectileType;

// The catalogue, one row a kind in collection order: the kind's family, sprite bases and
// footprint come from the piece-kind table that the art reads too (Game/PieceKindTable.h); here
// are who the kind is to the player, the rest of its shape, and its numbers. Each row starts with
// its kind, and the tables are checked at compile time to list the kinds in the kind table's order.
struct IdentityRow {
  PieceType type;
  const char* name;
  int stageUnlock;
  const char* description;
};

// The spans only view the constexpr arrays above. Those have static storage, so every record
// copied from the catalogue can keep viewing them without owning anything.
struct ShapeRow {
  PieceType type;
  std::span<const Vector2Int> connections;  // empty: none
  engine::Vec2 lifePosition;
  const char* extraSprite;  // nullptr: none
  int powerUnlock;
};

// Base values for merge level 0 and collection level 0; the stat methods scale them. The fields
// are filled by position, so a new column must go to the same place here, in the rows and in
// BuildPieceList.
struct NumbersRow {
  PieceType type;
  int baseCost;
  int effectValue;
  float health, healthUpgrade, attack, attackUpgrade, shotCooldown, shotCooldownUpgrade;
};

// The shot a crew or weapon kind fires; the other kinds have none. Blank cells of the design are
// 0 here, and -1 in a trail column keeps the record's default.
struct ShotRow {
  PieceType owner;
  ProjectileRow shot;
};

// Shared empty span for kinds without connection cells; a loop over it runs zero times, so readers
// need no null check.
constexpr std::span<const Vector2Int> none;

// clang-format off
constexpr IdentityRow k_identity[] = {
  // type             name            stage  description
  {T::Swordman,       "Swordman",     0,     "Best swordman of the ship"},
  {T::Rifleman,       "Rifleman",     3,     "Sharpshooter with incredible aim"},
  {T::Bomber,         "Bomber",       0,     "Throws explosives at the enemies"},
  {T::basic_ship_1,   "Old boat",     0,     "Old but reliable"},
  {T::basic_ship_2,   "Fishing boat", 2,     "Multipurpose boat"},
  {T::defense_ship,   "Taunter",      5,     "Draws enemies attention"},
  {T::gold_ship,      "Gold ship",    8,     "Gives extra coins each wave"},
  {T::sniper_ship,    "Sniper ship",  10,    "Shoots the back rows"},
  {T::stealth_ship,   "Submarine",    15,    "Moves stealthily evading enemy attacks"},
  {T::ammo_ship,      "Frigate",      18,    "Weapons in this ship shoot faster"},
  {T::Cannon,         "Cannon",       3,     "Heavy duty cannon"},
  {T::Harpoon,        "Harpoon",      7,     "Pierces through enemies"},
  {T::Sawblade,       "Sawblade",     1,     "Hurls a saw blade to the enemies"},
  {T::Ammo1x1,        "Ammo",         2,     "Provides +3 extra ammo at the start of the wave"},
  {T::Food2x1,        "Food",         9,     "Provides +3% extra health regeneration"},
};

constexpr ShapeRow k_shape[] = {
  // type             connections               lifePosition  extraSprite      powerUnlock
  {T::Swordman,       none,                     {0, 0},       nullptr,         0},
  {T::Rifleman,       none,                     {0, 0},       nullptr,         0},
  {T::Bomber,         none,                     {0, 0},       nullptr,         0},
  {T::basic_ship_1,   k_basicShip1Connections,  {0, 0.125},   "",              1},
  {T::basic_ship_2,   k_basicShip2Connections,  {0, 0.4},     "basicship2_01", 0},
  {T::defense_ship,   k_taunterConnections,     {0, -0.3},    "taunter_01",    0},
  {T::gold_ship,      k_goldConnections,        {0, 0.175},   "gold_01",       0},
  {T::sniper_ship,    k_sniperConnections,      {0, 0.175},   "sniper_01",     0},
  {T::stealth_ship,   k_submarineConnections,   {0, 0.2},     "",              0},
  {T::ammo_ship,      k_frigateConnections,     {0, 0.5},     "titanic_ship",  0},
  {T::Cannon,         none,                     {0, 0},       nullptr,         0},
  {T::Harpoon,        none,                     {0, 0},       nullptr,         0},
  {T::Sawblade,       none,                     {0, 0},       nullptr,         0},
  {T::Ammo1x1,        none,                     {0, 0},       nullptr,         0},
  {T::Food2x1,        none,                     {0, 0},       nullptr,         0},
};

// An effect of 0 makes AmmoGen return 0 at any level, and a cooldownUp of 0 keeps the cooldown
// constant however often the piece is merged.
constexpr NumbersRow k_numbers[] = {
  // type             baseCost effect health healthUp attack attackUp cooldown cooldownUp
  {T::Swordman,       3,       0,     6,     6,       1.5,   1.3,     3,       0.2},
  {T::Rifleman,       3,       0,     4,     4,       1.3,   1,       2,       0},
  {T::Bomber,         3,       0,     10,    10,      2,     2,       4,       0},
  {T::basic_ship_1,   6,       0,     6,     6,       0,     0,       0,       0},
  {T::basic_ship_2,   6,       0,     10,    10,      0,     0,       0,       0},
  {T::defense_ship,   6,       0,     20,    20,      0,     0,       5,       0.3},
  {T::gold_ship,      6,       0,     2,     2,       0,     0,       6,       0.3},
  {T::sniper_ship,    6,       0,     2,     2,       0,     0,       0,       0},
  {T::stealth_ship,   6,       0,     2,     2,       0,     0,       0,       0},
  {T::ammo_ship,      6,       0,     4,     4,       0,     0,       0,       0},
  {T::Cannon,         3,       0,     10,    10,      6,     6,       8,       0},
  {T::Harpoon,        3,       0,     8,     8,       3,     3,       5,       0},
  {T::Sawblade,       3,       0,     4,     4,       1,     1,       5,       0},
  {T::Ammo1x1,        3,       3,     0,     0,       0,     0,       0,       0},
  {T::Food2x1,        3,       3,     0,     0,       0,     0,       5,       0},
};

// Rows are found by their owner, not by index, so their order is free and TablesAgree does not
// cover them. A kind left out here gets no projectile record.
constexpr ShotRow k_shots[] = {
  //               type          damage        speed parabola rotation penetration/up explosion/up hits/up trailWidth trailTime trailAlpha
  {T::Swordman, {P::swordsman, D::Slash,     2.5,  1,       true,    0, 0,          0,   0,      0, 0,   0.15,      -1,       0.1}},
  {T::Rifleman, {P::rifleman,  D::Pierce,    3,    0,       false,   0, 0,          0,   0,      0, 0,   0.05,      0.25,     -1}},
  {T::Bomber,   {P::bomber,    D::Explosive, 2,    2,       true,    0, 0,          0.5, 0.1,    0, 0,   0.15,      0.25,     -1}},
  {T::Cannon,   {P::cannon,    D::Explosive, 2,    0.5,     false,   0, 0,          0,   0,      0, 0,   0.2,       0.25,     0.3}},
  {T::Harpoon,  {P::harpoon,   D::Pierce,    5,    0,       false,   1, 1,          0,   0,      0, 0,   0.05,      0.45,     0.1}},
  {T::Sawblade, {P::sawblade,  D::Slash,     8,    0,       true,    0, 0,          0,   0,      2, 1,   -1,        -1,       0.15}},
};
// clang-format on

constexpr bool TablesAgree() {
  // Counts are compared before any row is read, so the loop below can index all the tables with
  // one i without running past the end of a shorter one.
  constexpr size_t n = std::size(k_pieceKinds);
  if (std::size(k_identity) != n || std::size(k_shape) != n || std::size(k_numbers) != n)
    return false;
  for (size_t i = 0; i < n; ++i) {
    const PieceType type = k_pieceKinds[i].type;
    if (k_identity[i].type != type || k_shape[i].type != type || k_numbers[i].type != type)
      return false;
  }
  return true;
}
static_assert(TablesAgree(), "the catalogue's tables list the kinds in the kind table's order");

// Linear search in which the first matching row wins. The pointer leads into the static table, so
// it stays valid; nullptr means the kind fires nothing.
const ProjectileRow* ShotOf(PieceType type) {
  for (const ShotRow& row : k_shots)
    if (row.owner == type) return &row.shot;
  return nullptr;
}

std::vector<PieceData> BuildPieceList() {
  std::vector<PieceData> list;
  list.reserve(std::size(k_pieceKinds));  // records are built in place and never relocated
  for (size_t i = 0; i < std::size(k_pieceKinds); ++i) {
    const PieceKindRow& kind = k_pieceKinds[i];
    const IdentityRow& id = k_identity[i];
    const ShapeRow& shape = k_shape[i];
    const NumbersRow& num = k_numbers[i];
    // The reference stays good for the whole loop body because the reserved capacity covers every
    // kind. Level is not set, so each template keeps the default 0.
    PieceData& d = list.emplace_back();
    d.Type = kind.type;
    d.SuperType = kind.superType;
    d.AssetName = kind.assetName;
    d.Back = kind.back;
    d.FootprintData = kind.footprint;
    d.Name = id.name;
    d.StageUnlock = id.stageUnlock;
    d.Description = id.description;
    d.ConnectionData = shape.connections;
    d.LifePosition = shape.lifePosition;
    // A nullptr in the table leaves the optional without a value; building a std::string from
    // nullptr would be undefined behaviour.
    if (shape.extraSprite) d.ExtraSprite = shape.extraSprite;
    d.PowerUnlock = shape.powerUnlock;
    d.BaseCost = num.baseCost;
    d.EffectValue = num.effectValue;
    d._health = num.health;
    d._healthUpgrade = num.healthUpgrade;
    d._attack = num.attack;
    d._attackUpgrade = num.attackUpgrade;
    d._shotCooldown = num.shotCooldown;
    d._shotCooldownUpgrade = num.shotCooldownUpgrade;
    // Must follow the FootprintData assignment above, since both sizes are measured from it.
    d.Height = FootprintRows(d.FootprintData);
    d.Width = FootprintColumns(d.FootprintData);
    // Each crew and weapon kind's projectile record is made with it.
    if (const ProjectileRow* shot = ShotOf(kind.type)) d.ProjectileData = MakeProjectile(*shot);
  }
  return list;
}

}  // namespace

// Members first take their in-class defaults and are then overwritten, so the list of copied
// fields exists only once, in the assignment below.
PieceData::PieceData(const PieceData& other) { *this = other; }

// A field added to the class must be added here by hand, or copies silently keep its old or
// default value. Declaring the copy operations also suppresses the implicit moves, so moving a
// record copies it. The spans and ProjectileData are copied as views and pointers, not as the data
// behind them.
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
  Height = FootprintRows(FootprintData);
  Width = FootprintColumns(FootprintData);
  return *this;
}

// The function-local static is initialised on the first call, exactly once even with several
// threads. The vector never changes afterwards, so element addresses such as those Find returns
// remain valid.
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

// Merge scaling comes first, then the upgrade-tree bonus, then a flat collection bonus that
// merging does not multiply. With base 1.5, Level 2, one attack increment and atLevel 4: 1.5 x
// 2.56 = 3.84, x 1.1 = 4.224, plus 0.125 x 4 = 4.724. Passing 0 is not the same as passing a
// negative value: it drops the collection bonus.
float PieceData::GetAttack(int atLevel) const {
  if (atLevel < 0) atLevel = UpgradeLevel();
  const float merged = _attack * Arith::Pow(1.6f, static_cast<float>(Level));
  return merged * (1 + 0.1f * static_cast<float>(Player::AttackIncrement())) +
         (_attack / 12.0f) * static_cast<float>(atLevel);
}

// Same formula as GetAttack, but with the health base and the health increments. Base 10 at Level
// 1 with two increments and atLevel 3 gives 16 x 1.2 + 2.5 = 21.7.
float PieceData::GetHealth(int atLevel) const {
  if (atLevel < 0) atLevel = UpgradeLevel();
  const float merged = _health * Arith::Pow(1.6f, static_cast<float>(Level));
  return merged * (1 + 0.1f * static_cast<float>(Player::HealthIncrement())) +
         (_health / 12.0f) * static_cast<float>(atLevel);
}

// Linear in Level, unlike attack and health, and independent of the profile. A Swordman at Level 3
// waits 3 - 0.2 x 3 = 2.4 seconds.
float PieceData::GetShotCooldown() const {
  return _shotCooldown - _shotCooldownUpgrade * static_cast<float>(Level);
}

// Rounding happens once, after the multiplication: base cost 3 at Level 1 is 4.8, so 5 coins, and
// at Level 3 it is 12.288, so 12.
int PieceData::Price() const {
  return Arith::RoundHalfToEven(Arith::Pow(1.6f, static_cast<float>(Level)) *
                                static_cast<float>(BaseCost));
}

// Starts from the rounded price, so both roundings count: 12.288 becomes 12 and sells for 6, where
// halving the unrounded figure would give 7. An odd price rounds up, so 5 sells for 3.
int PieceData::Value() const { return Arith::Ceiling(static_cast<float>(Price()) * 0.5f); }

// Levels 0, 1, 2 and 3 pay 1, 3, 5 and 9 coins. The kind is not checked, so the caller must ask
// only for a gold ship.
int PieceData::GoldCoinGen() const {
  // Level + 1 in float: exact for any real level, and no overflow on an absurd one.
  return Arith::Truncate(Arith::Pow(static_cast<float>(Level) + 1.0f, 1.6f));
}

// Each merge level doubles the amount: an effect value of 3 yields 3, 6, 12 and so on. Type is not
// checked, and a food record, which also has a nonzero EffectValue, gets a number here too.
int PieceData::AmmoGen() const {
  return Arith::Truncate(Arith::Pow(2.0f, static_cast<float>(Level)) *
                         static_cast<float>(EffectValue));
}

int PieceData::UpgradeLevel() const { return Player::GetPieceLevel(Type); }

// The first group has a fixed height whatever its footprint; the second takes one row more than
// its footprint. A new kind falls to the default and gets exactly its footprint's rows, so one
// that needs more room must be added to a case.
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
