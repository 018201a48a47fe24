#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include "engine/render/Screen.h"

namespace engine {

OffscreenTarget::~OffscreenTarget() { Close(); }

bool OffscreenTarget::Open(std::string& error) {
  return Open(Screen::width, Screen::height, error);
}

bool OffscreenTarget::Open(int width, int height, std::string& error) {
  Close();
  if (width <= 0 || height <= 0) {
    error = "off-screen target needs a positive size";
    return false;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // Our own video subsystem: the off-screen driver needs no display. A driver already
    // started by someone else (a real window) is used as it is.
    // The off-screen driver whatever the environment asks for; the hint is put back at once so
    // a window opened later gets the real driver.
    const char* old = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string previous = old ? old : "";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (old && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
      SDL_SetHint(SDL_HINT_VIDEODRIVER, previous.c_str());
    if (failed != 0) {
      error = std::string("cannot start the off-screen video driver: ") + SDL_GetError();
      return false;
    }
    _ownsVideo = true;
  }
  _window = SDL_CreateWindow("Fleet Forge (off-screen)", 0, 0, width, height, SDL_WINDOW_HIDDEN);
  if (!_window) {
    error = std::string("cannot create the off-screen window: ") + SDL_GetError();
    Close();
    return false;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    Close();
    return false;
  }
  _width = width;
  _height = height;
  Screen::SetSize(width, height);
  return true;
}

void OffscreenTarget::Close() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  _renderer = nullptr;
  _window = nullptr;
  _width = _height = 0;
  if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _ownsVideo = false;
}

}  // namespace engine
