#pragma once
// How a backend draws a frame: the renderer registers one drawing function at start-up, so the
// backends stay independent of what is drawn.
#include <functional>

struct SDL_Renderer;

namespace engine {

class World;

struct FrameDrawer {
  // Draws the world into the renderer's current target (without presenting).
  static inline std::function<void(World&, SDL_Renderer*)> draw;
};

}  // namespace engine
