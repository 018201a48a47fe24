#pragma once
// Shows a ripple where the player touches: when the pointer goes down, its screen position is
// turned into a world point by the main camera and the effects service plays its pointer
// feedback there at z 0. The camera is looked up again whenever the active scene changes.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class MouseHandler : public engine::Component {
 public:
  engine::Camera* targetCamera = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int _sceneListener = 0;
};
