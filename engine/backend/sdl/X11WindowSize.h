#pragma once
// The size of an SDL window as the X11 server has it, asked of the server itself. SDL takes a
// full screen request as granted before the window manager has acted on it, and keeps that size
// when none ever does; the server's own answer is the size that is really shown.
//
// Kept in its own file because the X11 header brings macros (None, Status, True) that must not
// reach the rest of the backend. The client library is the one SDL already loaded, found by name,
// so the game does not link X11 itself and builds where there is none (the browser).

struct SDL_Window;

namespace engine {

class X11WindowSize {
 public:
  X11WindowSize();
  ~X11WindowSize();
  X11WindowSize(const X11WindowSize&) = delete;
  X11WindowSize& operator=(const X11WindowSize&) = delete;

  // The window's width and height in pixels; false when the window is not an X11 one or the
  // server cannot be asked.
  bool Get(SDL_Window* window, int& width, int& height) const;

 private:
  void* _library = nullptr;
  [[maybe_unused]] void* _getAttributes = nullptr;  // XGetWindowAttributes (none in a browser)
};

}  // namespace engine
