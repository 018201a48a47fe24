#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {
// The browser page's safe-area insets (CSS pixels: top, right, bottom, left), and whether they
// changed since the screen last took them.
float g_insets[4] = {0, 0, 0, 0};
bool g_insetsChanged = false;

SdlWindowBackend::PresentHook g_presentHook = nullptr;

// The OpenGL driver's name (GL_RENDERER) of the current context, "" when there is none.
std::string GlDriverNameOfCurrentContext() {
#ifdef __EMSCRIPTEN__
  return "";
#else
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString || !SDL_GL_GetCurrentContext()) return "";
  constexpr unsigned int k_glRenderer = 0x1F01;
  const unsigned char* name = getString(k_glRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
#endif
}

// Milliseconds `r` takes to draw a few window-filling blended copies of a small texture and
// finish them (on OpenGL through glFinish): how fast it fills pixels, which is most of a frame
// on a CPU rasteriser. Nothing is presented.
double FillMs(SDL_Renderer* r, bool gl) {
  constexpr int k_side = 64, k_passes = 10;
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, k_side, k_side);
  if (!t) return 1e9;
  std::vector<uint32_t> texels(size_t(k_side) * k_side);
  for (size_t i = 0; i < texels.size(); ++i)
    texels[i] = 0x80000000u | uint32_t(i * 2654435761u >> 8);
  SDL_UpdateTexture(t, nullptr, texels.data(), k_side * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
#ifndef __EMSCRIPTEN__
  using GlFinish = void (*)();
  auto finish = gl ? reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
#else
  void (*finish)() = nullptr;
  (void)gl;
#endif
  auto draw = [&](int passes) {
    for (int i = 0; i < passes; ++i) SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    if (finish) finish();
  };
  draw(2);  // the first draws set things up
  const uint64_t t0 = SDL_GetPerformanceCounter();
  draw(k_passes);
  const uint64_t t1 = SDL_GetPerformanceCounter();
  SDL_DestroyTexture(t);
  return double(t1 - t0) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// A mouse event the browser makes of a touch arrives after it: within this long of a finger, a
// mouse event is that copy, not a second pointer.
constexpr uint32_t k_touchMouseMs = 800;

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

struct Place {
  int x = 0, y = 0, w = 0, h = 0;
  bool fullScreen = false;
};

// The remembered place, if it is sane and still overlaps a display by a good part.
bool RememberedPlace(Place& out) {
  const std::string text = SettingsStore::Get().GetString(SdlWindowBackend::k_placeKey);
  Place p;
  int full = 0;
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d", &p.x, &p.y, &p.w, &p.h, &full) != 5) return false;
  if (p.w < 160 || p.h < 160 || p.w > 8192 || p.h > 8192) return false;
  p.fullScreen = full != 0;
  const SDL_Rect window{p.x, p.y, p.w, p.h};
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect display, common;
    if (SDL_GetDisplayBounds(i, &display) != 0) continue;
    if (SDL_IntersectRect(&window, &display, &common) && common.w >= 100 && common.h >= 100) {
      out = p;
      return true;
    }
  }
  // Off every display (a monitor since unplugged): keep the size, centre it.
  p.x = p.y = int(SDL_WINDOWPOS_CENTERED);
  out = p;
  return true;
}
}  // namespace

void SdlWindowBackend::SetBrowserInsets(float top, float right, float bottom, float left) {
  const float in[4] = {top, right, bottom, left};
  for (int i = 0; i < 4; ++i) g_insets[i] = std::isfinite(in[i]) && in[i] > 0 ? in[i] : 0;
  g_insetsChanged = true;
}

SdlWindowBackend::SdlWindowBackend() = default;

void SdlWindowBackend::SetDrawScale(double scale) {
#ifdef __EMSCRIPTEN__
  scale = std::clamp(std::isfinite(scale) ? scale : 1.0, 0.25, 1.0);
  if (scale == _drawScale) return;
  _drawScale = scale;
  _rescale = true;
#else
  (void)scale;
#endif
}

void SdlWindowBackend::SetPresentHook(PresentHook hook) { g_presentHook = hook; }

bool SdlWindowBackend::ParseRendererChoice(const std::string& text, RendererChoice& out) {
  if (text == "auto")
    out = RendererChoice::Auto;
  else if (text == "gl")
    out = RendererChoice::Gl;
  else if (text == "software")
    out = RendererChoice::Software;
  else
    return false;
  return true;
}

bool SdlWindowBackend::IsCpuRasteriser(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

bool SdlWindowBackend::CreateRenderer(std::string& error) {
  // SDL turns its command batching off when a driver is named; the game wants it on.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  auto info = [this] {
    SDL_RendererInfo ri{};
    _rendererName = SDL_GetRendererInfo(_renderer, &ri) == 0 && ri.name ? ri.name : "";
  };
  if (_choice != RendererChoice::Software) {
    int index = -1;
    if (_choice == RendererChoice::Gl) {
      for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo ri{};
        if (SDL_GetRenderDriverInfo(i, &ri) == 0 && ri.name &&
            std::string_view(ri.name).rfind("opengl", 0) == 0) {
          index = i;
          break;
        }
      }
      if (index < 0) {
        error = "this SDL has no OpenGL renderer (try --renderer software)";
        return false;
      }
    }
    _renderer = SDL_CreateRenderer(_window, index, SDL_RENDERER_ACCELERATED);
    if (!_renderer && _choice == RendererChoice::Gl) {
      error = std::string("cannot create the OpenGL renderer: ") + SDL_GetError();
      return false;
    }
    if (_renderer) {
      info();
      if (_rendererName.rfind("opengl", 0) == 0) _glDriverName = GlDriverNameOfCurrentContext();
      // On a CPU rasteriser either may be the faster: it depends on the cores the driver has
      // to itself (Mesa's llvmpipe fills on all of them, SDL's software renderer on one). A
      // short measurement of each decides.
      if (_choice == RendererChoice::Auto && IsCpuRasteriser(_glDriverName)) {
        const double glMs = FillMs(_renderer, true);
        SDL_DestroyRenderer(_renderer);
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        const double softwareMs = _renderer ? FillMs(_renderer, false) : 1e9;
        char note[160];
        std::snprintf(note, sizeof note, "%s: gl %.1f ms, software %.1f ms", _glDriverName.c_str(),
                      glMs, softwareMs);
        _choiceNote = note;
        if (_renderer && softwareMs <= glMs) {
          info();
          return true;
        }
        if (_renderer) SDL_DestroyRenderer(_renderer);
        _renderer = SDL_CreateRenderer(_window, index, SDL_RENDERER_ACCELERATED);
        if (_renderer) info();
      }
    }
  }
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  info();
  return true;
}

bool SdlWindowBackend::MouseIsTouchCopy() const {
  return _finger >= 0 ||
         (_lastFingerTicks != 0 && SDL_GetTicks() - _lastFingerTicks < k_touchMouseMs);
}

SdlWindowBackend::~SdlWindowBackend() {
  RememberPlace();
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
    error = std::string("cannot start the video system: ") + SDL_GetError() +
            " (no display? set DISPLAY or WAYLAND_DISPLAY, or run with --headless)";
    return false;
  }
  // With no display SDL falls back on a driver that draws nowhere: the game would run unseen,
  // for ever. Only a run that asks for such a driver by name (SDL_VIDEODRIVER) gets one.
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || std::string_view(asked) != driver) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      error =
          "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or run with "
          "--headless)";
      return false;
    }
  }
#ifdef __EMSCRIPTEN__
  // SDL's renderer draws no depth: a page's WebGL canvas is asked for none (the browser would
  // clear one every frame).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
  Place place{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height, false};
  if (_restorePlace) RememberedPlace(place);
  _window = SDL_CreateWindow("Fleet Forge", place.x, place.y, place.w, place.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    error =
        std::string("cannot open a window: ") + SDL_GetError() + " (no display? try --headless)";
    return false;
  }
#ifndef __EMSCRIPTEN__
  SDL_SetWindowMinimumSize(_window, 160, 160);  // a page's canvas is sized by the page
#endif
  if (!CreateRenderer(error)) return false;
  _draw = std::make_unique<Renderer>(_renderer);
  _systemSize = std::make_unique<X11WindowSize>();
  SDL_DisableScreenSaver();
  Screen::neverSleep = true;
  SDL_GetWindowPosition(_window, &_placeX, &_placeY);
  SDL_GetWindowSize(_window, &_placeW, &_placeH);
  _rememberedPlace = SettingsStore::Get().GetString(k_placeKey);
  _opened = true;
  if (place.fullScreen) SetFullScreen(true);
  UpdateScreenSize();
  return true;
}

bool SdlWindowBackend::FullScreen() const {
  return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                        SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindowBackend::SetFullScreen(bool on) {
  if (!_window || on == FullScreen()) return;
  // The windowed place is the one the window has now, unless an earlier toggle is still under
  // way (then the place taken before it stands).
  if (on && _toggleTicks == 0) {
    SDL_GetWindowPosition(_window, &_placeX, &_placeY);
    SDL_GetWindowSize(_window, &_placeW, &_placeH);
  }
  SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  _toggleTicks = SDL_GetTicks64() | 1;  // never 0, which means settled
  UpdateScreenSize();
}

bool SdlWindowBackend::SystemWindowSize(int& w, int& h) const {
  return _systemSize && _systemSize->Get(_window, w, h);
}

bool SdlWindowBackend::ToggleUnsettled() {
  if (_toggleTicks == 0) return false;
  int rw = 0, rh = 0, sw = 0, sh = 0;
  if (!SystemWindowSize(rw, rh)) {  // nothing to compare with: SDL's word is all there is
    _toggleTicks = 0;
    return false;
  }
  SDL_GetWindowSize(_window, &sw, &sh);
  const bool full = FullScreen();
  const bool shown = rw == sw && rh == sh;  // SDL's size is the one on the screen
  const bool windowedSize = rw == _placeW && rh == _placeH;
  // Done early when the window plainly did what was asked.
  if (shown && (full ? !windowedSize : windowedSize)) {
    _toggleTicks = 0;
    return false;
  }
  if (SDL_GetTicks64() - _toggleTicks < k_toggleGraceMs) return true;
  _toggleTicks = 0;
  if (full) {
    if (shown) return false;  // full screen at a size of the window's own choosing
    // Refused, or no window manager to carry it out: back to the window as it is.
    SDL_SetWindowFullscreen(_window, 0);
    SDL_SetWindowSize(_window, rw, rh);
    SDL_SetWindowPosition(_window, _placeX, _placeY);
  } else if (!shown || !windowedSize) {
    // Left full screen, but the window did not come back as it was: put it there.
    SDL_SetWindowSize(_window, _placeW, _placeH);
    SDL_SetWindowPosition(_window, _placeX, _placeY);
  }
  return false;
}

void SdlWindowBackend::RememberPlace() {
  if (!_window) return;
  char text[96];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", _placeX, _placeY, _placeW, _placeH,
                FullScreen() && _toggleTicks == 0 ? 1 : 0);
  if (_rememberedPlace == text) return;
  _rememberedPlace = text;
  SettingsStore::Get().SetString(k_placeKey, text);
}

void SdlWindowBackend::UpdateScreenSize() {
  const bool unsettled = ToggleUnsettled();
  if (unsettled) {
    // SDL may already report the size asked for while the window still has its old one: the
    // game keeps the layout it has until the two agree.
    int rw = 0, rh = 0, sw = 0, sh = 0;
    SDL_GetWindowSize(_window, &sw, &sh);
    if (SystemWindowSize(rw, rh) && (rw != sw || rh != sh)) return;
  }
  int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
  // A page: SDL's window is the canvas's size on the page (CSS pixels) times the drawing scale,
  // and its drawable that times the device pixel ratio. The game's pixels are the drawable's at
  // full density; SDL's render scale maps them onto the drawable.
  _rescale = false;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  if (cssW >= 1 && cssH >= 1) {
    const int pw = int(cssW), ph = int(cssH);
    const int ww = std::max(1, int(std::lround(pw * _drawScale)));
    const int wh = std::max(1, int(std::lround(ph * _drawScale)));
    int cw = 0, ch = 0;
    SDL_GetWindowSize(_window, &cw, &ch);
    if (cw != ww || ch != wh) SDL_SetWindowSize(_window, ww, wh);
    const double ratio = emscripten_get_device_pixel_ratio();
    _gameW = int(pw * ratio);  // as SDL counts the drawable at full density
    _gameH = int(ph * ratio);
  }
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (_gameW <= 0 || _gameH <= 0 || _drawScale >= 1) {
    _gameW = w;
    _gameH = h;
  }
  SDL_RenderSetScale(_renderer, float(w) / float(_gameW), float(h) / float(_gameH));
#else
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  _gameW = w;
  _gameH = h;
#endif
  _outW = w;
  _outH = h;
  _viewport = GameViewport::Fit(_gameW, _gameH);
  if (_viewport.width != Screen::width || _viewport.height != Screen::height)
    Screen::SetSize(_viewport.width, _viewport.height);
  if (g_insets[0] > 0 || g_insets[1] > 0 || g_insets[2] > 0 || g_insets[3] > 0 || g_insetsChanged) {
    // Insets are CSS pixels of the page (SDL's window points at full density); the game has the
    // device's pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const float sx = float(_gameW * _drawScale) / float(ww > 0 ? ww : 1);
    const float sy = float(_gameH * _drawScale) / float(wh > 0 ? wh : 1);
    const int gw = _gameW, gh = _gameH;
    const float top = std::max(0.0f, g_insets[0] * sy - float(_viewport.y));
    const float bottom =
        std::max(0.0f, g_insets[2] * sy - float(gh - _viewport.y - _viewport.height));
    const float left = std::max(0.0f, g_insets[3] * sx - float(_viewport.x));
    const float right =
        std::max(0.0f, g_insets[1] * sx - float(gw - _viewport.x - _viewport.width));
    const float vw = float(_viewport.width), vh = float(_viewport.height);
    Screen::safeArea = {std::min(left, vw), std::min(bottom, vh), std::max(0.0f, vw - left - right),
                        std::max(0.0f, vh - top - bottom)};
    g_insetsChanged = false;
  }
  // The windowed place, only from a window that is windowed and not between two states.
  if (!FullScreen() && !unsettled && _toggleTicks == 0) {
    SDL_GetWindowPosition(_window, &_placeX, &_placeY);
    SDL_GetWindowSize(_window, &_placeW, &_placeH);
  }
  // Kept as it changes (a write only when it did), so a game closed in any way finds it again.
  if (_opened && !unsettled) RememberPlace();
}

bool SdlWindowBackend::Resize(int width, int height, std::string& error) {
  if (!_window) {
    error = "no window";
    return false;
  }
  if (width < 160 || height < 160 || width > 8192 || height > 8192) {
    error = "a window side must be between 160 and 8192 pixels";
    return false;
  }
  if (FullScreen()) SDL_SetWindowFullscreen(_window, 0);
  _toggleTicks = 0;  // the size asked for wins over any toggle under way
  SDL_SetWindowSize(_window, width, height);
  UpdateScreenSize();
  return true;
}

bool SdlWindowBackend::PumpEvents() {
  // The window's coordinates may differ from the drawable's pixels on high-density screens, and
  // the game stands in its viewport: pointer positions go to the game's pixels, origin at the
  // bottom-left of the viewport.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  auto toScreen = [&](float x, float y) {
    float sx = float(_gameW) / float(ww > 0 ? ww : 1), sy = float(_gameH) / float(wh > 0 ? wh : 1);
    return Vec2{x * sx - float(_viewport.x),
                float(_viewport.height) - (y * sy - float(_viewport.y))};
  };
  SDL_Event e;
  bool resized = false;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_MOVED)
          resized = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          Input::QueueFocusLost();
        break;
      case SDL_APP_WILLENTERBACKGROUND:  // a phone switching to another app
        Input::QueueFocusLost();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (MouseIsTouchCopy()) break;
        if (e.button.button == SDL_BUTTON_LEFT) Input::QueuePress(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (MouseIsTouchCopy()) break;
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::QueueRelease(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (MouseIsTouchCopy()) break;
        Input::QueueMove(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        _lastFingerTicks = std::max<uint32_t>(1, SDL_GetTicks());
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
        _lastFingerTicks = std::max<uint32_t>(1, SDL_GetTicks());
        if (e.tfinger.fingerId == _finger) {
          _finger = -1;
          Input::QueueRelease(toScreen(e.tfinger.x * ww, e.tfinger.y * wh));
        }
        break;
      case SDL_MOUSEWHEEL: {
        // One key per notch; "natural" scrolling is the system's choice and stays so.
        int notches = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        for (int i = 0; i < std::min(std::abs(notches), 10); ++i)
          Input::QueueKey(notches > 0 ? Input::k_wheelUp : Input::k_wheelDown);
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          SetFullScreen(!FullScreen());
          break;
        }
        Input::QueueKey(KeyName(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }
  // The drawable's size, asked every pass: some systems change it (full screen, a display's
  // density) without a size event the renderer has seen yet. After a full screen toggle the
  // window is watched every pass until it has settled.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  if (resized || w != _outW || h != _outH || _toggleTicks != 0 || g_insetsChanged || _rescale)
    UpdateScreenSize();
  return true;
}

void SdlWindowBackend::Present(World& world) {
  // Bars first (the renderer's clear covers the whole drawable), then the game in its viewport.
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, 6, 28, 40, 255);
  SDL_RenderClear(_renderer);
  const SDL_Rect game{_viewport.x, _viewport.y, _viewport.width, _viewport.height};
  SDL_RenderSetViewport(_renderer, &game);
  _draw->Draw(world);
  SDL_RenderSetViewport(_renderer, nullptr);
  if (g_presentHook) g_presentHook(true);
  SDL_RenderPresent(_renderer);
  if (g_presentHook) g_presentHook(false);
}

bool SdlWindowBackend::Screenshot(World& world, const std::string& path, std::string& error) {
  const SDL_Rect game{_viewport.x, _viewport.y, _viewport.width, _viewport.height};
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, 6, 28, 40, 255);
  SDL_RenderClear(_renderer);
  SDL_RenderSetViewport(_renderer, &game);
  _draw->Draw(world);
  SDL_RenderSetViewport(_renderer, nullptr);  // the whole window, bars and all
  return _draw->SaveScreenshot(path, error);
}

}  // namespace engine
