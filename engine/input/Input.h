#pragma once
// The one pointer (mouse or first finger) and a few named keys, as seen by the current frame.
// Positions are screen pixels, origin bottom-left, y upward.
// Backends queue raw events; BeginFrame applies at most one press/release transition per frame,
// so a press and a release that arrive in the same frame are seen on two frames, as a tap.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input {
 public:
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && S().down; }
  static bool GetMouseButton(int button = 0) { return button == 0 && S().held; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && S().up; }
  static Vec2 MousePosition() { return S().position; }
  // A key that went down this frame, by name ("space", "escape", "d", ...).
  static bool GetKeyDown(const std::string& key);
  // The mouse wheel's notches this frame: positive rolled away from the player (show what is
  // above, or to the left), negative towards. The wheel comes as the keys k_wheelUp and
  // k_wheelDown, one per notch (so recordings and scripts carry it as they carry keys), at the
  // pointer's position.
  static int WheelNotches() { return S().wheel; }
  static constexpr const char* k_wheelUp = "wheel up";
  static constexpr const char* k_wheelDown = "wheel down";
  // The window lost the focus or was minimised since the last frame (a phone: the game went to
  // the background).
  static bool FocusLost() { return S().focusLost; }

  // Backend side.
  static void QueueMove(Vec2 screen);
  static void QueuePress(Vec2 screen);
  static void QueueRelease(Vec2 screen);
  static void QueueKey(const std::string& key);
  static void QueueFocusLost();
  static void BeginFrame();  // applies the queue for the coming frame
  static void Reset();
  static bool HasPendingEvents() { return !S().queue.empty(); }

  // Told of every event as it is queued, before any frame sees it (a recording of the run);
  // empty: nobody. Reset forgets it.
  enum class EventKind { Move, Press, Release, Key, FocusLost };
  using Observer = std::function<void(EventKind kind, Vec2 screen, const std::string& key)>;
  static void SetObserver(Observer observer) { S().observer = std::move(observer); }

 private:
  struct Event {
    enum Kind { Move, Press, Release, Key, FocusLost } kind;
    Vec2 pos;
    std::string key;
  };
  struct State {
    bool down = false, held = false, up = false;
    bool focusLost = false;
    Vec2 position;
    std::deque<Event> queue;
    std::vector<std::string> keys;
    int wheel = 0;
    Observer observer;
  };
  // The input's state, in the engine's context (engine/core/Context.h).
  static State& S();
};

}  // namespace engine
