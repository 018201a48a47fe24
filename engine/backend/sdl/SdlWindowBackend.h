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
//
// Which of SDL's renderers draws (RendererChoice): by default the accelerated one, unless its
// OpenGL driver rasterises on the CPU (Mesa's llvmpipe, softpipe or swrast, known by the name the
// driver gives): then both are timed filling the window a few times at the start (a few tens of
// milliseconds), and the faster draws, so a player without a GPU gets the faster frame whether
// the machine's cores are free (llvmpipe fills on all of them) or busy (SDL's software renderer,
// on one, is then the faster). The choice can be forced either way.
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
  enum class RendererChoice { Auto, Gl, Software };
  // "auto", "gl" or "software" (what --renderer takes); false for anything else.
  static bool ParseRendererChoice(const std::string& text, RendererChoice& out);
  // Whether an OpenGL driver of this name (GL_RENDERER) rasterises on the CPU.
  static bool IsCpuRasteriser(const std::string& glRendererName);

  // The settings-store key of the remembered window: "x,y,width,height,fullscreen" with the
  // position and size in screen coordinates of the window when not full screen.
  static constexpr const char* k_placeKey = "WINDOW_PLACE";

  SdlWindowBackend();
  ~SdlWindowBackend() override;
  // false: open at the given size, centred, whatever was remembered (the command line chose).
  void SetRestorePlace(bool restore) { _restorePlace = restore; }
  // Before Open: which renderer draws (default Auto).
  void SetRendererChoice(RendererChoice choice) { _choice = choice; }
  // After Open: SDL's name of the renderer that draws ("opengl", "software", ...) and, for an
  // OpenGL one, the driver's own name ("llvmpipe (LLVM 15.0.6, 256 bits)").
  const std::string& RendererName() const { return _rendererName; }
  const std::string& GlDriverName() const { return _glDriverName; }
  // How an automatic choice on a CPU rasteriser was made ("llvmpipe ...: gl 9.1 ms, software
  // 14.2 ms"), "" when none was measured.
  const std::string& ChoiceNote() const { return _choiceNote; }

  // Benchmarks: called just before and just after SDL_RenderPresent of every shown frame
  // (`presenting` true before), so the work of a frame can be told from the driver's present.
  using PresentHook = void (*)(bool presenting);
  static void SetPresentHook(PresentHook hook);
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
  // In a browser page: the canvas's backing store at this fraction of the device's pixels a side
  // (DrawScale), from the next event pump. The game keeps its size in full-density pixels (the
  // layout, Screen and the pointer's points do not change); only the drawing is scaled down.
  // Outside a browser the drawing is always at full density.
  void SetDrawScale(double scale);
  double DrawScaleNow() const { return _drawScale; }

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
  bool CreateRenderer(std::string& error);
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<Renderer> _draw;
  GameViewport _viewport;
  int _outW = 0, _outH = 0;    // the drawable, pixels
  int _gameW = 0, _gameH = 0;  // the game's pixels: the drawable's at full density
  double _drawScale = 1;       // the drawable's pixels per game pixel (a page only)
  bool _rescale = false;       // a new drawing scale waits for the next event pump
  // The last windowed place, screen coordinates (kept while full screen, to remember).
  int _placeX = 0, _placeY = 0, _placeW = 0, _placeH = 0;
  bool _restorePlace = true;
  RendererChoice _choice = RendererChoice::Auto;
  std::string _rendererName, _glDriverName, _choiceNote;
  unsigned long long _toggleTicks = 0;  // SDL_GetTicks64 of the last toggle, 0: settled
  std::unique_ptr<X11WindowSize> _systemSize;
  bool _opened = false;
  std::string _rememberedPlace;   // the value last read from or written to the store
  long long _finger = -1;         // the finger that acts as the pointer, or -1
  uint32_t _lastFingerTicks = 0;  // when a finger last came (the browser's copies as a mouse)
};

}  // namespace engine
