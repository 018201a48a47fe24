#pragma once
// Small pieces every scene builder uses: the main camera and the interface canvas.
#include <string>

#include "engine/core/World.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace scenes {

// The main camera at the origin looking down at the xy plane, tagged "MainCamera".
engine::Camera* AddMainCamera(engine::World& world, float orthographicSize,
                              engine::Color background);
// A screen canvas bound to the main camera (1080 x 1920 reference, match 0.5).
engine::Canvas* AddCanvas(engine::World& world, const std::string& name, int sortOrder);

}  // namespace scenes
