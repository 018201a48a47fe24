#include "scenes/GameScene.h"

#include "Managers/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/PersistentSet.h"
#include "scenes/SceneKit.h"

using namespace engine;

namespace scenes {

void BuildGameScene(World& world) {
  AddMainCamera(world, 7, Color::Hex(0x0e6b7c));
  EnsurePersistentSet(world);
  Canvas* canvas = AddCanvas(world, "GameCanvas", 0);
  Object* root = canvas->GetObject();
  UiBuilder::AddImage(root, "Background", Anchor::Stretch, {0, 0}, {0, 0},
                      Atlas::GetSprite("Background", "background_upper_morning"));
  UIText* title = UiBuilder::AddText(root, "SceneTitle", Anchor::Top, {0, -260}, {900, 160},
                                     "Game", 120);
  title->outlineWidth = 8;
}

}  // namespace scenes
