#pragma once
// Where the portrait game stands inside a window of any shape. The game is laid out for screens
// from a tall 20:9 phone (width / height = 9 / 20) to a 4:3 tablet held upright (3 / 4); a
// window outside that range shows the game at the nearest shape it was made for, centred, with
// bars on both sides (a landscape window) or above and below (a window taller than any phone).
// Sizes are pixels of the drawable; the rectangle's origin is the top-left, as SDL counts.
#include <algorithm>
#include <cmath>

namespace engine {

struct GameViewport {
  int x = 0, y = 0, width = 0, height = 0;

  static constexpr float k_narrowest = 9.0f / 20.0f;  // width / height of a tall phone
  static constexpr float k_widest = 3.0f / 4.0f;      // ... of a tablet held upright

  // The game's rectangle inside an outW x outH drawable.
  static GameViewport Fit(int outW, int outH) {
    GameViewport v{0, 0, std::max(outW, 1), std::max(outH, 1)};
    if (outW <= 0 || outH <= 0) return v;
    const float aspect = float(outW) / float(outH);
    if (aspect > k_widest) {
      v.width = std::max(1, int(std::lround(float(outH) * k_widest)));
      v.x = (outW - v.width) / 2;
    } else if (aspect < k_narrowest) {
      v.height = std::max(1, int(std::lround(float(outW) / k_narrowest)));
      v.y = (outH - v.height) / 2;
    }
    return v;
  }
  bool Letterboxed(int outW, int outH) const { return width != outW || height != outH; }
};

}  // namespace engine
