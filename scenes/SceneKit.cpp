/*
 * Gives scene builders a tagged main camera and canvases bound to it. AddMainCamera must run
 * before AddCanvas, which looks the camera up once, while making the canvas.
 */
#include "scenes/SceneKit.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

Camera* AddMainCamera(World& world, float orthographicSize, Color background) {
  Object* o = world.Create("Main Camera");
  o->SetTag("MainCamera");
  o->localPosition = {0, 0, -10};
  Camera* cam = o->AddComponent<Camera>();
  cam->orthographicSize = orthographicSize;
  cam->backgroundColor = background;
  return cam;
}

Canvas* AddCanvas(World& world, const std::string& name, int sortOrder) {
  Canvas* canvas = UiBuilder::AddCanvas(world, name, sortOrder);
  // With no main camera yet, the canvas is returned without one set here.
  if (Camera* cam = Camera::Main()) canvas->SetWorldCamera(cam);
  return canvas;
}

}  // namespace scenes
