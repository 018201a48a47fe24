#pragma once
// The headless backend: no window, frames as fast as the machine allows, input only from the
// automation script. Screenshots draw the frame off-screen on demand (SDL's offscreen video
// driver with the software renderer: no X server needed), so normal runs draw nothing at all.
// A resize (the script's "resize") changes the screen between frames, as a player's would.
#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;
  bool Open(int width, int height, std::string& error) override;
  bool PumpEvents() override { return true; }
  void Present(World&) override {}
  bool Screenshot(World& world, const std::string& path, std::string& error) override;
  bool Resize(int width, int height, std::string& error) override;
  bool RealTime() const override { return false; }

 private:
  void SetSize(int width, int height);
  struct Offscreen;
  std::unique_ptr<Offscreen> _offscreen;
  int _width = 0, _height = 0;
};

}  // namespace engine
