#pragma once
// The battle scene "Game".
#include "engine/core/World.h"

namespace scenes {

void BuildGameScene(engine::World& world);

}  // namespace scenes
