#pragma once
// Game time. The World advances it once per frame; nothing in the game reads a clock.
// deltaTime is the frame's game time (scaled by timeScale); unscaledDeltaTime ignores the scale.
// Both backends run fixed frames of kFrameTime seconds.
// The values live in the engine's context (engine/core/Context.h): each run starts at zero.
#include <cstdint>

#include "engine/core/Context.h"

namespace engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
};

struct Time {
  static constexpr float kFrameTime = 1.0f / 30.0f;  // seconds per game frame
  static constexpr ContextValue<TimeState, float> deltaTime{&TimeState::deltaTime};
  static constexpr ContextValue<TimeState, float> unscaledDeltaTime{&TimeState::unscaledDeltaTime};
  static constexpr ContextValue<TimeState, double> time{
      &TimeState::time};  // game seconds since start
  // real seconds since start, in frames
  static constexpr ContextValue<TimeState, double> unscaledTime{&TimeState::unscaledTime};
  static constexpr ContextValue<TimeState, float> timeScale{&TimeState::timeScale};
  static constexpr ContextValue<TimeState, uint64_t> frameCount{&TimeState::frameCount};
  static void Reset() { Context::Current().Get<TimeState>() = TimeState{}; }
};

}  // namespace engine
