#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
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
  if (!down && !held && !up && !s_pressed) return;  // nothing to route; IsPointerOverUI is lazy

  Vec2 p = Input::MousePosition();
  UiHit hit;
  bool any = Raycast(p, hit);
  s_overUI = any;
  s_overFrame = Time::frameCount;
  s_overPosition = p;
  Selectable* under = any ? Selectable::HandlerOf(hit.graphic->GetObject()) : nullptr;

  if (down) {
    if (Selectable* old = s_pressed) {  // a press whose release never came
      s_pressed = nullptr;
      old->_pressed = old->_inside = false;
      old->OnPointerUp(p);
    }
    if (under && under->IsInteractable()) {
      s_pressed = under;
      under->_pressed = under->_inside = true;
      under->OnPointerDown(p);
      return;
    }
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

void EventSystem::Reset() {
  if (Selectable* s = s_pressed) s->_pressed = s->_inside = false;
  s_pressed = nullptr;
  s_overUI = false;
  s_overFrame = ~uint64_t(0);
}

void EventSystem::Forget(const Selectable* selectable) {
  if (s_pressed == selectable) s_pressed = nullptr;
}

}  // namespace engine
