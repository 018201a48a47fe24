#pragma once
// The menu scene "Menu": for now the sea, the title and the fight button (FightButton) that
// starts the next stage.
#include "engine/core/World.h"

namespace scenes {

void BuildMenuScene(engine::World& world);

}  // namespace scenes
