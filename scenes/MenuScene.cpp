#include "scenes/MenuScene.h"

#include <fmt/format.h>

#include "Managers/Atlas.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/PersistentSet.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsScene.h"

using namespace engine;

namespace scenes {

void BuildMenuScene(World& world) {
  AddMainCamera(world, 7, Color::Hex(0x0b4f63));
  EnsurePersistentSet(world);

  Canvas* canvas = AddCanvas(world, "MenuCanvas", 0);
  Object* root = canvas->GetObject();
  UiBuilder::AddImage(root, "Background", Anchor::Stretch, {0, 0}, {0, 0},
                      Atlas::GetSprite("Loading", "loading_background"));
  UIText* title = UiBuilder::AddText(root, "SceneTitle", Anchor::Top, {0, -260}, {900, 160},
                                     "Menu", 120);
  title->outlineWidth = 8;
  UIText* stage = UiBuilder::AddText(root, "StageText", Anchor::Top, {0, -420}, {900, 100},
                                     fmt::format("Stage {0}", Player::Stage() + 1), 72);
  stage->outlineWidth = 6;

  Button* fight = UiBuilder::AddButton(
      root, "FightButton", Anchor::Bottom, {0, 360}, {560, 200},
      Atlas::GetSprite("UI", "button_green"), [&world] {
        if (SoundManager::s_Instance) SoundManager::s_Instance->Play("Button_Press", 1, 1);
        world.LoadScene("Game");
      });
  UIText* label = UiBuilder::AddText(fight->GetObject(), "Label", Anchor::Stretch, {0, 12},
                                     {0, 0}, "FIGHT", 96);
  label->outlineWidth = 7;

  BuildSettingsPanel(world, nullptr, /*inBattle=*/false);
}

}  // namespace scenes
