#pragma once
// An off-screen drawing target for the headless backend and the tests: the SDL video subsystem
// with the "offscreen" driver, a hidden window of Screen::width x Screen::height and a software
// renderer, so frames have stable pixels and need no display or X server.
//
//   engine::OffscreenTarget target;
//   std::string error;
//   if (!target.Open(error)) ...;           // or Open(width, height, error)
//   engine::Renderer renderer(target.SdlRenderer());
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Opens at Screen::width x Screen::height; false with a reason.
  bool Open(std::string& error);
  // Opens at the given size and sets Screen to it.
  bool Open(int width, int height, std::string& error);
  void Close();
  bool IsOpen() const { return _renderer != nullptr; }

  SDL_Window* Window() const { return _window; }
  SDL_Renderer* SdlRenderer() const { return _renderer; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  int _width = 0, _height = 0;
  bool _ownsVideo = false;
};

}  // namespace engine
