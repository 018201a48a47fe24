// Built by the AGameSourceCannotIncludeAScene test as a source of the game's floor: the include
// below points up (the scenes stand above the game), so it must not compile.
#include "Game/Enemy.h"
#include "scenes/GameRuntime.h"
