#include "engine/ui/EventSystem.h"

#include <algorithm>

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
#include "engine/core/StateReset.h"

namespace engine {

float EventSystem::DragThreshold() { return k_dragThreshold * std::max(1.0f, Screen::dpi / 96.0f); }

bool EventSystem::Raycast(Vec2 screen, UiHit& hit) {
  return Canvas::RaycastAll(screen, hit, World::Current());
}

void EventSystem::Process() {
  Canvas::RefreshAll();
  const bool down = Input::GetMouseButtonDown();
  const bool held = Input::GetMouseButton();
  const bool up = Input::GetMouseButtonUp();
  if (!down && !held && !up && !s_pressed && !s_scroll && !s_target)
    return;  // IsPointerOverUI is lazy

  Vec2 p = Input::MousePosition();
  UiHit hit;
  bool any = Raycast(p, hit);
  s_overUI = any;
  s_overFrame = Time::frameCount;
  s_overPosition = p;
  Selectable* under = any ? Selectable::HandlerOf(hit.graphic->GetObject()) : nullptr;

  if (down) {
    // A press whose release never came ends first.
    if (Selectable* old = s_pressed) Let(old, p);
    if (ScrollRect* old = s_scroll; old && s_dragging) old->EndDrag();
    if (PointerTarget* old = s_target) {
      const bool dragged = s_targetDragging;
      s_target = nullptr;
      s_targetDragging = false;
      if (dragged) old->OnPointerEndDrag(p);
    }
    s_scroll = any ? ScrollRect::HandlerOf(hit.graphic->GetObject()) : nullptr;
    s_dragging = false;
    s_downPosition = p;
    if (!any) {
      PressWorld(p);
      return;
    }
    if (under && under->IsInteractable()) {
      s_pressed = under;
      under->_pressed = under->_inside = true;
      under->OnPointerDown(p);
      if (under->TakesDrag()) s_scroll = nullptr;
    }
    return;
  }

  if (s_target) {
    RouteWorld(p, held);
    return;
  }

  // A scroll drag: starts once the pointer has moved far enough, and takes over the press.
  if (ScrollRect* scroll = s_scroll) {
    if (held && !s_dragging && Vec2::Distance(p, s_downPosition) >= DragThreshold()) {
      if (Selectable* pressed = s_pressed) Let(pressed, p);
      s_dragging = true;
      scroll->BeginDrag(s_downPosition);
    }
    if (s_dragging) {
      if (held) {
        scroll->Drag(p);
        return;
      }
      scroll->EndDrag();
      s_dragging = false;
      s_scroll = nullptr;
      return;
    }
    if (!held) s_scroll = nullptr;
  }

  Selectable* s = s_pressed;
  if (!s) return;
  s->_inside = under == s;
  if (held) {
    s->OnDrag(p);
    return;
  }
  // Released (or the press vanished without a release): let go, and click when over it.
  s_pressed = nullptr;
  bool inside = s->_inside;
  s->_pressed = s->_inside = false;
  s->OnPointerUp(p);
  // OnPointerUp may have disabled it (Forget) or switched it off.
  if (up && inside && s->IsInteractable()) s->OnPointerClick(p);
}

void EventSystem::PressWorld(Vec2 p) {
  if (Camera* cam = Camera::Main()) {
    Collider2D* hits[16];
    const int n = Physics2D::OverlapCircle(cam->ScreenToWorldPoint(p).xy(), 0,
                                           Physics2D::k_allLayers, hits, 16);
    for (int i = 0; i < n; ++i) {
      PointerTarget* t = PointerTarget::Of(hits[i]->GetObject());
      if (!t || !t->IsActiveAndEnabled() || !t->OnPointerPress(p, hits[i])) continue;
      s_target = t;
      break;
    }
  }
  // By index: a listener may stop listening while it is asked.
  for (size_t i = 0; !s_target && i < s_listeners.size(); ++i) {
    PointerTarget* t = s_listeners[i];
    if (t->IsActiveAndEnabled() && t->OnPointerPress(p, nullptr)) s_target = t;
  }
  if (!s_target) return;
  s_targetDown = p;
  s_targetDragging = s_target->DragsAtOnce();
}

void EventSystem::RouteWorld(Vec2 p, bool held) {
  PointerTarget* t = s_target;
  if (!s_targetDragging) {
    if (Vec2::Distance(p, s_targetDown) >= DragThreshold()) {
      s_targetDragging = true;
      t->OnPointerBeginDrag(p);
    } else if (!held) {
      s_target = nullptr;  // let go before it moved: a tap
      t->OnPointerTap(p);
      return;
    }
  } else {
    t->OnPointerDrag(p);
  }
  // The target may have let go of the gesture (Forget) in its call.
  if (s_target != t || held) return;
  s_target = nullptr;
  s_targetDragging = false;
  t->OnPointerEndDrag(p);
}

void EventSystem::Listen(PointerTarget* target) {
  if (target && std::find(s_listeners.begin(), s_listeners.end(), target) == s_listeners.end())
    s_listeners.push_back(target);
}

void EventSystem::Unlisten(const PointerTarget* target) {
  std::erase(s_listeners, target);
}

int EventSystem::Install(World& world) {
  return world.AddBeforeUpdate([] { Process(); });
}

bool EventSystem::IsPointerOverUI() {
  Vec2 p = Input::MousePosition();
  if (s_overFrame != Time::frameCount || !(s_overPosition == p)) {
    UiHit hit;
    s_overUI = Raycast(p, hit);
    s_overFrame = Time::frameCount;
    s_overPosition = p;
  }
  return s_overUI;
}

void EventSystem::Let(Selectable* s, Vec2 p) {
  s_pressed = nullptr;
  s->_pressed = s->_inside = false;
  s->OnPointerUp(p);
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const StateReset s_stateReset{&EventSystem::Reset};

void EventSystem::Reset() {
  if (Selectable* s = s_pressed) s->_pressed = s->_inside = false;
  s_pressed = nullptr;
  s_scroll = nullptr;
  s_dragging = false;
  s_overUI = false;
  s_overFrame = ~uint64_t(0);
  s_target = nullptr;
  s_targetDragging = false;
  s_listeners.clear();
}

void EventSystem::Forget(const Selectable* selectable) {
  if (s_pressed == selectable) s_pressed = nullptr;
}

void EventSystem::Forget(const PointerTarget* target) {
  if (s_target != target) return;
  s_target = nullptr;
  s_targetDragging = false;
}

void EventSystem::Forget(const ScrollRect* scroll) {
  if (s_scroll != scroll) return;
  s_scroll = nullptr;
  s_dragging = false;
}

}  // namespace engine
