#include "scenes/game/InventoryScene.h"

namespace scenes {

InventorySceneParts BuildInventory(engine::World& world, engine::Object* parent) {
  (void)world;
  (void)parent;
  return {};
}

void InstallInventoryDump() {}

}  // namespace scenes
