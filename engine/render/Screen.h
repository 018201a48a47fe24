#pragma once
// The screen the game is drawn on: its size in pixels and the safe area (the part not covered by
// notches or rounded corners). The backend sets them; the window backend on every resize.
#include "engine/core/Math.h"
#include "engine/core/StateReset.h"

namespace engine {

struct Screen {
  static inline int width = 540;
  static inline int height = 960;
  static inline Rect safeArea{0, 0, 540, 960};  // pixels, origin bottom-left
  static inline float dpi = 96;
  static inline bool neverSleep = false;
  static inline int targetFrameRate = 30;
  static inline bool vSync = false;
  static void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, float(w), float(h)};
  }
  // The values of a fresh process.
  static void Reset() {
    SetSize(540, 960);
    dpi = 96;
    neverSleep = false;
    targetFrameRate = 30;
    vSync = false;
  }
  static float Aspect() { return height > 0 ? float(width) / float(height) : 1.0f; }
};

// Put back by every runtime, at its start and its end.
inline const StateReset k_screenReset{&Screen::Reset};

}  // namespace engine
