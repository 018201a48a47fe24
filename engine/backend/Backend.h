#pragma once
// A backend is where frames go and where input comes from: a real window (SdlWindowBackend) or
// nothing at all (HeadlessBackend), with the same game on top.
#include <string>

namespace engine {

class World;

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the window or the off-screen target; false with a reason.
  virtual bool Open(int width, int height, std::string& error) = 0;
  // Moves the platform's events into Input; returns false when the player closed the game.
  virtual bool PumpEvents() = 0;
  // Draws the world and shows it (the headless backend draws nothing unless asked to).
  virtual void Present(World& world) = 0;
  // Draws the current frame and writes a PNG.
  virtual bool Screenshot(World& world, const std::string& path, std::string& error) = 0;
  // Gives the window (or the off-screen target) a new size in pixels, as a player's resize
  // would; the game sees it on the next event pump. false with a reason.
  virtual bool Resize(int width, int height, std::string& error) {
    (void)width, (void)height;
    error = "this backend cannot be resized";
    return false;
  }
  // Puts the window into full screen or back (as F11 would); false with a reason.
  virtual bool SetFullScreen(bool on, std::string& error) {
    (void)on;
    error = "this backend has no full screen";
    return false;
  }
  // True when frames follow the wall clock (the window); false when they run as fast as possible.
  virtual bool RealTime() const = 0;
};

}  // namespace engine
