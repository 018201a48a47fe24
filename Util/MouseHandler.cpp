/*
 * While enabled, it turns a press of button 0 into pointer feedback on the z 0 plane; without a
 * main camera or an effects manager the press is dropped.
 */
#include "Util/MouseHandler.h"

#include "Managers/FXManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

void MouseHandler::Awake() { targetCamera = Camera::Main(); }

void MouseHandler::OnEnable() {
  _sceneListener = GetObject()->GetWorld().AddSceneChangedListener(
      [this](const std::string&, const std::string&) { targetCamera = Camera::Main(); });
}

void MouseHandler::OnDisable() {
  // The listener captures this, so it must not outlive the enabled component.
  GetObject()->GetWorld().RemoveSceneChangedListener(_sceneListener);
  _sceneListener = 0;
}

void MouseHandler::Update() {
  if (!Input::GetMouseButtonDown(0)) return;
  Camera* cam = Camera::Main();
  if (!cam || !FXManager::s_Instance) return;
  Vec3 p = cam->ScreenToWorldPoint(Input::MousePosition());
  p.z = 0;
  FXManager::s_Instance->MouseFeedbackFX(p);
}
