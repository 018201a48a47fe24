#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}
}  // namespace

SdlWindowBackend::SdlWindowBackend() = default;

SdlWindowBackend::~SdlWindowBackend() {
  _draw.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_window || _renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowBackend::Open(int width, int height, std::string& error) {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as finger events only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  _window = SDL_CreateWindow("Fleet Forge", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    error = std::string("cannot open a window: ") + SDL_GetError() +
            " (no display? try --headless)";
    return false;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  _draw = std::make_unique<Renderer>(_renderer);
  SDL_DisableScreenSaver();
  Screen::neverSleep = true;
  UpdateScreenSize();
  return true;
}

void SdlWindowBackend::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  if (w > 0 && h > 0 && (w != Screen::width || h != Screen::height)) Screen::SetSize(w, h);
}

bool SdlWindowBackend::PumpEvents() {
  // Window coordinates may differ from drawable pixels on high-density screens.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  auto toScreen = [&](float x, float y) {
    float sx = float(Screen::width) / float(ww), sy = float(Screen::height) / float(wh);
    return Vec2{x * sx, float(Screen::height) - y * sy};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          Input::QueueFocusLost();
        break;
      case SDL_APP_WILLENTERBACKGROUND:  // a phone switching to another app
        Input::QueueFocusLost();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Input::QueuePress(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::QueueRelease(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        Input::QueueMove(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        if (_finger < 0) {
          _finger = e.tfinger.fingerId;
          Input::QueuePress(toScreen(e.tfinger.x * ww, e.tfinger.y * wh));
        }
        break;
      case SDL_FINGERMOTION:
        if (e.tfinger.fingerId == _finger)
          Input::QueueMove(toScreen(e.tfinger.x * ww, e.tfinger.y * wh));
        break;
      case SDL_FINGERUP:
        if (e.tfinger.fingerId == _finger) {
          _finger = -1;
          Input::QueueRelease(toScreen(e.tfinger.x * ww, e.tfinger.y * wh));
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) Input::QueueKey(KeyName(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }
  return true;
}

void SdlWindowBackend::Present(World& world) {
  _draw->Draw(world);
  SDL_RenderPresent(_renderer);
}

bool SdlWindowBackend::Screenshot(World& world, const std::string& path, std::string& error) {
  _draw->Draw(world);
  return _draw->SaveScreenshot(path, error);
}

}  // namespace engine
