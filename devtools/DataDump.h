#pragma once
// The game data as JSON, for balance tools (fleetforge --dump-data) and for the automation
// script's state dump.
//
// DumpGameData(): one document with every catalogue record and its fields, and the values a
// balance designer needs, computed with the current profile:
//   "profile"         DumpProfile()
//   "stage", "stageFactor"  the profile's stage and EnemyData::StageFactor() there
//   "pieces"          PieceList in order, each record's fields (its "ProjectileData" nested, or
//                     null) and "levels": merge levels 0-5, each with Price, Value, GoldCoinGen,
//                     AmmoGen, GetAttack (of -1), GetHealth (of -1), GetShotCooldown, ShopHeight
//   "MergeUnlock"     the five merge-cap thresholds
//   "enemies", "bosses"  records with TotalHealth, TotalAttack, TotalSpecialAttack and Power at
//                     the profile's stage
//   "upgradeCosts"    GetUpgradeCost of slots 0-6 at the profile's tree level
//   "collectionCosts" GetCollectionUpgradeCost of levels 0-20
//   "stageRewards"    GetStageReward for stages 0-50 on 7- and 8-wave stages: a win, and a loss
//                     at every wave 0..maxWave; objects {stage, maxWave, wave, win, reward}
//   "stages", "easyLayouts", "mediumLayouts", "hardLayouts", "bossLayouts"
//   "upgradeLevels"   the tree's levels, seven slots each; "upgradeDependencies" slot -> slots
// Keys are the names of the fields and operations. Floats are written as the float's own
// shortest round-trip text (at most nine significant digits), so they parse back to exactly the
// single-precision value.
//
// DumpProfile() (scenes/ProfileDump.h, the state dump's "profile"): every profile key, by its
// stored name, with its current value: the ints, "Player_Upgrades" as the array of seven counters,
// every "Player_<PieceType>Level", "NEWUSER" / "NEWUSERMENU" as whether the key is stored (false
// for a new player) and "SaveDataVersion". It reads through Player and stores nothing.
#include <nlohmann/json.hpp>

#include "engine/automation/StateDump.h"  // FloatJson
#include "scenes/ProfileDump.h"           // DumpProfile

nlohmann::json DumpGameData();
using engine::FloatJson;
