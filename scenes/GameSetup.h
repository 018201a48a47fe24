#pragma once
// The name of the first scene.
inline constexpr const char* k_LoadingScene = "Loading";

namespace engine {
class Runtime;
}

// The game's start on a runtime made by scenes::MakeGameRuntime: the loading scene and the
// save notice, as every run (window, headless, monkey, replay) begins.
void StartGame(engine::Runtime& runtime);
