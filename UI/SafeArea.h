#pragma once
// Keeps interface panels inside the screen's safe area (the part not covered by a notch or
// rounded corners). One fitter per canvas that needs it; its panels are the active objects
// tagged "SafeArea" plus the inactive ones listed in inactiveSafeAreaGameObjects (inactive
// objects are not found by tag). A panel's anchors become the safe rectangle as fractions of the
// canvas's pixel size.
//
// Class-wide state is shared by every fitter; only the first live fitter watches the screen
// after each frame: a changed safe area re-applies every fitter, a changed resolution (or, on a
// phone, orientation) raises OnResolutionOrOrientationChanged.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Object;
}  // namespace engine

class SafeArea : public engine::Component {
 public:
  enum class Orientation { Unknown, Portrait, Landscape };

  static inline std::vector<SafeArea*> helpers;
  static inline Orientation lastOrientation = Orientation::Unknown;
  static inline engine::Vec2 lastResolution{0, 0};
  static inline engine::Rect lastSafeArea{0, 0, 0, 0};
  static inline std::vector<std::function<void()>> OnResolutionOrOrientationChanged;

  std::vector<engine::Object*> inactiveSafeAreaGameObjects;  // from the scene
  std::vector<engine::Object*> safeAreaGameObjects;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Update() override {}

  void ApplySafeArea();
  // Whether the platform turns its screen (phones); the desktop window does not.
  static bool IsMobilePlatform() { return false; }
  static Orientation CurrentOrientation();

 private:
  engine::Canvas* _canvas = nullptr;
};
