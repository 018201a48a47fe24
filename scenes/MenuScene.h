#pragma once
// The menu scene "Menu": the Game page (the stage path with its decorations and the fight
// button FightButton) and the Upgrade page (the collection of piece cards Card_<PieceType>, the
// info panel with UpgradeButton and InfoCloseButton, and UpgradeTreeButton into the upgrade
// tree with its slots TreeSlot0..6 and TreeCloseButton), the tabs GameTab and UpgradeTab and the
// gem counter. The reward chest (RewardCloseButton) belongs to the persistent set.
//
// The automation dump gains, while the menu runs:
//   "menu":   { "page": "Game"|"Upgrade", "gems", "gemLabel", "stage", "stageText",
//               "tutorialStep" (null when no tutorial runs), "arrows" (the upgrade tab's),
//               "nodes": [ { "number", "state", "boss", "arrow" } ] in stage order,
//               "connectors" (dots shown), "props": [ { "type", "shown", "x", "y" } ],
//               "cards": [ { "kind", "shown", "level", "cost", "locked", "arrow" } ],
//               "info": null or { "kind", "level", "price", "red", "health", "attack",
//               "upgradeButton", "interactable" } }
//   "tree":   { "open", "level", "label", "slots": [ { "index", "type", "state", "cost",
//               "interactable", "rewards": [kind...] } ] }
//   "reward": { "open", "shown": [kind...], "ability", "closeShown" } (every scene)
#include "engine/core/World.h"

namespace scenes {

void BuildMenuScene(engine::World& world);
// Adds "menu", "tree" and "reward" to the automation dump (once per runtime).
void InstallMenuDump();

}  // namespace scenes
