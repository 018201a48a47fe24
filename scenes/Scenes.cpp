/*
 * Pairs each scene name with the function that builds that scene, so the world can start one by
 * name.
 */
#include "scenes/Scenes.h"

#include "scenes/GameScene.h"
#include "scenes/GameSetup.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"

namespace scenes {

void RegisterScenes(engine::World& world) {
  world.RegisterScene(k_LoadingScene, BuildLoadingScene);
  world.RegisterScene("Menu", BuildMenuScene);
  world.RegisterScene("Game", BuildGameScene);
}

}  // namespace scenes
