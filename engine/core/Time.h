#pragma once
// Game time. The World advances it once per frame; nothing in the game reads a clock.
// deltaTime is the frame's game time (scaled by timeScale); unscaledDeltaTime ignores the scale.
// Both backends run fixed frames of kFrameTime seconds.
#include <cstdint>

#include "engine/core/StateReset.h"

namespace engine {

struct Time {
  static constexpr float kFrameTime = 1.0f / 30.0f;  // seconds per game frame
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline double time = 0;          // game seconds since start
  static inline double unscaledTime = 0;  // real seconds since start, in frames
  static inline float timeScale = 1;
  static inline uint64_t frameCount = 0;
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = 0;
    timeScale = 1;
    frameCount = 0;
  }
};

// Put back by every runtime, at its start and its end.
inline const StateReset k_timeReset{&Time::Reset};

}  // namespace engine
