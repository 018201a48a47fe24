#pragma once
// The event system routes the one pointer, once per frame, after the input has been applied
// (Input::BeginFrame) and before any Update: to the interface first, and to the world's pointer
// targets (PointerTarget.h: pieces, the strip's row, ...) for a press the interface does not
// take. One press has one owner for its whole gesture, so a tap on a button never also lifts a
// piece or scrolls the strip, and nothing else reads the pointer to decide who owns it.
//
// A frame:
// - pointer down: the topmost raycast-target graphic under the pointer is found among the
//   canvases of the running world (higher sort order first; within a canvas later siblings and
//   deeper children first; CanvasGroup blocksRaycasts false and RectMask clipping respected).
//   The Selectable on it or above it takes the press if it is interactable.
// - held: the pressed control learns whether the pointer is still over it (a button shows its
//   pressed look only then) and gets OnDrag.
// - pointer up: the control gets OnPointerUp, and OnPointerClick when the release is over it
//   (the same control is the handler of the topmost graphic there) and it is still interactable.
// A control that is disabled, deactivated or destroyed while held simply loses the press.
// - scroll drags: when the press is inside a ScrollRect and the pointer moves DragThreshold()
//   pixels from where it went down, the scroll view takes the drag and the pressed control loses
//   the press (no click), unless that control follows drags itself (an interactable slider).
// - a press on no interface graphic goes to the world (see PointerTarget.h); a world drag begins
//   at the same DragThreshold().
//
//   Input::BeginFrame(); EventSystem::Process(); world.Step(dt);   // or, once:
//   EventSystem::Install(world);  // runs Process as the world's first before-update system
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class PointerTarget;
class ScrollRect;
class Selectable;
class World;

class EventSystem {
 public:
  static constexpr float k_dragThreshold = 10;  // pixels at 96 dpi before a press drags

  // The screen pixels the pointer moves from a press before the press becomes a drag, for scroll
  // views and world targets alike: k_dragThreshold at 96 dpi, as far in length on a denser
  // screen (never less).
  static float DragThreshold();

  static void Process();
  // Registers Process with `world` as a before-update system (after time advances, before any
  // Update); returns the system id for World::RemoveSystem.
  static int Install(World& world);

  // Whether the pointer is over a raycast-target graphic of a live canvas (computed at most
  // once per frame and pointer position).
  static bool IsPointerOverUI();
  // The topmost raycast-target graphic under a screen point, in the running world.
  static bool Raycast(Vec2 screen, UiHit& hit);
  // The control holding the press, or null.
  static Selectable* Pressed() { return S().pressed; }

  // Forgets the press and the cache (tests, scene tear-down).
  static void Reset();
  // The scroll view being dragged, or null.
  static ScrollRect* Dragging() { return S().dragging ? S().scroll : nullptr; }
  // The world target holding the press, and the one being dragged (else null).
  static PointerTarget* Target() { return S().target; }
  static PointerTarget* DraggedTarget() { return S().targetDragging ? S().target : nullptr; }
  // A target asked for every press that no hit area takes (until Unlisten).
  static void Listen(PointerTarget* target);
  static void Unlisten(const PointerTarget* target);
  // Called by a control, scroll view or target that is disabled or destroyed (or that lets go
  // of its gesture): it gets no further call for the press.
  static void Forget(const Selectable* selectable);
  static void Forget(const ScrollRect* scroll);
  static void Forget(const PointerTarget* target);

 private:
  static void Let(Selectable* s, Vec2 p);  // ends a press without a click
  static void PressWorld(Vec2 p);          // a press the interface did not take
  static void RouteWorld(Vec2 p, bool held);
  // The event system's state, in the engine's context (engine/core/Context.h).
  struct State {
    Selectable* pressed = nullptr;
    ScrollRect* scroll = nullptr;  // the scroll view under the press
    bool dragging = false;
    Vec2 downPosition{};
    bool overUI = false;
    uint64_t overFrame = ~uint64_t(0);
    Vec2 overPosition{};
    PointerTarget* target = nullptr;  // the world target holding the press
    bool targetDragging = false;
    Vec2 targetDown{};
    std::vector<PointerTarget*> listeners;
  };
  static State& S();
};

}  // namespace engine
