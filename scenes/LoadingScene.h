#pragma once
// The loading scene: the sea, the title, the loading bar with its percentage, and the
// SplashManager that fills it and opens the next scene.
#include "engine/core/World.h"

class SplashManager;

namespace scenes {

void BuildLoadingScene(engine::World& world);

}  // namespace scenes
