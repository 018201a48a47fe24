#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

struct HeadlessBackend::Offscreen {};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Open(int width, int height, std::string&) {
  _width = width;
  _height = height;
  return true;
}

bool HeadlessBackend::Screenshot(World&, const std::string&, std::string& error) {
  error = "screenshots are not available yet";
  return false;
}

}  // namespace engine
