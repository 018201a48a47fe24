#pragma once
// HandFollow is a hand cursor that follows the pointer across an interface rectangle, for
// screen recordings and demonstrations: it glides toward the pointer (faster the farther it is,
// slower for a moment after a press) and shrinks a little while the press lasts.
//
// Every frame: a press sets clickCounter to clickCounterBase (20 frames); the target
// (objectivePosition) is the pointer as a local point of `parentRect`; speed = min(distance / 20,
// 10) + 5, times 0.45 while clickCounter counts down; the hand's local position moves toward the
// target by clamp(speed x frame time, 0, 1) of the gap; its scale eases toward 0.9 while
// clickCounter > 0, else toward 1, by 65 % of the gap per frame. Distances are in the parent
// rectangle's units (canvas units). Its canvas is bound to the main camera when it is enabled
// and on every change of the active scene.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class Object;
class RectTransform;
}  // namespace engine

class HandFollow : public engine::Component {
 public:
  static constexpr float k_pressedScale = 0.9f;
  static constexpr float k_scaleEase = 0.65f;  // of the gap per frame
  static constexpr float k_pressSlowdown = 0.45f;

  engine::Object* hand = nullptr;  // the hand image's object
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* parentRect = nullptr;
  engine::Vec2 objectivePosition{0, 0};  // local point of parentRect
  int clickCounterBase = 20;             // frames
  int clickCounter = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BindCamera();
  int _sceneListener = 0;
};
