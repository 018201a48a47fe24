#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

struct HeadlessBackend::Offscreen {
  OffscreenTarget target;
  std::unique_ptr<Renderer> renderer;
};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Open(int width, int height, std::string&) {
  _width = width;
  _height = height;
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
