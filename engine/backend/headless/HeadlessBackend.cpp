#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/GameViewport.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

struct HeadlessBackend::Offscreen {
  OffscreenTarget target;
  std::unique_ptr<Renderer> renderer;
};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Open(int width, int height, std::string&) {
  SetSize(width, height);
  return true;
}

// A screen of a shape the portrait game was not made for holds the game at the nearest shape it
// was made for, as the window does; with no window around it, the screen is just that part.
void HeadlessBackend::SetSize(int width, int height) {
  const GameViewport fit = GameViewport::Fit(width, height);
  _width = fit.width;
  _height = fit.height;
  Screen::SetSize(_width, _height);
}

bool HeadlessBackend::Resize(int width, int height, std::string& error) {
  if (width < 16 || height < 16 || width > 8192 || height > 8192) {
    error = "a screen side must be between 16 and 8192 pixels";
    return false;
  }
  SetSize(width, height);
  _offscreen.reset();  // the next screenshot opens a target of the new size
  return true;
}

bool HeadlessBackend::Screenshot(World& world, const std::string& path, std::string& error) {
  if (!_offscreen) {
    auto off = std::make_unique<Offscreen>();
    if (!off->target.Open(_width, _height, error)) return false;
    off->renderer = std::make_unique<Renderer>(off->target.SdlRenderer());
    _offscreen = std::move(off);
  }
  _offscreen->renderer->Draw(world);
  return _offscreen->renderer->SaveScreenshot(path, error);
}

}  // namespace engine
