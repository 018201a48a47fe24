#include "scenes/game/ShopScene.h"

namespace scenes {

ShopSceneParts BuildShop(engine::World&, engine::Object*) { return {}; }
void InstallShopDump() {}

}  // namespace scenes
