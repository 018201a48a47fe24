#pragma once
// Drives the loading scene: waits until the publisher's service reports ready, fills the loading
// bar over k_loadingDuration seconds with the percentage beside it ("00%" .. "100%", the full bar
// on screen for exactly one frame), refreshes the cached piece levels, then opens "Game" for a
// brand-new player and "Menu" for everybody else.
//
// The loading routine advances one step per frame, like a coroutine: its first step runs on the
// first frame (from Start), each later step in a later frame's Update.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Slider;
class UIText;
}  // namespace engine

class SplashManager : public engine::Component {
 public:
  static constexpr float k_loadingDuration = 1.0f;  // seconds the bar takes to fill

  engine::Slider* LoadingBar = nullptr;  // 0..1
  engine::UIText* LoadingText = nullptr;

  // Starts the loading routine unless it runs already; the consents are not used.
  void LoadScene(int adConsent, int trackingConsent);
  bool RoutineRunning() const { return _routine != Routine::None; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // "00%" at the start, "07%" at seven percent, "100%" at the end.
  static std::string FormatPercent(float fraction);

 private:
  enum class Routine { None, WaitReady, Filling, Done };
  void Step();
  void SetProgress(float fraction);

  Routine _routine = Routine::None;
  float _elapsed = 0;
  uint64_t _lastStepFrame = 0;
};
