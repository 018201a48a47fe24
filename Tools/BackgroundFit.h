#pragma once
// Keeps a full-screen background sprite covering the main camera's view whatever the screen's
// shape and the camera's zoom: it follows the camera and grows (never shrinks below its own
// size) until both sides cover the view.
#include "engine/core/Component.h"

class BackgroundFit : public engine::Component {
 public:
  void LateUpdate() override;
  void Update() override {}
};
