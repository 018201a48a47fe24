/*
 * Turns the game's catalogues and the numbers derived from them into one JSON document. Small
 * converters each handle one kind of value or record and nest in one another: a piece or enemy
 * embeds its projectile, a layout embeds its elements. DumpGameData walks the catalogues in their
 * own order and hands each record to its converter. Derived values come from calling the game's
 * own methods rather than from formulas repeated here, so they follow the game's rules and the
 * profile in force at the time of the call. Nothing is written to disk; the caller gets the
 * document.
 */
#include "devtools/DataDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "BuildInfo.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Game/ProjectileData.h"
#include "Game/StageData.h"
#include "Managers/Player.h"
#include "UI/UpgradeLevelConfigs.h"
#include "engine/store/SettingsStore.h"

using engine::FloatJson;
using nlohmann::json;

namespace {

// Enums go out as their ToString text, so the document does not depend on the numeric order of the
// enumerators.
template <SharedEnum E>
json Name(E value) {
  return std::string(ToString(value));
}

json Vec(engine::Vec2 v) { return json::array({FloatJson(v.x), FloatJson(v.y)}); }

json Cells(std::span<const Vector2Int> cells) {
  // Starts as an explicit array because a default json is null: an empty span must give [], not
  // null.
  json out = json::array();
  for (Vector2Int c : cells) out.push_back(json::array({c.x, c.y}));
  return out;
}

json ColorJson(engine::Color c) {
  return json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
}

// Null gives a JSON null, so the key that holds the projectile stays in its record whether or not
// there is one.
json Projectile(const ProjectileData* p) {
  if (!p) return nullptr;
  return {
      {"PieceType", Name(p->PieceType)},
      {"Type", Name(p->Type)},
      {"DamageType", Name(p->DamageType)},
      {"Speed", FloatJson(p->Speed)},
      {"Scale", FloatJson(p->Scale)},
      {"LifeTime", FloatJson(p->LifeTime)},
      {"Damage", FloatJson(p->Damage)},
      {"ParabolaHeight", FloatJson(p->ParabolaHeight)},
      {"HasRotation", p->HasRotation},
      {"Penetration", p->Penetration},
      {"PenetrationUpgrade", p->PenetrationUpgrade},
      {"ExplosionArea", FloatJson(p->ExplosionArea)},
      {"ExplosionAreaUpgrade", FloatJson(p->ExplosionAreaUpgrade)},
      {"Hits", p->Hits},
      {"HitsUpgrade", p->HitsUpgrade},
      {"TrailStartWidth", FloatJson(p->TrailStartWidth)},
      {"TrailTime", FloatJson(p->TrailTime)},
      {"TrailStartColor", ColorJson(p->TrailStartColor)},
  };
}

// The level is not an argument of the price and strength methods, so each row is computed on a
// copy whose Level is overwritten. The catalogue record itself stays as it was, and a fresh copy
// for each level keeps one row from affecting the next.
json Piece(const PieceData& t) {
  json levels = json::array();
  for (int level = 0; level <= 5; ++level) {
    PieceData copy(t);
    copy.Level = level;
    levels.push_back({
        {"Level", level},
        {"Price", copy.Price()},
        {"Value", copy.Value()},
        {"GoldCoinGen", copy.GoldCoinGen()},
        {"AmmoGen", copy.AmmoGen()},
        {"GetAttack", FloatJson(copy.GetAttack(-1))},
        {"GetHealth", FloatJson(copy.GetHealth(-1))},
        {"GetShotCooldown", FloatJson(copy.GetShotCooldown())},
        {"ShopHeight", copy.ShopHeight()},
    });
  }
  // "Level" and "UpgradeLevel" here come from the catalogue record itself, not from the copies
  // above. Empty ConnectionData and an unset ExtraSprite become null while their keys remain, so
  // every piece has the same set of keys.
  return {
      {"Type", Name(t.Type)},
      {"SuperType", Name(t.SuperType)},
      {"AssetName", t.AssetName},
      {"FootprintData", Cells(t.FootprintData)},
      {"ConnectionData", t.ConnectionData.empty() ? json(nullptr) : Cells(t.ConnectionData)},
      {"Back", t.Back},
      {"StageUnlock", t.StageUnlock},
      {"PowerUnlock", t.PowerUnlock},
      {"Name", t.Name},
      {"Description", t.Description},
      {"Level", t.Level},
      {"BaseCost", t.BaseCost},
      {"EffectValue", t.EffectValue},
      {"_health", FloatJson(t._health)},
      {"_healthUpgrade", FloatJson(t._healthUpgrade)},
      {"_attack", FloatJson(t._attack)},
      {"_attackUpgrade", FloatJson(t._attackUpgrade)},
      {"_shotCooldown", FloatJson(t._shotCooldown)},
      {"_shotCooldownUpgrade", FloatJson(t._shotCooldownUpgrade)},
      {"ProjectileData", Projectile(t.ProjectileData)},
      {"ExtraSprite", t.ExtraSprite ? json(*t.ExtraSprite) : json(nullptr)},
      {"LifePosition", Vec(t.LifePosition)},
      {"Height", t.Height},
      {"Width", t.Width},
      {"UpgradeLevel", t.UpgradeLevel()},
      {"levels", levels},
  };
}

// The two projectiles are converted independently, so one may be an object while the other is
// null.
json Enemy(const EnemyData& e) {
  return {
      {"Family", Name(e.Family)},
      {"Type", Name(e.Type)},
      {"Archetype", Name(e.Archetype)},
      {"Vulnerable", Name(e.Vulnerable)},
      {"Resistant", Name(e.Resistant)},
      {"InternalName", e.InternalName},
      {"_baseHealth", FloatJson(e._baseHealth)},
      {"Health", FloatJson(e.Health)},
      {"_attack", FloatJson(e._attack)},
      {"_specialAttack", FloatJson(e._specialAttack)},
      {"IsBoss", e.IsBoss},
      {"AttackCountForSpecial", e.AttackCountForSpecial},
      {"SpecialAttackTargets", e.SpecialAttackTargets},
      {"AttackCooldown", FloatJson(e.AttackCooldown)},
      {"Scale", FloatJson(e.Scale)},
      {"WorldUnlock", e.WorldUnlock},
      {"ProjectileData", Projectile(e.ProjectileData)},
      {"SpecialProjectileData", Projectile(e.SpecialProjectileData)},
      {"TotalHealth", FloatJson(e.TotalHealth())},
      {"TotalAttack", FloatJson(e.TotalAttack())},
      {"TotalSpecialAttack", FloatJson(e.TotalSpecialAttack())},
      {"Power", FloatJson(e.Power())},
  };
}

json Enemies(const std::vector<EnemyData>& list) {
  json out = json::array();
  for (const EnemyData& e : list) out.push_back(Enemy(e));
  return out;
}

json Layouts(const std::vector<WaveLayout>& pool) {
  json out = json::array();
  for (const WaveLayout& layout : pool) {
    json elements = json::array();
    for (const WaveElement& e : layout.Elements) {
      // The inner pairs make one object per element. The list is an array, so push_back appends
      // that object whole.
      elements.push_back({{"Pos", Vec(e.Pos)}, {"Type", Name(e.Type)}});
    }
    out.push_back({{"Elements", elements}});
  }
  return out;
}

json Slot(const UpgradeSlotData& slot) {
  // Keeps two cases apart: null when no reward is set, and [] when one is set but lists no piece
  // types.
  json reward = nullptr;
  if (slot.CurrentReward) {
    reward = json::array();
    for (PieceType t : *slot.CurrentReward) reward.push_back(Name(t));
  }
  return {
      {"Type", Name(slot.Type)}, {"BackupType", Name(slot.BackupType)}, {"CurrentReward", reward}};
}

}  // namespace

json DumpGameData() {
  // Becomes an object at the first keyed assignment. This json type keeps its keys sorted, so the
  // order of the assignments below does not show in the output.
  json doc;
  doc["version"] = FLEETFORGE_VERSION;
  doc["profile"] = DumpProfile();
  doc["stage"] = Player::Stage();
  doc["stageFactor"] = FloatJson(EnemyData::StageFactor());

  json pieces = json::array();
  for (const PieceData& t : PieceData::PieceList()) pieces.push_back(Piece(t));
  doc["pieces"] = pieces;
  doc["MergeUnlock"] = PieceData::MergeUnlock;

  doc["enemies"] = Enemies(EnemyData::Enemies());
  doc["bosses"] = Enemies(EnemyData::Bosses());

  json upgradeCosts = json::array();
  // The position in the array is the slot index, so the loop has to start at 0 and skip nothing.
  for (int slot = 0; slot < UpgradeLevelConfigs::k_slotCount; ++slot) {
    upgradeCosts.push_back(Player::GetUpgradeCost(slot));
  }
  doc["upgradeCosts"] = upgradeCosts;
  doc["upgradeLevel"] = Player::UpgradeLevel();

  json collectionCosts = json::array();
  // The bound is inclusive, which gives 21 entries, with the level as the index.
  for (int level = 0; level <= 20; ++level) {
    collectionCosts.push_back(Player::GetCollectionUpgradeCost(level));
  }
  doc["collectionCosts"] = collectionCosts;

  json rewards = json::array();
  for (int stage = 0; stage <= 50; ++stage) {
    // Each stage gives 19 rows: one win and eight losses (waves 0-7) for 7 waves, then one win and
    // nine losses (waves 0-8) for 8 waves. Over 51 stages that makes 969 rows.
    for (int maxWave : {7, 8}) {
      rewards.push_back({{"stage", stage},
                         {"maxWave", maxWave},
                         {"wave", maxWave},
                         {"win", true},
                         {"reward", Player::GetStageReward(stage, maxWave, maxWave, true)}});
      // The loss at wave == maxWave has the same stage, maxWave and wave as the win row above, so
      // only "win" tells the two apart.
      for (int wave = 0; wave <= maxWave; ++wave) {
        rewards.push_back({{"stage", stage},
                           {"maxWave", maxWave},
                           {"wave", wave},
                           {"win", false},
                           {"reward", Player::GetStageReward(stage, maxWave, wave, false)}});
      }
    }
  }
  doc["stageRewards"] = rewards;

  json stages = json::array();
  for (const StageData& s : StageData::Stages()) {
    stages.push_back({
        {"GridSize", json::array({s.GridSize.x, s.GridSize.y})},
        {"DayTime", Name(s.DayTime)},
        {"EasyWaves", s.EasyWaves},
        {"MediumWaves", s.MediumWaves},
        {"HardWaves", s.HardWaves},
        {"Boss", s.Boss()},
        {"Waves", s.Waves()},
    });
  }
  doc["stages"] = stages;
  doc["easyLayouts"] = Layouts(StageData::EasyLayouts());
  doc["mediumLayouts"] = Layouts(StageData::MediumLayouts());
  doc["hardLayouts"] = Layouts(StageData::HardLayouts());
  doc["bossLayouts"] = Layouts(StageData::BossLayouts());

  json levels = json::array();
  for (const UpgradeLevelConfigs::LevelSlots& level : UpgradeLevelConfigs::Levels()) {
    json slots = json::array();
    for (const UpgradeSlotData& slot : level) slots.push_back(Slot(slot));
    levels.push_back(slots);
  }
  doc["upgradeLevels"] = levels;
  // An explicit object, so that an empty dependency table gives {} and not null. JSON keys must be
  // text, hence to_string; they sort as text, which puts "10" before "2".
  json deps = json::object();
  for (const auto& [slot, needs] : UpgradeLevelConfigs::DependenciesByIndex()) {
    deps[std::to_string(slot)] = needs;
  }
  doc["upgradeDependencies"] = deps;
  return doc;
}
