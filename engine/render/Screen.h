#pragma once
// The screen the game is drawn on: its size in pixels and the safe area (the part not covered by
// notches or rounded corners). The backend sets them; the window backend on every resize.
// The values live in the engine's context (engine/core/Context.h): each run starts with a fresh
// process's and the runtime sets the size it was given.
#include "engine/core/Context.h"
#include "engine/core/Math.h"

namespace engine {

struct ScreenState {
  int width = 540;
  int height = 960;
  Rect safeArea{0, 0, 540, 960};  // pixels, origin bottom-left
  float dpi = 96;
  bool neverSleep = false;
  int targetFrameRate = 30;
  bool vSync = false;
};

struct Screen {
  static constexpr ContextValue<ScreenState, int> width{&ScreenState::width};
  static constexpr ContextValue<ScreenState, int> height{&ScreenState::height};
  static constexpr ContextValue<ScreenState, Rect> safeArea{&ScreenState::safeArea};
  static constexpr ContextValue<ScreenState, float> dpi{&ScreenState::dpi};
  static constexpr ContextValue<ScreenState, bool> neverSleep{&ScreenState::neverSleep};
  static constexpr ContextValue<ScreenState, int> targetFrameRate{&ScreenState::targetFrameRate};
  static constexpr ContextValue<ScreenState, bool> vSync{&ScreenState::vSync};
  static void SetSize(int w, int h) {
    ScreenState& s = Context::Current().Get<ScreenState>();
    s.width = w;
    s.height = h;
    s.safeArea = {0, 0, float(w), float(h)};
  }
  // The values of a fresh process.
  static void Reset() { Context::Current().Get<ScreenState>() = ScreenState{}; }
  static float Aspect() {
    const ScreenState& s = Context::Current().Get<ScreenState>();
    return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
  }
};

}  // namespace engine
