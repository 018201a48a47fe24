/*
 * Moves a hand picture after the pointer, with a short slowdown and shrink after each press.
 */
#include "Tools/HandFollow.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Vec2;
using engine::Vec3;

void HandFollow::OnEnable() {
  BindCamera();
  // An id of 0 means no listener; the check keeps a repeated enable from registering a second one.
  if (!_sceneListener)
    _sceneListener = GetObject()->GetWorld().AddSceneChangedListener(
        [this](const std::string&, const std::string&) { BindCamera(); });
}

void HandFollow::OnDisable() {
  if (!_sceneListener) return;
  GetObject()->GetWorld().RemoveSceneChangedListener(_sceneListener);
  _sceneListener = 0;
}

void HandFollow::BindCamera() {
  camera = engine::Camera::Main();
  if (canvas) canvas->SetWorldCamera(camera);
}

void HandFollow::Update() {
  if (engine::Input::GetMouseButtonDown(0)) clickCounter = clickCounterBase;
  if (parentRect) {
    Vec2 local;
    // If the conversion fails, the hand keeps heading for the last known point.
    if (parentRect->ScreenToLocal(engine::Input::MousePosition(), local)) objectivePosition = local;
  }
  if (!hand) return;
  const Vec2 current = hand->localPosition.xy();
  // A gap of 100 units gives speed 10; from 200 units on it stays at 15.
  float speed = std::min(Vec2::Distance(current, objectivePosition) / 20.0f, 10.0f) + 5.0f;
  // The counter runs down to -1, so a press at 20 slows 21 frames, while the scale test after the
  // decrement holds for 19.
  if (clickCounter >= 0) {
    --clickCounter;
    speed *= k_pressSlowdown;
  }
  const float t = engine::Clamp01(speed * engine::Time::deltaTime);
  const Vec3 target{objectivePosition.x, objectivePosition.y, 0};
  hand->localPosition = Vec3::Lerp(hand->localPosition, target, t);
  const float goal = clickCounter > 0 ? k_pressedScale : 1.0f;
  const float s = hand->localScale.x + (goal - hand->localScale.x) * k_scaleEase;
  hand->localScale = {s, s, 1};
}
