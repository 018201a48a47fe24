#pragma once
// The game's part of a runtime: what the game registers with the engine when a run starts (its
// sorting layers and hit layers, sprite painters, sounds, state dump keys and scenes). The
// game's own process-wide state (profile cache, piece ids, drag routing, pause, pools and
// caches) puts itself back where it is defined (engine/core/StateReset.h), at the start and
// again at the end of the run, after the world is gone; the single instances clear themselves
// with their objects.
//
// Every new static of the game registers its reset beside it, and every dump provider is added
// here once per runtime (never behind a "done once" static), so that two runtimes in a row play
// like two fresh processes.
//
//   auto rt = scenes::MakeGameRuntime({.seed = 1});   // the engine's state, then the game's
//   rt->GetWorld().LoadSceneNow(k_LoadingScene);
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace scenes {

// Registers the game with `runtime`.
void InstallGame(engine::Runtime& runtime);
// The clips the game plays (Managers/SoundClips.h) that the sound folder does not make; the
// start names each on standard error, and a test holds the list empty.
std::vector<std::string> UnknownClips();
// A runtime with the game installed: the one start-up of the game, its tests, benchmarks and
// tools.
std::unique_ptr<engine::Runtime> MakeGameRuntime(engine::RuntimeOptions options = {});

}  // namespace scenes
