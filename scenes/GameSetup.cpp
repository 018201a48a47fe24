/*
 * Loads the first scene at once, then adds the save notice to that world.
 */
#include "scenes/GameSetup.h"

#include "UI/SaveNotice.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

void StartGame(Runtime& runtime) {
  runtime.GetWorld().LoadSceneNow(k_LoadingScene);
  runtime.GetWorld().Instantiate(SaveNoticeTemplate);
}
