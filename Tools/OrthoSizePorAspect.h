#pragma once
// Fits an orthographic camera to the screen's aspect. With mantenerAncho ("keep the width") the
// reference width is kept: size = refRes.x / refRes.y / aspect * orthoRef; otherwise the size is
// orthoRef. Runs on the first frame and whenever enabled.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class OrthoSizePorAspect : public engine::Component {
 public:
  engine::Camera* cam = nullptr;  // nullptr: the object's own camera, else the main camera
  float orthoRef = 7;             // reference half-height, world units
  engine::Vec2 refRes{1920, 1080};
  bool mantenerAncho = true;

  void Aplicar() {
    engine::Camera* c = cam ? cam : GetObject()->GetComponent<engine::Camera>();
    if (!c) c = engine::Camera::Main();
    if (!c || !c->orthographic) return;
    c->orthographicSize = mantenerAncho ? refRes.x / refRes.y / c->Aspect() * orthoRef : orthoRef;
  }
  void OnEnable() override { Aplicar(); }
  void Start() override { Aplicar(); }
  bool WantsUpdate() const override { return true; }
};
