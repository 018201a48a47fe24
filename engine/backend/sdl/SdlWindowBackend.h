#pragma once
// The window backend: an SDL2 window (portrait 540x960 by default, resizable), the mouse and the
// first finger as the one pointer, the Escape and other keys, frames drawn with SDL's renderer
// without vertical sync, and the screen saver kept off while the game runs.
#include <memory>

#include "engine/backend/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Renderer;

class SdlWindowBackend : public Backend {
 public:
  SdlWindowBackend();
  ~SdlWindowBackend() override;
  bool Open(int width, int height, std::string& error) override;
  bool PumpEvents() override;
  void Present(World& world) override;
  bool Screenshot(World& world, const std::string& path, std::string& error) override;
  bool RealTime() const override { return true; }

  SDL_Renderer* SdlRenderer() const { return _renderer; }

 private:
  void UpdateScreenSize();
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<Renderer> _draw;
  long long _finger = -1;  // the finger that acts as the pointer, or -1
};

}  // namespace engine
