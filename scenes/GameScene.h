#pragma once
// The battle scene "Game".
#include "engine/core/World.h"

namespace scenes {

void BuildGameScene(engine::World& world);

// The automation dump's keys of the battle scene (once per process).
void InstallGameSceneDumps();

}  // namespace scenes
