#pragma once
// The settings overlay of both scenes. From the menu it offers the music, sound and vibration
// toggles and a close button; in battle the toggles, a return button and an exit button that
// abandons the stage (no game-over screen, no reward, nothing stored).
//
// Opening pauses the game (PauseStatus) and does nothing while the game is paused already, so
// the settings never open over the game-over screen; in battle they do not open either in the
// second between the stage's end and that screen, so a won stage cannot be abandoned unpaid. The
// toggles read their state from the sprite their image shows, so Open sets the three images before
// a toggle can be used:
//   Sprites  0 sound on, 1 sound off, 2 music on, 3 music off, 4 vibration on, 5 vibration off.
// Music and sound are the sound service's switches ("MUSIC_ON", "SOUND_ON"); vibration is
// "VIBRATION_ON" (1 = on, the default), stored here even where there is nothing to vibrate.
// A fourth toggle, Motion, is the reduce-motion switch (ReduceMotion, "REDUCE_MOTION"): shown on
// while the game moves freely, off while shakes, bobbing and confetti are held back; its two
// sprites are MotionSprites (0 on, 1 off).
//
// Keys: Escape in the window (and a phone's Back) opens the panel, or closes it when it is open.
// In battle (InBattle) the panel also opens by itself when the window loses the focus or is
// minimised, so the fight waits for the player.
#include <array>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace engine {
class Button;
class Object;
class UIImage;
}  // namespace engine

class SettingsPanel : public engine::Component {
 public:
  static constexpr const char* k_VibrationKey = "VIBRATION_ON";

  // Scene references.
  engine::UIImage* ImgMusic = nullptr;
  engine::UIImage* ImgSound = nullptr;
  engine::UIImage* ImgVibration = nullptr;
  engine::UIImage* ImgMotion = nullptr;  // optional
  std::array<engine::SpriteRef, 6> Sprites{};
  std::array<engine::SpriteRef, 2> MotionSprites{};
  engine::Button* CloseButton = nullptr;
  engine::Button* ExitButton = nullptr;
  engine::Button* ReturnButton = nullptr;
  engine::Object* Panel = nullptr;  // what Open shows and Close hides (null: this object)
  bool InBattle = false;            // which of OpenGame and OpenMenu the keys and focus use

  void OpenMenu();
  void OpenGame();
  void Open();
  // The close and return buttons.
  void Close();
  // The exit button: Close, then "Menu". OpenSurrender is the same action.
  void ExitGame();
  void OpenSurrender() { ExitGame(); }
  void OnSound();
  void OnMusic();
  void OnVibration();
  void OnMotion();

  bool IsOpen() const;
  // What the toggles show: on unless their image shows the off sprite.
  bool MusicOn() const;
  bool SoundOn() const;
  bool VibrationOn() const;
  bool MotionOn() const;

  void Awake() override;
  void Update() override;

 private:
  static void PlayClick();
  bool Shows(const engine::UIImage* image, int sprite) const;
  void Show(engine::UIImage* image, int sprite);
};
