/*
 * Runs the settings overlay and its toggles. OpenMenu and OpenGame refuse while the game is
 * paused, choose the buttons and hand over to Open, which sets the toggle images from the stored
 * state and shows the panel; Close hides it and lifts the pause. The images then hold the toggle
 * state: each handler reads its image, flips it and passes the new value on.
 */
#include "UI/SettingsPanel.h"

#include "Managers/GameManager.h"
#include "Managers/SoundManager.h"
#include "Managers/TutorialManager.h"
#include "UI/ReduceMotion.h"
#include "Util/PauseStatus.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace {

// Indices into Sprites.
enum Sprite { k_soundOn, k_soundOff, k_musicOn, k_musicOff, k_vibrationOn, k_vibrationOff };

template <class C>
void SetShown(C* component, bool shown) {
  if (component) component->GetObject()->SetActive(shown);
}

}  // namespace

void SettingsPanel::PlayClick() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1, 1);
}

bool SettingsPanel::Shows(const engine::UIImage* image, int sprite) const {
  // An image without a sprite matches nothing, even if the table's entry is empty too.
  return image && image->sprite && image->sprite == Sprites[size_t(sprite)];
}

void SettingsPanel::Show(engine::UIImage* image, int sprite) {
  if (image) image->sprite = Sprites[size_t(sprite)];
}

void SettingsPanel::Awake() { ReduceMotion::Apply(); }

void SettingsPanel::OpenMenu() {
  if (PauseStatus::IsPaused()) return;
  PauseStatus::Pause();
  SetShown(CloseButton, true);
  SetShown(ExitButton, false);
  SetShown(ReturnButton, false);
  Open();
}

void SettingsPanel::OpenGame() {
  if (PauseStatus::IsPaused()) return;
  // Once the stage has ended its outcome is on the way: there is nothing left to abandon.
  if (GameManager::s_Instance && GameManager::s_Instance->StageEnded()) return;
  PauseStatus::Pause();
  SetShown(CloseButton, false);
  SetShown(ExitButton, true);
  SetShown(ReturnButton, true);
  Open();
}

void SettingsPanel::Open() {
  PlayClick();
  // Both openers have paused by now; this call matters to a caller that uses Open directly.
  PauseStatus::Pause();
  const SoundManager* sound = SoundManager::s_Instance;
  // Without a sound service the music and sound images show their on sprites.
  Show(ImgMusic, sound && sound->MusicMuted ? k_musicOff : k_musicOn);
  Show(ImgSound, sound && sound->SfxMuted ? k_soundOff : k_soundOn);
  const int vibration = engine::SettingsStore::Get().GetInt(k_VibrationKey, 1);
  Show(ImgVibration, vibration == 1 ? k_vibrationOn : k_vibrationOff);
  // The picture has the opposite sense to the flag: reduced motion shows sprite 1, the off sprite.
  if (ImgMotion) ImgMotion->sprite = MotionSprites[ReduceMotion::On() ? 1 : 0];
  (Panel ? Panel : GetObject())->SetActive(true);
  // The tutorial's hand and caption, drawn over everything, would stand over the panel.
  if (TutorialManager::s_Instance) TutorialManager::s_Instance->SetHeld(true);
}

void SettingsPanel::Close() {
  PlayClick();
  (Panel ? Panel : GetObject())->SetActive(false);
  if (TutorialManager::s_Instance) TutorialManager::s_Instance->SetHeld(false);
  PauseStatus::UnPause();
}

void SettingsPanel::ExitGame() {
  // Closing first lifts the pause and the tutorial's hold before the scene is replaced.
  Close();
  engine::World& world = GetObject()->GetWorld();
  if (world.HasScene("Menu")) world.LoadScene("Menu");
}

void SettingsPanel::OnSound() {
  // A tap mutes when the on sprite is showing and unmutes in every other case.
  const bool mute = Shows(ImgSound, k_soundOn);
  Show(ImgSound, mute ? k_soundOff : k_soundOn);
  if (SoundManager::s_Instance) SoundManager::s_Instance->MuteSFX(mute);
  // Played after the switch, so the click already falls under the new setting.
  PlayClick();
}

void SettingsPanel::OnMusic() {
  const bool mute = Shows(ImgMusic, k_musicOn);
  Show(ImgMusic, mute ? k_musicOff : k_musicOn);
  if (SoundManager::s_Instance) SoundManager::s_Instance->MuteMusic(mute);
  PlayClick();
}

void SettingsPanel::OnVibration() {
  const bool off = Shows(ImgVibration, k_vibrationOn);
  Show(ImgVibration, off ? k_vibrationOff : k_vibrationOn);
  engine::SettingsStore::Get().SetInt(k_VibrationKey, off ? 0 : 1);
  PlayClick();
}

void SettingsPanel::OnMotion() {
  // MotionOn gives the state before the tap. If motion is free it returns true, so the tap shows
  // sprite 1 and stores the reduce-motion flag as 1.
  const bool reduce = MotionOn();
  if (ImgMotion) ImgMotion->sprite = MotionSprites[reduce ? 1 : 0];
  ReduceMotion::Set(reduce);
  PlayClick();
}

bool SettingsPanel::MotionOn() const {
  return !(ImgMotion && ImgMotion->sprite && ImgMotion->sprite == MotionSprites[1]);
}

bool SettingsPanel::IsOpen() const {
  const engine::Object* panel = Panel ? Panel : GetObject();
  return panel->ActiveInHierarchy();
}

bool SettingsPanel::MusicOn() const { return !Shows(ImgMusic, k_musicOff); }
bool SettingsPanel::SoundOn() const { return !Shows(ImgSound, k_soundOff); }
bool SettingsPanel::VibrationOn() const { return !Shows(ImgVibration, k_vibrationOff); }

void SettingsPanel::Update() {
  if (engine::Input::GetKeyDown("escape") || engine::Input::GetKeyDown("ac back")) {
    if (IsOpen())
      Close();
    else if (InBattle)
      OpenGame();
    else
      OpenMenu();
    // Leaving here keeps a frame that closed the panel by key from opening it again through the
    // focus check below.
    return;
  }
  // OpenGame makes its own checks, so losing the focus during another pause or after the stage's
  // end opens nothing.
  if (InBattle && engine::Input::FocusLost() && !IsOpen()) OpenGame();
}
