#pragma once
// The window backend: an SDL2 window (portrait 540x960 by default, resizable), the mouse and the
// first finger as the one pointer, the Escape and other keys, frames drawn with SDL's renderer
// without vertical sync, and the screen saver kept off while the game runs.
//
// The game is drawn at the drawable's own pixels (sharp on a high-density screen, where the
// drawable is larger than the window's size in screen coordinates). A window of a shape the
// portrait game was not made for (landscape, or taller than a tall phone) shows the game in a
// centred rectangle with bars beside it (GameViewport); Screen is that rectangle. Every resize
// re-fits it on the next event pump. F11 toggles full screen. The window's size, place and full
// screen state are kept in the settings store as they change and restored at the next start,
// unless the command line asks for a size.
//
// The game is laid out from the size the window really has. On X11 SDL takes a full screen
// request as granted at once (it reports the display's size) and keeps that size when the window
// manager never acts on it (none running, or one that refuses): for a short while after each
// toggle the window system's own size is compared with SDL's, and a request left undone is
// withdrawn so that SDL, the renderer and the layout agree with the window again. The windowed
// size and place are taken only while windowed and settled, never from a full screen window.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/GameViewport.h"
#include "engine/backend/sdl/X11WindowSize.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Renderer;

class SdlWindowBackend : public Backend {
 public:
  // The settings-store key of the remembered window: "x,y,width,height,fullscreen" with the
  // position and size in screen coordinates of the window when not full screen.
  static constexpr const char* k_placeKey = "WINDOW_PLACE";

  SdlWindowBackend();
  ~SdlWindowBackend() override;
  // false: open at the given size, centred, whatever was remembered (the command line chose).
  void SetRestorePlace(bool restore) { _restorePlace = restore; }
  bool Open(int width, int height, std::string& error) override;
  bool PumpEvents() override;
  void Present(World& world) override;
  bool Screenshot(World& world, const std::string& path, std::string& error) override;
  bool Resize(int width, int height, std::string& error) override;
  bool RealTime() const override { return true; }

  // In a browser page: the page's safe-area insets in CSS pixels (top, right, bottom, left),
  // which become Screen::safeArea at the next event pump, so nothing the game keeps clear of a
  // notch or a rounded corner lies under one.
  static void SetBrowserInsets(float top, float right, float bottom, float left);

  SDL_Renderer* SdlRenderer() const { return _renderer; }
  bool FullScreen() const;
  void SetFullScreen(bool on);
  bool SetFullScreen(bool on, std::string& error) override {
    (void)error;
    SetFullScreen(on);
    return true;
  }
  // How long after a full screen toggle the window manager may take before a request it has not
  // carried out counts as refused (milliseconds of the wall clock).
  static constexpr unsigned k_toggleGraceMs = 500;
  const GameViewport& Viewport() const { return _viewport; }

 private:
  void UpdateScreenSize();
  bool MouseIsTouchCopy() const;
  void RememberPlace();
  // The window's size in pixels as the window system has it (false: SDL's own is all there is).
  bool SystemWindowSize(int& w, int& h) const;
  // After a toggle: true while SDL's size is not yet the window's; withdraws a request that the
  // grace time did not see carried out.
  bool ToggleUnsettled();
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<Renderer> _draw;
  GameViewport _viewport;
  int _outW = 0, _outH = 0;  // the drawable, pixels
  // The last windowed place, screen coordinates (kept while full screen, to remember).
  int _placeX = 0, _placeY = 0, _placeW = 0, _placeH = 0;
  bool _restorePlace = true;
  unsigned long long _toggleTicks = 0;  // SDL_GetTicks64 of the last toggle, 0: settled
  std::unique_ptr<X11WindowSize> _systemSize;
  bool _opened = false;
  std::string _rememberedPlace;  // the value last read from or written to the store
  long long _finger = -1;  // the finger that acts as the pointer, or -1
  uint32_t _lastFingerTicks = 0;  // when a finger last came (the browser's copies as a mouse)
};

}  // namespace engine
