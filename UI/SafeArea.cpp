/*
 * Fits panels to the screen's safe rectangle by setting their anchors. Awake registers the fitter
 * in the shared list, collects its panels and fits them once. LateUpdate compares the screen with
 * the shared last-seen values, then refits every registered fitter or calls the listeners.
 * OnDestroy takes the fitter off the list, which passes the watching on to the next one.
 */
#include "UI/SafeArea.h"

#include <algorithm>

#include "engine/core/StateReset.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

SafeArea::Orientation SafeArea::CurrentOrientation() {
  // A square screen counts as portrait.
  return Screen::height >= Screen::width ? Orientation::Portrait : Orientation::Landscape;
}

void SafeArea::Awake() {
  if (std::find(helpers.begin(), helpers.end(), this) == helpers.end()) helpers.push_back(this);
  _canvas = GetObject()->GetComponentInParent<Canvas>();
  safeAreaGameObjects.clear();
  // Every active object tagged "SafeArea", depth first from the roots.
  std::vector<Object*> stack(GetObject()->GetWorld().Roots().rbegin(),
                             GetObject()->GetWorld().Roots().rend());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // Leaving here also skips everything below an inactive object, since its children are never
    // pushed.
    if (!o->ActiveInHierarchy() || !o->Alive()) continue;
    if (o->Tag() == "SafeArea") safeAreaGameObjects.push_back(o);
    // Pushed in reverse, so that the first child is popped first and the walk keeps the
    // hierarchy's order.
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
  }
  for (Object* o : inactiveSafeAreaGameObjects)
    if (o && std::find(safeAreaGameObjects.begin(), safeAreaGameObjects.end(), o) ==
                 safeAreaGameObjects.end())
      safeAreaGameObjects.push_back(o);
  // Only the first fitter after a reset finds Unknown here. Later ones leave the shared values
  // alone, so a change that LateUpdate has yet to notice is not lost.
  if (lastOrientation == Orientation::Unknown) {
    lastOrientation = CurrentOrientation();
    lastResolution = {float(Screen::width), float(Screen::height)};
    lastSafeArea = Screen::safeArea;
  }
  ApplySafeArea();
}

void SafeArea::ApplySafeArea() {
  Rect safe = Screen::safeArea;
  float w = float(Screen::width), h = float(Screen::height);
  // Without a size there is nothing to divide by, and the panels keep their present anchors.
  if (w <= 0 || h <= 0) return;
  for (Object* o : safeAreaGameObjects) {
    if (!o || !o->Alive()) continue;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    // With a width of 1000, safe.x 50 and safe.width 900, the horizontal anchors become 0.05 and
    // 0.95.
    rt->SetAnchors({safe.x / w, safe.y / h},
                   {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
  }
}

void SafeArea::LateUpdate() {
  if (!helpers.empty() && helpers.front() != this) return;
  bool changed = false;
  if (IsMobilePlatform() && CurrentOrientation() != lastOrientation) {
    lastOrientation = CurrentOrientation();
    lastResolution = {float(Screen::width), float(Screen::height)};
    changed = true;
  }
  if (!(Screen::safeArea == lastSafeArea)) {
    lastSafeArea = Screen::safeArea;
    for (SafeArea* s : helpers) s->ApplySafeArea();
  }
  if (float(Screen::width) != lastResolution.x || float(Screen::height) != lastResolution.y) {
    lastResolution = {float(Screen::width), float(Screen::height)};
    changed = true;
  }
  // Orientation and resolution share one flag, so a frame in which both change calls each listener
  // once.
  if (changed)
    for (size_t i = 0; i < OnResolutionOrOrientationChanged.size(); ++i)
      OnResolutionOrOrientationChanged[i]();
}

void SafeArea::OnDestroy() { std::erase(helpers, this); }

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_safeAreaReset{[] {
  SafeArea::helpers.clear();
  SafeArea::lastOrientation = SafeArea::Orientation::Unknown;
  SafeArea::lastResolution = {0, 0};
  SafeArea::lastSafeArea = {0, 0, 0, 0};
  SafeArea::OnResolutionOrOrientationChanged.clear();
}};
