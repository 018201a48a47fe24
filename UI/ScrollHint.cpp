/*
 * Compares the content's height with the viewport's each frame and shows the shades and arrow to
 * match. Start records the arrow's rest position, which LateUpdate needs as the base of the bob.
 */
#include "UI/ScrollHint.h"

#include <cmath>

#include "UI/ReduceMotion.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

void ScrollHint::Start() {
  if (Arrow) _arrowRest = Arrow->AnchoredPosition();
}

void ScrollHint::LateUpdate() {
  _below = _above = false;
  if (Scroll && Scroll->Content() && Scroll->Viewport()) {
    const float content = Scroll->Content()->Size().y;
    const float view = Scroll->Viewport()->Size().y;
    // Content up to 1 unit taller than the viewport counts as fitting.
    if (content > view + 1) {
      const float y = Scroll->NormalizedPosition().y;  // 1 at the top, 0 at the foot
      // A y of 1 sets only _below, 0.5 sets both, and 0.005 only _above.
      _below = y > k_end;
      _above = y < 1 - k_end;
    }
  }
  if (TopShade) TopShade->SetActive(_above);
  if (BottomShade) BottomShade->SetActive(_below);
  if (Arrow) {
    Arrow->GetObject()->SetActive(_below);
    const float bob = ReduceMotion::On()
                          ? 0.0f
                          : std::sin(k_bobSpeed * static_cast<float>(Time::unscaledTime)) * k_bob;
    Arrow->SetAnchoredPosition({_arrowRest.x, _arrowRest.y + bob});
  }
}
