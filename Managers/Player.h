#pragma once
// The player's lasting progress: the stage to play next, the gem balance, the bought
// upgrade-tree slots and the bonuses they gave, the permanent (collection) level of every piece
// kind, the highest merge level reached and the first-run flags; and the formulas that turn
// progress into costs and rewards.
//
// Every value lives in the game's settings store (engine::SettingsStore::Get()) under the keys
// below. A getter reads its key on first use and caches it; a setter writes the cache and the
// key at once. A missing key reads as its default; a value that is stored, even a negative or
// absurd one, is read as stored and never rewritten behind the player's back, and every formula
// stays finite on it (see Arith in Game/GameTypes.h). After replacing the settings store, call
// ClearCache so the next reads come from the new store. Several setters that make one change
// (a purchase: the gems and what they buy; a stage's outcome) are called inside one
// engine::SettingsStore::Batch, so that they reach the file as one commit.
//
//   "Player_Stage" 0, "Player_Gems" 0, "Player_StageRewardCollected" 0,
//   "Player_Upgrades" "0,0,0,0,0,0,0" (seven purchase counters joined by ","),
//   "Player_AttackIncrement" 0, "Player_HealthIncrement" 0, "Player_GemIncrement" 0,
//   "Player_LuckIncrement" 0, "MaxMerge" 0, "Player_<PieceType>Level" 0,
//   "NEWUSER" and "NEWUSERMENU" (absent = still a new player), "SaveDataVersion" (string).
#include <array>
#include <optional>
#include <string>

#include "Game/GameTypes.h"
#include "engine/core/Math.h"

class Player {
 public:
  static constexpr int k_upgradeSlots = 7;
  using UpgradeCounters = std::array<int, k_upgradeSlots>;

  // The stage from which the menu tutorial is offered. Not stored.
  static constexpr int MenuTutorialStage = 1;

  static int Stage();  // index of the stage to play next, 0-based
  static void SetStage(int value);
  static int Gems();
  static void SetGems(int value);
  // Gems + amount and Stage + 1, held at the int range's end instead of overflowing (a stored
  // profile at the very top of the range).
  static void AddGems(int amount);
  static void AdvanceStage();
  static int StageRewardCollected();
  static void SetStageRewardCollected(int value);
  static int AttackIncrement();  // upgrade-tree attack steps, +10 % each
  static void SetAttackIncrement(int value);
  static int HealthIncrement();  // upgrade-tree health steps, +10 % each
  static void SetHealthIncrement(int value);
  static int GemIncrement();  // upgrade-tree gem steps, +5 % stage reward each
  static void SetGemIncrement(int value);
  static int LuckIncrement();
  static void SetLuckIncrement(int value);
  // Stores the steps a bought tree slot of that type adds (attack, health, luck, gems; two of
  // attack and health for AttackHealth). ShipAbility and NewUnlock store nothing: their reward
  // chest shows what they grant.
  static void AddUpgradeSteps(UpgradeType type);
  static int MaxMerge();  // highest merge level ever reached on the board
  static void SetMaxMerge(int value);

  // Five stages form a world: Stage / 5 (integer division).
  static int World();
  // Which of the three enemy worlds the stage belongs to: World mod 3, always 0, 1 or 2 (a
  // stored negative stage still names one of the three).
  static int WorldType();

  // Index i counts how many times slot i of the upgrade tree was bought over all tree levels.
  // A stored list with fewer than seven parts, or with parts that are not decimal integers,
  // reads those entries as 0; parts beyond the seventh are ignored.
  static UpgradeCounters Upgrades();
  static void SetUpgrades(const UpgradeCounters& value);
  // Adds one purchase of the slot (0..6) and stores the list; any other index does nothing.
  static void Upgrade(int slotIndex);
  // The upgrade tree's level: Upgrades[6].
  static int UpgradeLevel();
  static bool HasCannonShipUpgrade();  // Upgrades[4] > 0

  // True while "NEWUSER" is absent. Setting it, to any value, stores "NEWUSER" = 1.
  static bool NewUser();
  static void SetNewUser(bool value);
  // True while "NEWUSERMENU" is absent. Setting it, to any value, stores "NEWUSERMENU" = 1.
  static bool NewUserMenu();
  static void SetNewUserMenu(bool value);

  // The save data's version text. The first read on a fresh install stores the running
  // application's version.
  static std::string BuildVersion();
  static void SetBuildVersion(const std::string& value);

  // Permanent collection level of a kind ("Player_<name>Level"). A number outside PieceType
  // reads 0 and is never stored.
  static int GetPieceLevel(PieceType type);
  static void SetPieceLevel(PieceType type, int value);
  // Forgets the cached piece levels and reloads those of every kind unlocked at Stage.
  static void UpdatePieceLevels();

  // Gems for the next purchase of an upgrade-tree slot at the current tree level:
  // ceiling(base x (0.5 x UpgradeLevel + 1)), base 20 for slots 0-3, 30 for 4-5, 50 for 6 up.
  static int GetUpgradeCost(int slot);
  // Gems for ending a stage after `wave` of `maxWave` waves; never below 1.
  static int GetStageReward(int stage, int maxWave, int wave, bool win);
  // Gems for raising a kind's collection level from `level`: round(10 x 1.18^level).
  static int GetCollectionUpgradeCost(int level);
  // Tint of the damage numbers of a damage type; white for None and anything else.
  static engine::Color GetDamageColor(DamageType damageType);

  // The store key of a kind's collection level, e.g. "Player_basic_ship_1Level".
  static std::string PieceLevelKey(PieceType type);
  // Forgets every cached value (after engine::SettingsStore::Open replaced the store).
  static void ClearCache();

  // The store keys.
  static constexpr const char* k_stageKey = "Player_Stage";
  static constexpr const char* k_gemsKey = "Player_Gems";
  static constexpr const char* k_stageRewardCollectedKey = "Player_StageRewardCollected";
  static constexpr const char* k_upgradesKey = "Player_Upgrades";
  static constexpr const char* k_attackIncrementKey = "Player_AttackIncrement";
  static constexpr const char* k_healthIncrementKey = "Player_HealthIncrement";
  static constexpr const char* k_gemIncrementKey = "Player_GemIncrement";
  static constexpr const char* k_luckIncrementKey = "Player_LuckIncrement";
  static constexpr const char* k_maxMergeKey = "MaxMerge";
  static constexpr const char* k_newUserKey = "NEWUSER";
  static constexpr const char* k_newUserMenuKey = "NEWUSERMENU";
  static constexpr const char* k_saveDataVersionKey = "SaveDataVersion";
  static constexpr const char* k_defaultUpgrades = "0,0,0,0,0,0,0";

  // Parses a stored upgrades list as the getter does.
  static UpgradeCounters ParseUpgrades(const std::string& text);

 private:
  // A lazily read int key. Loaded separately from the value, so a stored negative number is
  // cached like any other instead of being read again on every call.
  struct CachedInt {
    const char* key;
    std::optional<int> value;
  };
  static int Read(CachedInt& cached);
  static void Write(CachedInt& cached, int value);

  static inline CachedInt s_stage{k_stageKey, {}};
  static inline CachedInt s_gems{k_gemsKey, {}};
  static inline CachedInt s_stageRewardCollected{k_stageRewardCollectedKey, {}};
  static inline CachedInt s_attackIncrement{k_attackIncrementKey, {}};
  static inline CachedInt s_healthIncrement{k_healthIncrementKey, {}};
  static inline CachedInt s_gemIncrement{k_gemIncrementKey, {}};
  static inline CachedInt s_luckIncrement{k_luckIncrementKey, {}};
  static inline CachedInt s_maxMerge{k_maxMergeKey, {}};
  static inline std::optional<UpgradeCounters> s_upgrades;
  static inline std::optional<std::string> s_buildVersion;  // none: not read yet
  // Collection level per PieceType value; none = not read yet.
  static inline std::array<std::optional<int>, EnumCount<PieceType>()> s_pieceLevels{};
};
