#include "engine/input/Input.h"
#include "engine/core/StateReset.h"

#include <algorithm>

namespace engine {

Input::State Input::s;

bool Input::GetKeyDown(const std::string& key) {
  return std::find(s.keys.begin(), s.keys.end(), key) != s.keys.end();
}

namespace {
const std::string k_noKey;
}

void Input::QueueMove(Vec2 screen) {
  if (s.observer) s.observer(EventKind::Move, screen, k_noKey);
  s.queue.push_back({Event::Move, screen, {}});
}
void Input::QueuePress(Vec2 screen) {
  if (s.observer) s.observer(EventKind::Press, screen, k_noKey);
  s.queue.push_back({Event::Press, screen, {}});
}
void Input::QueueRelease(Vec2 screen) {
  if (s.observer) s.observer(EventKind::Release, screen, k_noKey);
  s.queue.push_back({Event::Release, screen, {}});
}
void Input::QueueKey(const std::string& key) {
  if (s.observer) s.observer(EventKind::Key, {}, key);
  s.queue.push_back({Event::Key, {}, key});
}
void Input::QueueFocusLost() {
  if (s.observer) s.observer(EventKind::FocusLost, {}, k_noKey);
  s.queue.push_back({Event::FocusLost, {}, {}});
}

void Input::BeginFrame() {
  s.down = false;
  s.up = false;
  s.keys.clear();
  s.wheel = 0;
  s.focusLost = false;
  bool transition = false;
  while (!s.queue.empty()) {
    Event& e = s.queue.front();
    if (e.kind == Event::Move) {
      s.position = e.pos;
    } else if (e.kind == Event::Key) {
      s.keys.push_back(e.key);
      if (e.key == k_wheelUp) ++s.wheel;
      if (e.key == k_wheelDown) --s.wheel;
    } else if (e.kind == Event::FocusLost) {
      s.focusLost = true;
    } else {
      if (transition) break;  // one press or release per frame
      transition = true;
      s.position = e.pos;
      if (e.kind == Event::Press) {
        if (!s.held) s.down = true;
        s.held = true;
      } else {
        if (s.held) s.up = true;
        s.held = false;
      }
    }
    s.queue.pop_front();
  }
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const StateReset s_stateReset{&Input::Reset};

void Input::Reset() { s = State{}; }

}  // namespace engine
