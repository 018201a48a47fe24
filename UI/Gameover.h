#pragma once
// The overlay that ends a stage, won or lost. The battle driver opens it one second after the
// fleet is lost or the last wave is cleared; it pauses the battle, pays the gems of
// Player::GetStageReward, advances the stage on a win, records the highest merge level on the
// board, animates the result and loads "Menu" when the player taps continue.
//
// The stage's outcome is stored the moment the screen opens, as one settings-store batch: the
// player is no longer new, the best merge, the gems and (on a win) the next stage. A process
// killed at any moment after that keeps the whole outcome or none of it; the win or loss
// presentation that follows 0.15 s later only shows what is already stored. Open acts once per
// screen, that is once per stage, so two endings in one frame never pay twice.
//
// Win art (_winImage, _winHeader, _winText) and loss art (_title, _extra1, _extra2) start
// transparent, like the background, the tap text, the reward label and the glow; the reward
// picture starts at scale 0. Scene references may be null; what needs a missing one is skipped.
//
//   Open:   background to 0.985 over 0.3 s, tap text to 1 over 0.3 s (OutSine), then the continue
//           button and the tap text's endless 1.1 pulse; sound "win" or "defeat" (0.5, 1).
//   +0.15 s (unscaled): win art or loss art; the glow to 0.25, the reward popping to scale 1 over
//           0.5 s, then its number; on a win the confetti and the glow's slow turn.
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace engine {
class Button;
class Graphic;
class Object;
class UIImage;
class UIText;
}  // namespace engine

class GameoverConfetti;

class Gameover : public engine::Component {
 public:
  static constexpr float k_backgroundAlpha = 0.985f;
  static constexpr float k_fadeTime = 0.3f;            // background, tap text, headers
  static constexpr float k_presentationDelay = 0.15f;  // seconds (unscaled) after opening
  static constexpr float k_quickFade = 0.15f;          // win image, loss title, reward text, glow
  static constexpr float k_glowAlpha = 0.25f;
  static constexpr float k_rewardPopTime = 0.5f;
  static constexpr float k_glowTurnTime = 10.0f;  // seconds per turn of the glow
  static constexpr float k_tapPulseScale = 1.1f;
  static constexpr const char* k_music = "music";  // restarted by continue
  static constexpr float k_musicVolume = 0.1f;

  // Scene references.
  engine::Graphic* _background = nullptr;
  engine::Graphic* _tapText = nullptr;
  engine::Graphic* _winText = nullptr;
  engine::Graphic* _winHeader = nullptr;
  engine::Graphic* _winImage = nullptr;
  engine::Graphic* _title = nullptr;
  engine::Graphic* _extra1 = nullptr;
  engine::Graphic* _extra2 = nullptr;
  engine::Button* _continueButton = nullptr;
  GameoverConfetti* _confetti = nullptr;
  engine::UIImage* _glow = nullptr;
  engine::Graphic* _rewardText = nullptr;
  engine::UIImage* _reward = nullptr;
  engine::UIText* _rewardQty = nullptr;
  engine::UIText* _name = nullptr;
  engine::UIText* _descriptionText = nullptr;
  engine::Object* _descriptionBG = nullptr;
  engine::SpriteRef _gemSprite;
  engine::Object* Screen = nullptr;  // what Open shows (null: this object)

  // Ends the stage with a win or a loss. Only the first call of a screen acts.
  void Open(bool win);
  // The continue button: clears the pause, hides the button, starts the music again (Open
  // stopped it) and loads "Menu".
  void OnButtonContinue();

  bool IsOpen() const { return _opened; }
  bool Won() const { return _win; }
  int Reward() const { return _rewardAmount; }  // the gems paid by this opening

  bool WantsUpdate() const override { return false; }

 private:
  void StoreOutcome();
  void ShowResultLine();
  void Present();

  bool _opened = false;
  bool _win = false;
  int _rewardAmount = 0;
  engine::Tween _presentation;
};
