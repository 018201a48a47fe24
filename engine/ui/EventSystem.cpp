#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

bool EventSystem::Raycast(Vec2 screen, UiHit& hit) {
  return Canvas::RaycastAll(screen, hit, World::Current());
}

void EventSystem::Process() {
  Canvas::RefreshAll();
  const bool down = Input::GetMouseButtonDown();
  const bool held = Input::GetMouseButton();
  const bool up = Input::GetMouseButtonUp();
  if (!down && !held && !up && !s_pressed && !s_scroll) return;  // IsPointerOverUI is lazy

  Vec2 p = Input::MousePosition();
  UiHit hit;
  bool any = Raycast(p, hit);
  s_overUI = any;
  s_overFrame = Time::frameCount;
  s_overPosition = p;
  Selectable* under = any ? Selectable::HandlerOf(hit.graphic->GetObject()) : nullptr;

  if (down) {
    if (Selectable* old = s_pressed) Let(old, p);  // a press whose release never came
    if (ScrollRect* old = s_scroll; old && s_dragging) old->EndDrag();
    s_scroll = any ? ScrollRect::HandlerOf(hit.graphic->GetObject()) : nullptr;
    s_dragging = false;
    s_downPosition = p;
    if (under && under->IsInteractable()) {
      s_pressed = under;
      under->_pressed = under->_inside = true;
      under->OnPointerDown(p);
      if (under->TakesDrag()) s_scroll = nullptr;
    }
    return;
  }

  // A scroll drag: starts once the pointer has moved far enough, and takes over the press.
  if (ScrollRect* scroll = s_scroll) {
    if (held && !s_dragging && Vec2::Distance(p, s_downPosition) >= k_dragThreshold) {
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

void EventSystem::Reset() {
  if (Selectable* s = s_pressed) s->_pressed = s->_inside = false;
  s_pressed = nullptr;
  s_scroll = nullptr;
  s_dragging = false;
  s_overUI = false;
  s_overFrame = ~uint64_t(0);
}

void EventSystem::Forget(const Selectable* selectable) {
  if (s_pressed == selectable) s_pressed = nullptr;
}

void EventSystem::Forget(const ScrollRect* scroll) {
  if (s_scroll != scroll) return;
  s_scroll = nullptr;
  s_dragging = false;
}

}  // namespace engine
