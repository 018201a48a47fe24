#pragma once
// The battle scene "Game": the one function that builds and wires it, for the game and for the
// tests alike. The scene is every part; a test may build only the parts it needs, and whatever
// parts are built are wired to one another exactly as in the scene.
#include "engine/core/World.h"
#include "scenes/SettingsScene.h"
#include "scenes/game/BattleScene.h"
#include "scenes/game/BoardScene.h"
#include "scenes/game/GameoverScene.h"
#include "scenes/game/InventoryScene.h"
#include "scenes/game/OnboardingScene.h"
#include "scenes/game/ShopScene.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace scenes {

// The parts of the scene, to combine with |.
enum GamePart : unsigned {
  k_partBoard = 1u << 0,
  k_partBattle = 1u << 1,     // the battle driver and its managers, the top panel
  k_partInventory = 1u << 2,  // the strip and its buttons
  k_partShop = 1u << 3,
  k_partOnboarding = 1u << 4,  // the first-battle popup
  k_partSea = 1u << 5,         // the background the driver picks by time of day
  k_partPointer = 1u << 6,     // the touch ripple
  k_partPersistent = 1u << 7,  // the battle driver makes the persistent set when it lacks one
  k_partGameover = 1u << 8,    // the stage's end screen
  k_partSettings = 1u << 9,    // the settings button and panel, with the battle's buttons
  k_partViewFit = 1u << 10,    // re-fits the view when the screen changes size
  k_partAll = ~0u,
};

struct GameSceneParts {
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* sea = nullptr;
  BoardSceneParts board;
  BattleSceneParts battle;
  InventorySceneParts inventory;
  ShopSceneParts shop;
  OnboardingSceneParts onboarding;
  GameoverSceneParts gameover;
  SettingsSceneParts settings;
};

// Builds the main camera and the asked parts, wired; call it inside a build scope (a scene
// builder runs in one).
GameSceneParts BuildGameSceneParts(engine::World& world, unsigned parts);
// The scene: every part.
void BuildGameScene(engine::World& world);

// The automation dump's keys of the battle scene (once per runtime).
void InstallGameSceneDumps();

}  // namespace scenes
