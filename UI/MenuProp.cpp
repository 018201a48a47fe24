/*
 * Swims a shark prop round a loop between two horizontal lines and leaves other prop types still.
 * InitShark puts it at the start of the loop, and Update advances it by the frame's elapsed time.
 */
#include "UI/MenuProp.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void MenuProp::InitShark() {
  if (!Rect) return;
  Rect->SetAnchoredPosition({k_leftLimit, k_topY});
  GetObject()->localScale = {1, 1, 1};
  _dir = 1;
}

void MenuProp::Update() {
  if (Type != PropType::shark || !Rect) return;
  Vec2 p = Rect->AnchoredPosition();
  p.x += Time::deltaTime * static_cast<float>(_dir) * k_speed;
  if (_dir > 0 && p.x >= k_rightLimit) {
    GetObject()->localScale = {-1, 1, 1};
    _dir = -1;
    // Setting x to the limit drops the overshoot of a long frame.
    p = {k_rightLimit, k_bottomY};
  } else if (_dir < 0 && p.x <= k_leftLimit) {
    GetObject()->localScale = {1, 1, 1};
    _dir = 1;
    p = {k_leftLimit, k_topY};
  }
  Rect->SetAnchoredPosition(p);
}
