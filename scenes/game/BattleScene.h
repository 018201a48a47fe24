#pragma once
// The battle part of the scene "Game": the battle driver (GameManager), the combat root with the
// fleet's box markers, the four registries with their pools, the enemy spawn box, and the top
// panel of the interface (coins, wave text and bar, ammunition and food counters, boss bar).
//
//   scenes::BattleSceneParts battle = scenes::BuildBattle(world, nullptr);
//   battle.gameManager->Grid = board.grid;          // the lead wires the neighbours
//   battle.gameManager->ShopPanel = shop.panel;
//   battle.gameManager->AmmoLabel = board.ammoLabelContainer;  // hidden for a new player
//   battle.gameManager->CoinLabel = board.coinLabelContainer;
//
// The driver's first frame initialises the board and the shop and opens the first build phase,
// so every reference must be wired before the scene's first Step.
#include "engine/automation/DumpWriter.h"

#include "engine/core/World.h"

namespace engine {
class Canvas;
class Object;
class Slider;
class UIImage;
class UIText;
}  // namespace engine

class BossBar;
class Combat;
class EnemyManager;
class GameManager;
class ProjectileManager;
class ShipManager;
class Stats;
class TroopManager;

namespace scenes {

struct BattleSceneParts {
  GameManager* gameManager = nullptr;
  Combat* combat = nullptr;
  engine::Object* minSpawnPos = nullptr;  // fleet box, lower-left corner (world)
  engine::Object* maxSpawnPos = nullptr;  // fleet box, upper-right corner (world)
  ShipManager* shipManager = nullptr;
  TroopManager* troopManager = nullptr;
  EnemyManager* enemyManager = nullptr;
  ProjectileManager* projectileManager = nullptr;
  engine::Canvas* canvas = nullptr;     // the top panel's canvas (camera mode)
  engine::Object* topPanel = nullptr;   // hidden for a new player until the tutorial shows it
  engine::UIText* coinsText = nullptr;  // coin counter: where coin flights land
  engine::UIText* waveText = nullptr;
  engine::Slider* waveSlider = nullptr;
  engine::Object* ammoParent = nullptr;  // ammunition counter, shown during combat
  engine::UIText* ammoText = nullptr;
  engine::Object* foodParent = nullptr;  // food timer, shown during combat with food
  engine::UIImage* foodFill = nullptr;
  BossBar* bossBar = nullptr;
  Stats* stats = nullptr;  // the unit stats panel, opened by a tap on a unit or ship in combat
};

// Builds the battle part under `parent` (null: scene roots).
BattleSceneParts BuildBattle(engine::World& world, engine::Object* parent);

// Templates copied by the pools.
engine::Object* CombatShipTemplate(engine::World& world, engine::Object* parent);
engine::Object* TroopTemplate(engine::World& world, engine::Object* parent);
engine::Object* EnemyTemplate(engine::World& world, engine::Object* parent);
engine::Object* ProjectileTemplate(engine::World& world, engine::Object* parent);

// The automation dump's "battle", "enemies", "ships", "troops", "projectiles" and "stats" keys
// (once per runtime).
void InstallBattleDump();
// "enemies": every enemy of EnemyManager.Enemies in list order (the dying ones until they leave
// it): id, kind, family, boss, health, maxHealth, state, target (the fighter's id, or null) and
// world position; null outside the battle scene.
void WriteEnemies(engine::DumpWriter& out);

}  // namespace scenes
