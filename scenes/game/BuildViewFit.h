#pragma once
// Re-fits the battle scene's view when the screen changes size while the scene runs (a window
// resized, turned to landscape and back, or made full screen), so the board, the strip and its
// buttons stand where a fresh start at the new size would put them.
//
// The view's layout follows GameManager::ViewFit (how much taller than 9:16 the view is): the
// camera's half-height is ViewFit x 7 (less one during a battle of three ships or fewer) and the
// strip's holder rests at ViewFit x -3.2 in the build phase, three times that in combat. On a size
// change the camera keeps its offset from the fitted size and the holder its place relative to
// its resting height. The top panel and every other canvas follow the screen by themselves.
#include "engine/core/Component.h"

class BuildViewFit : public engine::Component {
 public:
  void LateUpdate() override;

 private:
  int _width = 0, _height = 0;  // the screen last fitted, pixels (0: not yet)
  float _fit = 1;               // GameManager::ViewFit() for that screen
};
