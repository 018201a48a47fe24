/*
 * Start zeroes the bar and enters the routine through LoadScene, which takes the first step at
 * once. After that Update calls Step at most once per frame, and Step moves _routine from waiting
 * to filling to done. Both share _lastStepFrame, so the step taken in Start is not repeated that
 * frame.
 */
#include "Managers/SplashManager.h"

#include <fmt/format.h>

#include <cmath>

#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Publisher.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIText.h"

using namespace engine;

std::string SplashManager::FormatPercent(float fraction) {
  // Flooring keeps "100%" for a full bar: 0.999 gives "99%", and an overshoot of 1.2 is clamped to
  // "100%".
  int percent = int(std::floor(Clamp01(fraction) * 100.0f));
  return fmt::format("{:02d}%", percent);
}

void SplashManager::Awake() {
  Screen::targetFrameRate = 30;
  Screen::vSync = false;
}

void SplashManager::Start() {
  Screen::neverSleep = true;
  SetProgress(0);
  Tweens::SetCapacity(500, 500);
  if (SoundManager::s_Instance) SoundManager::s_Instance->PlayMusic(clips::Music, 0.1f);
  LoadScene(0, 0);
}

void SplashManager::LoadScene(int, int) {
  // _routine never returns to None, so a call after Done is ignored too.
  if (_routine != Routine::None) return;
  _routine = Routine::WaitReady;
  Step();
}

void SplashManager::Update() {
  // A step already ran this frame when the routine started in Start.
  if (_routine == Routine::None || _routine == Routine::Done) return;
  if (Time::frameCount == _lastStepFrame) return;
  Step();
}

void SplashManager::SetProgress(float fraction) {
  if (LoadingBar) LoadingBar->SetValue(fraction);
  if (LoadingText) LoadingText->SetText(FormatPercent(fraction));
}

void SplashManager::Step() {
  _lastStepFrame = Time::frameCount;
  if (_routine == Routine::WaitReady) {
    if (!Publisher::IsReady()) return;  // no time-out: the bar waits at 0
    _elapsed = 0;
    _routine = Routine::Filling;
  } else if (_routine == Routine::Filling && _elapsed >= k_loadingDuration) {
    // The full bar has been on screen for one frame.
    _routine = Routine::Done;
    Player::UpdatePieceLevels();
    GetObject()->GetWorld().LoadScene(Player::NewUser() ? "Game" : "Menu");
    return;
  }
  // The frame that finds the publisher ready counts as well. With 0.4 s frames _elapsed runs 0.4,
  // 0.8, 1.2, and the following step opens the scene.
  _elapsed += Time::deltaTime;
  SetProgress(_elapsed / k_loadingDuration);
}
