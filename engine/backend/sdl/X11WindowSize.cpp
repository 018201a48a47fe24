/*
 * Looks up one Xlib function by name at construction and calls it for each size query. If the
 * video driver is not X11, or the library or the function is not found, the pointer stays null and
 * Get returns false from then on.
 */
#include "engine/backend/sdl/X11WindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace engine {

X11WindowSize::X11WindowSize() {
#if defined(SDL_VIDEO_DRIVER_X11)
  // Null until SDL's video subsystem is initialised, so an object made before that never gets its
  // function pointer.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  _library = SDL_LoadObject("libX11.so.6");
  if (_library) _getAttributes = SDL_LoadFunction(_library, "XGetWindowAttributes");
#endif
}

X11WindowSize::~X11WindowSize() {
  if (_library) SDL_UnloadObject(_library);
}

bool X11WindowSize::Get(SDL_Window* window, int& width, int& height) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!_getAttributes || !window) return false;
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout; without it the call below fails.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
  XWindowAttributes attributes{};
  if (!reinterpret_cast<GetAttributes>(_getAttributes)(info.info.x11.display, info.info.x11.window,
                                                       &attributes))
    return false;
  if (attributes.width <= 0 || attributes.height <= 0) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
#else
  (void)window, (void)width, (void)height;
  return false;
#endif
}

}  // namespace engine
