#pragma once
// The enumerations every part of the game shares, with their names for stored keys, the state
// dump and the data dump. The numbers are the stored and compared values: never reorder them.
// Names are spelled exactly as declared ("basic_ship_1", "Swordman", "morning"), because a piece
// kind's name is part of the profile keys ("Player_basic_ship_1Level").
//
//   ToString(PieceType::Swordman)           -> "Swordman"
//   EnumFromString<PieceType>("gold_ship")  -> PieceType::gold_ship
//   EnumCount<PieceType>()                  -> 16
//
// Also the integer cell pair used by footprints, connections and grid sizes, and the arithmetic
// conventions of every stat formula (single precision, banker's rounding, truncation).
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

enum class PieceType {
  Swordman = 0,
  Rifleman = 1,
  Bomber = 2,
  basic_ship_1 = 3,
  defense_ship = 4,
  gold_ship = 5,
  sniper_ship = 6,
  basic_ship_2 = 7,
  stealth_ship = 8,
  ammo_ship = 9,
  Sail = 10,  // has no catalogue record and is never offered
  Cannon = 11,
  Harpoon = 12,
  Sawblade = 13,
  Ammo1x1 = 14,
  Food2x1 = 15,
};

enum class PieceSuperType { Ship = 0, Crew = 1, Weapon = 2, Ammo = 3, Food = 4 };

// A shop offer's rarity number is the offered piece's merge level.
enum class PieceRarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

enum class DamageType { None = 0, Slash = 1, Pierce = 2, Explosive = 3 };

enum class ProjectileType {
  cannon = 0,
  harpoon = 1,
  sawblade = 2,
  tesla = 3,  // has no record
  swordsman = 4,
  rifleman = 5,
  bomber = 6,
  spit = 7,
  thorn = 8,
  arrow = 9,
  bullet = 10,
  sword = 11,
  anchor = 12,
  ink = 13,
  barrel = 14,
  net = 15,
  hook = 16,
};

enum class EnemyType {
  CreatureBase = 0,
  CreatureSpecial = 1,
  CreatureBoss = 2,
  SkeletonBase = 3,
  SkeletonSpecial = 4,
  SkeletonBoss = 5,
  ZombieBase = 6,
  ZombieSpecial = 7,
  ZombieBoss = 8,
};

enum class EnemyFamily { Creature = 0, Skeleton = 1, Zombie = 2 };

enum class EnemyArchetype { Base = 0, Special = 1, Boss = 2 };

enum class DayTime { morning = 0, afternoon = 1, night = 2 };

enum class GameState { Buy = 0, Combat = 1, Gameover = 2 };

enum class OnboardingPhases {
  MoveShip = 0,
  OpenShop = 1,
  SelectItem = 2,
  BuyItem = 3,
  MoveTroop = 4,
  StartCombat = 5,
  OpenShop2 = 6,
  RefreshShop = 7,
  // The second purchase, after the reroll: an offer, its buy button, the drop that merges it
  // (or stands it on a free deck place), the Battle button.
  SelectItem2 = 8,
  BuyItem2 = 9,
  MoveTroop2 = 10,
  StartCombat2 = 11,
  end = 12,
};

enum class UpgradeType {
  Attack = 0,
  Health = 1,
  ShipAbility = 2,
  Luck = 3,
  GemBoost = 4,
  NewUnlock = 5,
  AttackHealth = 6,
};

// The names of an enumeration's values, indexed by value. Specialised below for every shared
// enumeration; ToString / EnumFromString / EnumCount accept exactly these types.
template <typename E>
struct EnumNames;

#define FF_ENUM_NAMES(E, ...)                                            \
  template <>                                                            \
  struct EnumNames<E> {                                                  \
    static constexpr std::string_view k_names[] = {__VA_ARGS__};         \
    static constexpr int k_count = static_cast<int>(std::size(k_names)); \
  };

FF_ENUM_NAMES(PieceType, "Swordman", "Rifleman", "Bomber", "basic_ship_1", "defense_ship",
              "gold_ship", "sniper_ship", "basic_ship_2", "stealth_ship", "ammo_ship", "Sail",
              "Cannon", "Harpoon", "Sawblade", "Ammo1x1", "Food2x1")
FF_ENUM_NAMES(PieceSuperType, "Ship", "Crew", "Weapon", "Ammo", "Food")
FF_ENUM_NAMES(PieceRarity, "Common", "Uncommon", "Rare", "Epic", "Legendary")
FF_ENUM_NAMES(DamageType, "None", "Slash", "Pierce", "Explosive")
FF_ENUM_NAMES(ProjectileType, "cannon", "harpoon", "sawblade", "tesla", "swordsman", "rifleman",
              "bomber", "spit", "thorn", "arrow", "bullet", "sword", "anchor", "ink", "barrel",
              "net", "hook")
FF_ENUM_NAMES(EnemyType, "CreatureBase", "CreatureSpecial", "CreatureBoss", "SkeletonBase",
              "SkeletonSpecial", "SkeletonBoss", "ZombieBase", "ZombieSpecial", "ZombieBoss")
FF_ENUM_NAMES(EnemyFamily, "Creature", "Skeleton", "Zombie")
FF_ENUM_NAMES(EnemyArchetype, "Base", "Special", "Boss")
FF_ENUM_NAMES(DayTime, "morning", "afternoon", "night")
FF_ENUM_NAMES(GameState, "Buy", "Combat", "Gameover")
FF_ENUM_NAMES(OnboardingPhases, "MoveShip", "OpenShop", "SelectItem", "BuyItem", "MoveTroop",
              "StartCombat", "OpenShop2", "RefreshShop", "SelectItem2", "BuyItem2", "MoveTroop2",
              "StartCombat2", "end")
FF_ENUM_NAMES(UpgradeType, "Attack", "Health", "ShipAbility", "Luck", "GemBoost", "NewUnlock",
              "AttackHealth")

#undef FF_ENUM_NAMES

template <typename E>
concept SharedEnum = requires {
  EnumNames<E>::k_count;
};

// Number of declared values (they run 0 .. count-1).
template <SharedEnum E>
constexpr int EnumCount() {
  return EnumNames<E>::k_count;
}

// The declared name; "" for a number outside the declared values.
template <SharedEnum E>
constexpr std::string_view ToString(E value) {
  const int i = static_cast<int>(value);
  return i >= 0 && i < EnumNames<E>::k_count ? EnumNames<E>::k_names[i] : std::string_view{};
}

// The value with exactly this name (case matters), or none.
template <SharedEnum E>
constexpr std::optional<E> EnumFromString(std::string_view name) {
  for (int i = 0; i < EnumNames<E>::k_count; ++i) {
    if (EnumNames<E>::k_names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// An integer cell pair: x counts columns to the right, y rows upward. Used for piece footprints
// and connections (relative to the piece's anchor cell (0, 0)) and for board sizes.
struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
};

// Arithmetic of the stat formulas. Formulas run in single precision; a power is taken in double
// and rounded to float once. Rounding is half to even on the float widened to double, and
// float-to-int conversion truncates toward zero. Conversions saturate: a result beyond the int
// range gives INT_MAX / INT_MIN and NaN gives 0, so an absurd stored profile value can never
// crash a formula (a plain cast would be undefined there).
namespace Arith {

inline float Pow(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Truncates toward zero, saturating at the int range; NaN gives 0.
inline int SaturateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

inline int Truncate(float value) { return SaturateToInt(static_cast<double>(value)); }

// Banker's rounding: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline int RoundHalfToEven(float value) {
  const double d = static_cast<double>(value);
  if (!std::isfinite(d)) return SaturateToInt(d);
  double r = std::floor(d);
  const double frac = d - r;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return SaturateToInt(r);
}

inline int Ceiling(float value) { return SaturateToInt(std::ceil(static_cast<double>(value))); }

}  // namespace Arith
