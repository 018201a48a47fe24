#include "UI/EdgeFade.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

float EdgeFade::AlphaAt(float inside, float half, float band) {
  if (band <= 0) return inside >= half ? 1.0f : 0.0f;
  // Zero while half of the child's lower half would still cross the edge, one once it all
  // stands `band` inside.
  const float t = std::clamp((inside - half * 0.5f) / (band + half * 0.5f), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void EdgeFade::LateUpdate() {
  if (!View || !Content) return;
  const Rect r = RectTransform::LocalRectOf(View->GetObject());
  const float bottom = r.y, top = r.y + r.height;
  const float base = Content->localPosition.y;
  for (Object* child : Content->Children()) {
    if (!child->ActiveSelf()) continue;
    auto* group = child->GetComponent<CanvasGroup>();
    if (!group) continue;
    // The tallest of the child and its own parts (a boss node's portrait outgrows its node).
    float height = 0;
    if (auto* rt = child->GetComponent<RectTransform>()) height = rt->Size().y;
    for (Object* part : child->Children())
      if (auto* prt = part->GetComponent<RectTransform>(); prt && part->ActiveSelf())
        height = std::max(height, prt->Size().y * part->localScale.y);
    const float half = height * 0.5f * child->localScale.y;
    const float y = base + child->localPosition.y;
    const float inside = std::min(y - bottom, top - y);
    group->alpha = AlphaAt(inside, half, band);
    group->blocksRaycasts = group->alpha > 0.5f;
  }
}
