#pragma once
// The settings panel of both scenes, on its own canvas above the scene's interface: a gear button
// that opens it, and the panel itself (hidden until opened) with the music, sound and vibration
// toggles and, in the menu, a close button, in battle a return and an exit button.
//
//   scenes::SettingsSceneParts settings = scenes::BuildSettingsPanel(world, nullptr, true);
//
// Button names: "SettingsButton" (the gear), "MusicToggle", "SoundToggle", "VibrationToggle",
// "SettingsClose", "SettingsReturn", "SettingsExit". The gear stands in the battle's bottom-right
// corner, or in the top-right corner of the menu.
#include "engine/core/World.h"

namespace engine {
class Button;
class Canvas;
class Object;
}  // namespace engine

class SettingsPanel;

namespace scenes {

struct SettingsSceneParts {
  SettingsPanel* panel = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Button* openButton = nullptr;  // the gear
};

// Builds the panel under `parent` (null: a scene root); `inBattle` chooses the battle's buttons.
SettingsSceneParts BuildSettingsPanel(engine::World& world, engine::Object* parent, bool inBattle);

// Adds the "settings" key to the automation dump (once per runtime): open, music, sound and
// vibration as the game stands (the sound service's switches and "VIBRATION_ON").
void InstallSettingsDump();

}  // namespace scenes
