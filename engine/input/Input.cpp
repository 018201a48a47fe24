/*
 * Turns raw events queued by a backend into the pointer and key state that one frame reads. Each
 * Queue method tells the observer first, then appends to the queue. BeginFrame clears the
 * one-frame flags and applies events in arrival order until the queue is empty or a second press
 * or release comes up. It has to run before the frame's reads, which otherwise still see the
 * previous frame's edges.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Context.h"

namespace engine {

Input::State& Input::S() { return Context::Current().Get<State>(); }

bool Input::GetKeyDown(const std::string& key) {
  return std::find(S().keys.begin(), S().keys.end(), key) != S().keys.end();
}

namespace {
const std::string k_noKey;
}

void Input::QueueMove(Vec2 screen) {
  if (S().observer) S().observer(EventKind::Move, screen, k_noKey);
  S().queue.push_back({Event::Move, screen, {}});
}
void Input::QueuePress(Vec2 screen) {
  if (S().observer) S().observer(EventKind::Press, screen, k_noKey);
  S().queue.push_back({Event::Press, screen, {}});
}
void Input::QueueRelease(Vec2 screen) {
  if (S().observer) S().observer(EventKind::Release, screen, k_noKey);
  S().queue.push_back({Event::Release, screen, {}});
}
void Input::QueueKey(const std::string& key) {
  if (S().observer) S().observer(EventKind::Key, {}, key);
  S().queue.push_back({Event::Key, {}, key});
}
void Input::QueueFocusLost() {
  if (S().observer) S().observer(EventKind::FocusLost, {}, k_noKey);
  S().queue.push_back({Event::FocusLost, {}, {}});
}

void Input::BeginFrame() {
  S().down = false;
  S().up = false;
  S().keys.clear();
  S().wheel = 0;
  S().focusLost = false;
  bool transition = false;
  while (!S().queue.empty()) {
    Event& e = S().queue.front();
    if (e.kind == Event::Move) {
      S().position = e.pos;
    } else if (e.kind == Event::Key) {
      S().keys.push_back(e.key);
      if (e.key == k_wheelUp) ++S().wheel;
      if (e.key == k_wheelDown) --S().wheel;
    } else if (e.kind == Event::FocusLost) {
      S().focusLost = true;
    } else {
      // The event stays at the front and everything behind it waits too, which keeps the order:
      // press, key, release queued together give down and the key on one frame, up on the next.
      if (transition) break;  // one press or release per frame
      transition = true;
      S().position = e.pos;
      if (e.kind == Event::Press) {
        // A press while already held moves the pointer but raises no second down edge.
        if (!S().held) S().down = true;
        S().held = true;
      } else {
        if (S().held) S().up = true;
        S().held = false;
      }
    }
    S().queue.pop_front();
  }
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
