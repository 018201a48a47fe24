#pragma once
// Registers the game's three scenes with the world: the loading scene, "Menu" and "Game".
#include "engine/core/World.h"

namespace scenes {

void RegisterScenes(engine::World& world);

}  // namespace scenes
