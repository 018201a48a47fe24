#pragma once
// The game-over screen of the battle scene "Game" on its own canvas over everything but the
// tutorial overlay: a dark veil, the win art (a "VICTORY!" banner, a trophy, the stage cleared)
// or the loss art (a "DEFEAT" banner, a sinking ship, how far the fleet came), the gem reward
// with its turning glow, confetti for a win, and "Tap to continue" over a screen-wide continue
// button ("ContinueButton"). It starts hidden; the battle driver opens it.
//
//   scenes::GameoverSceneParts gameover = scenes::BuildGameover(world, nullptr);
//   battle.gameManager->Gameover = gameover.gameover;
#include "engine/core/World.h"

namespace engine {
class Canvas;
class Object;
}  // namespace engine

class Gameover;

namespace scenes {

struct GameoverSceneParts {
  Gameover* gameover = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Object* screen = nullptr;  // shown by Open
};

GameoverSceneParts BuildGameover(engine::World& world, engine::Object* parent);

// Adds the "gameOver" key to the automation dump (once per runtime): open, win, reward.
void InstallGameoverDump();

}  // namespace scenes
