#pragma once
// The game's part of a runtime: what the game registers with the engine when a run starts (its
// sorting layers and hit layers, sprite painters, sounds, state dump keys and scenes) and the
// game's own process-wide state (profile cache, piece ids, drag routing, pause, the single
// instances, pools and caches) put in the state of a fresh process, at the start and again at
// the end of the run, after the world is gone.
//
// Every new static of the game belongs in ResetGameState, and every dump provider is added here
// once per runtime (never behind a "done once" static), so that two runtimes in a row play like
// two fresh processes.
//
//   auto rt = scenes::MakeGameRuntime({.seed = 1});   // the engine's state, then the game's
//   rt->GetWorld().LoadSceneNow(k_LoadingScene);
#include <memory>

#include "engine/runtime/Runtime.h"

namespace scenes {

// Registers the game with `runtime` and resets the game's own state (again at its end).
void InstallGame(engine::Runtime& runtime);
// A runtime with the game installed: the one start-up of the game, its tests, benchmarks and
// tools.
std::unique_ptr<engine::Runtime> MakeGameRuntime(engine::RuntimeOptions options = {});
// The game's process-wide state as a fresh process has it.
void ResetGameState();

}  // namespace scenes
