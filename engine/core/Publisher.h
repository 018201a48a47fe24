#pragma once
// Our stand-in for the publisher's analytics and advertising service: the game only asks whether
// it has finished starting. It reports ready once `ReadyDelay` seconds of unscaled time have
// passed since the start (half a second in the window, none under --headless unless set).
#include "engine/core/Time.h"

namespace engine {

class Publisher {
 public:
  static constexpr float k_defaultReadyDelay = 0.5f;  // seconds, in the window
  static void SetReadyDelay(float seconds) { s_readyDelay = seconds; }
  static float ReadyDelay() { return s_readyDelay; }
  // A negative delay never becomes ready (to test the loading screen's wait).
  static bool IsReady() { return s_readyDelay >= 0 && Time::unscaledTime >= s_readyDelay; }

 private:
  static inline float s_readyDelay = k_defaultReadyDelay;
};

}  // namespace engine
