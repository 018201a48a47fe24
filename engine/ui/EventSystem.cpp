/*
 * Turns the mouse state into gestures with one owner, kept in a per-context State. Process
 * hit-tests the interface first: a press there may go to a Selectable and also note a scroll view
 * as a candidate, while a press that hits no graphic goes through PressWorld to a PointerTarget.
 * Later frames feed the stored owner through RouteWorld, the scroll branch or the pressed control
 * until the release. Owners are raw pointers, so a control, scroll view or target that goes away
 * mid-gesture has to be dropped with Forget.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

// At 192 dpi this gives 10 * 2 = 20 pixels; at 72 dpi the factor 0.75 is raised to 1, leaving 10.
float EventSystem::DragThreshold() { return k_dragThreshold * std::max(1.0f, Screen::dpi / 96.0f); }

bool EventSystem::Raycast(Vec2 screen, UiHit& hit) {
  return Canvas::RaycastAll(screen, hit, World::Current());
}

void EventSystem::Process() {
  Canvas::RefreshAll();
  const bool down = Input::GetMouseButtonDown();
  const bool held = Input::GetMouseButton();
  const bool up = Input::GetMouseButtonUp();
  // A stored gesture keeps frames coming even with no button activity, so a press that vanished
  // without a release still gets ended below.
  if (!down && !held && !up && !S().pressed && !S().scroll && !S().target)
    return;  // IsPointerOverUI is lazy

  Vec2 p = Input::MousePosition();
  UiHit hit;
  bool any = Raycast(p, hit);
  S().overUI = any;
  S().overFrame = Time::frameCount;
  S().overPosition = p;
  Selectable* under = any ? Selectable::HandlerOf(hit.graphic->GetObject()) : nullptr;

  if (down) {
    // A press whose release never came ends first.
    if (Selectable* old = S().pressed) Let(old, p);
    if (ScrollRect* old = S().scroll; old && S().dragging) old->EndDrag();
    // Cleared before the call, so the old target no longer owns anything when it runs. One that
    // had not begun dragging gets no call, not even a tap.
    if (PointerTarget* old = S().target) {
      const bool dragged = S().targetDragging;
      S().target = nullptr;
      S().targetDragging = false;
      if (dragged) old->OnPointerEndDrag(p);
    }
    S().scroll = any ? ScrollRect::HandlerOf(hit.graphic->GetObject()) : nullptr;
    S().dragging = false;
    S().downPosition = p;
    if (!any) {
      PressWorld(p);
      return;
    }
    if (under && under->IsInteractable()) {
      S().pressed = under;
      under->_pressed = under->_inside = true;
      under->OnPointerDown(p);
      // Without a scroll candidate the threshold test below can't take the press from a control
      // that follows drags itself.
      if (under->TakesDrag()) S().scroll = nullptr;
    }
    return;
  }

  if (S().target) {
    RouteWorld(p, held);
    return;
  }

  // A scroll drag: starts once the pointer has moved far enough, and takes over the press.
  if (ScrollRect* scroll = S().scroll) {
    if (held && !S().dragging && Vec2::Distance(p, S().downPosition) >= DragThreshold()) {
      if (Selectable* pressed = S().pressed) Let(pressed, p);
      S().dragging = true;
      // Begins at the press point, and Drag(p) follows in the same frame, so the distance covered
      // before the threshold is not lost.
      scroll->BeginDrag(S().downPosition);
    }
    if (S().dragging) {
      if (held) {
        scroll->Drag(p);
        return;
      }
      scroll->EndDrag();
      S().dragging = false;
      S().scroll = nullptr;
      return;
    }
    if (!held) S().scroll = nullptr;
  }

  Selectable* s = S().pressed;
  if (!s) return;
  // Refreshed on the release frame too, since the click below depends on it.
  s->_inside = under == s;
  if (held) {
    s->OnDrag(p);
    return;
  }
  // Released (or the press vanished without a release): let go, and click when over it.
  S().pressed = nullptr;
  // Copied because the next line clears it.
  bool inside = s->_inside;
  s->_pressed = s->_inside = false;
  s->OnPointerUp(p);
  // OnPointerUp may have disabled it (Forget) or switched it off.
  if (up && inside && s->IsInteractable()) s->OnPointerClick(p);
}

void EventSystem::PressWorld(Vec2 p) {
  if (Camera* cam = Camera::Main()) {
    Collider2D* hits[16];
    // Radius 0 makes this a point test, and the array limits it to 16 colliders.
    const int n = Physics2D::OverlapCircle(cam->ScreenToWorldPoint(p).xy(), 0,
                                           Physics2D::k_allLayers, hits, 16);
    for (int i = 0; i < n; ++i) {
      PointerTarget* t = PointerTarget::Of(hits[i]->GetObject());
      // The press is offered last, so inactive targets are never asked.
      if (!t || !t->IsActiveAndEnabled() || !t->OnPointerPress(p, hits[i])) continue;
      S().target = t;
      break;
    }
  }
  // By index: a listener may stop listening while it is asked.
  for (size_t i = 0; !S().target && i < S().listeners.size(); ++i) {
    PointerTarget* t = S().listeners[i];
    if (t->IsActiveAndEnabled() && t->OnPointerPress(p, nullptr)) S().target = t;
  }
  if (!S().target) return;
  S().targetDown = p;
  // A target that drags at once gets OnPointerDrag from the next frame, without
  // OnPointerBeginDrag.
  S().targetDragging = S().target->DragsAtOnce();
}

void EventSystem::RouteWorld(Vec2 p, bool held) {
  PointerTarget* t = S().target;
  if (!S().targetDragging) {
    // Distance is tested before the release: a pointer that passes the threshold and lets go in
    // the same frame gets begin and end, not a tap.
    if (Vec2::Distance(p, S().targetDown) >= DragThreshold()) {
      S().targetDragging = true;
      t->OnPointerBeginDrag(p);
    } else if (!held) {
      S().target = nullptr;  // let go before it moved: a tap
      t->OnPointerTap(p);
      return;
    }
  } else {
    t->OnPointerDrag(p);
  }
  // The target may have let go of the gesture (Forget) in its call.
  if (S().target != t || held) return;
  S().target = nullptr;
  S().targetDragging = false;
  t->OnPointerEndDrag(p);
}

void EventSystem::Listen(PointerTarget* target) {
  if (target &&
      std::find(S().listeners.begin(), S().listeners.end(), target) == S().listeners.end())
    S().listeners.push_back(target);
}

void EventSystem::Unlisten(const PointerTarget* target) { std::erase(S().listeners, target); }

int EventSystem::Install(World& world) {
  return world.AddBeforeUpdate([] { Process(); });
}

bool EventSystem::IsPointerOverUI() {
  Vec2 p = Input::MousePosition();
  // Process fills the same cache, so a query in the same frame at the same position costs no
  // second raycast.
  if (S().overFrame != Time::frameCount || !(S().overPosition == p)) {
    UiHit hit;
    S().overUI = Raycast(p, hit);
    S().overFrame = Time::frameCount;
    S().overPosition = p;
  }
  return S().overUI;
}

void EventSystem::Let(Selectable* s, Vec2 p) {
  S().pressed = nullptr;
  s->_pressed = s->_inside = false;
  s->OnPointerUp(p);
}

EventSystem::State& EventSystem::S() { return Context::Current().Get<State>(); }

// Drops everything silently: no OnPointerUp, EndDrag or OnPointerEndDrag is sent, and listeners
// must register again.
void EventSystem::Reset() {
  if (Selectable* s = S().pressed) s->_pressed = s->_inside = false;
  S().pressed = nullptr;
  S().scroll = nullptr;
  S().dragging = false;
  S().overUI = false;
  S().overFrame = ~uint64_t(0);
  S().target = nullptr;
  S().targetDragging = false;
  S().listeners.clear();
}

void EventSystem::Forget(const Selectable* selectable) {
  // Compared first, so a control that isn't the owner can't cancel another's press.
  if (S().pressed == selectable) S().pressed = nullptr;
}

void EventSystem::Forget(const PointerTarget* target) {
  if (S().target != target) return;
  S().target = nullptr;
  S().targetDragging = false;
}

void EventSystem::Forget(const ScrollRect* scroll) {
  if (S().scroll != scroll) return;
  S().scroll = nullptr;
  S().dragging = false;
}

}  // namespace engine
