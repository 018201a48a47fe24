#include "UI/KeyShortcuts.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

using namespace engine;

void KeyShortcuts::Update() {
  if (Input::GetMouseButton() || Input::GetMouseButtonUp()) return;  // a gesture is under way
  for (const Binding& b : k_bindings) {
    if (!Input::GetKeyDown(b.key)) continue;
    for (const char* name : b.buttons) {
      if (!*name) continue;
      // Find gives only a button a tap would reach; Click runs it as a completed tap does.
      if (Button* button = Button::Find(name)) {
        button->Click();
        break;
      }
    }
  }
}
