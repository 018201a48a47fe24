#pragma once
// The runtime owns one run of the engine: the World and every piece of process-wide state the
// engine keeps (time, screen, input, the interface's event system, the animation layer, the
// audio device and its sound folders, the settings store, the random sources, the sorting and
// hit-layer tables, the atlas painters and the text caches, the state dump's providers). Making
// one puts all of it in the state of a fresh process; destroying it ends the world and puts
// everything back the same way, so two runtimes made one after the other in one process behave
// exactly like two fresh processes. At most one runtime is alive at a time. The engine's state
// lives in the runtime's context (engine/core/Context.h), made and destroyed with it; a piece
// of state that does not live there yet, the engine's or the game's, registers its own reset
// where it is defined (engine/core/StateReset.h), and the runtime runs them all at its start
// and its end, and applies its options.
//
// The game adds its own part on top (its tables, painters, sounds, dump keys, scenes): it
// registers at construction; AddTeardown adds a step to run at the end, after the world is gone
// and before the state is put back.
//
// The verbs of the automation script are the runtime's methods, so tests, benchmarks, tools and
// scripts speak one language. Frames: each runs one queued pointer or key step (if any), the
// input, then the world. Points are screen pixels (Vec2, origin bottom-left) or world units
// (Vec3, through the main camera), as "screen" and plain points are in a script.
//
//   engine::Runtime rt({.seed = 1});
//   rt.GetWorld().LoadSceneNow("Game");
//   rt.Wait(1);  rt.Tap(engine::Vec3{0, 2});  rt.Drag(engine::Vec3{0, 0}, engine::Vec3{1, 1});
//   rt.Click("BattleButton");  nlohmann::json state = rt.Dump();
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

struct RuntimeOptions {
  int width = 540, height = 960;  // screen pixels
  // Every random source; none: seeded from the environment, as a fresh process is.
  std::optional<uint64_t> seed;
  // The settings store's file; "" keeps the store in memory.
  std::string storePath;
  // The sound device; null: the silent one (tests, headless runs).
  std::unique_ptr<AudioDevice> audio;
  // Seconds of unscaled time until the publisher's service reports ready.
  float readyDelay = 0;
  // false: the atlases' sprites have their sizes and pivots but no pixels (the balance
  // simulator's runs, which nobody sees and nothing draws).
  bool paintSprites = true;
};

class Runtime {
 public:
  // Heap blocks of at least this many bytes are mapped from the system one by one, so that each
  // goes back to it when freed (set by the first runtime; the C library's own rule otherwise).
  static constexpr int k_mappedBlockBytes = 1 << 20;

  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime alive now, or null.
  static Runtime* Current() { return s_current; }

  World& GetWorld() { return *_world; }
  // Runs `reset` when the runtime ends: after the world is destroyed, before the engine's own
  // state is put back; the latest added runs first.
  void AddTeardown(std::function<void()> reset);

  // Told around every frame: BeforeInput once the frame's script step is queued and before
  // the input is applied (a replay queues the recorded input here, a recording notes a new
  // screen size), AfterFrame once the world has stepped (state hashes, invariant checks).
  // `frame` is the number of frames stepped before this one.
  class FrameObserver {
   public:
    virtual ~FrameObserver() = default;
    virtual void BeforeInput(uint64_t frame) { (void)frame; }
    virtual void AfterFrame(uint64_t frame) { (void)frame; }
  };
  // Observers are told in the order they were added; the caller keeps each alive until it is
  // removed or the runtime ends.
  void AddFrameObserver(FrameObserver* observer) { _observers.push_back(observer); }
  void RemoveFrameObserver(FrameObserver* observer);

  // ---- Frames.
  // One frame: the next queued step, the input, the world (1/30 s).
  void StepFrame();
  void Step(int frames = 1);
  // Frames for that much game time, to the nearest frame (a script's "wait").
  void Wait(float seconds);
  static long FramesFor(float seconds);

  // ---- The pointer and keys. Each step takes one frame; these run their frames at once.
  void Press(Vec2 screen);
  void Move(Vec2 screen);
  void Release(Vec2 screen);
  void Tap(Vec2 screen);  // press, release
  // Press, max(1, frames of `seconds`) moves along the line, release.
  void Drag(Vec2 from, Vec2 to, float seconds = k_dragSeconds);
  void Press(Vec3 world) { Press(ScreenOf(world)); }
  void Move(Vec3 world) { Move(ScreenOf(world)); }
  void Release(Vec3 world) { Release(ScreenOf(world)); }
  void Tap(Vec3 world) { Tap(ScreenOf(world)); }
  void Drag(Vec3 from, Vec3 to, float seconds = k_dragSeconds) {
    Drag(ScreenOf(from), ScreenOf(to), seconds);
  }
  // Taps the shown button of that name where a finger would; false (and no frames) when no such
  // button is shown.
  bool Click(const std::string& name);
  void Key(const std::string& name);
  // The state as the script's "dump" writes it.
  nlohmann::json Dump();

  // World units to screen pixels through the main camera (the point itself without one).
  Vec2 ScreenOf(Vec3 world) const;
  // The screen centre of the shown button of that name.
  std::optional<Vec2> ButtonCenter(const std::string& name) const;

  // ---- The same steps queued, for the script runner: each runs in one later frame.
  void QueuePress(Vec2 screen) { _steps.push_back({QueuedStep::Press, screen, {}}); }
  void QueueMove(Vec2 screen) { _steps.push_back({QueuedStep::Move, screen, {}}); }
  void QueueRelease(Vec2 screen) { _steps.push_back({QueuedStep::Release, screen, {}}); }
  void QueueTap(Vec2 screen);
  void QueueDrag(Vec2 from, Vec2 to, float seconds);
  void QueueKey(const std::string& name) { _steps.push_back({QueuedStep::Key, {}, name}); }
  bool HasQueuedSteps() const { return !_steps.empty(); }
  // Runs frames until every queued step has run.
  void RunQueued();

  // Default length of a drag, seconds.
  static constexpr float k_dragSeconds = 0.25f;

 private:
  struct QueuedStep {
    enum Kind { Press, Move, Release, Key } kind;
    Vec2 screen;
    std::string key;
  };
  static void ResetEngineState(const RuntimeOptions& options, bool atStart);

  static Runtime* s_current;
  std::unique_ptr<Context> _context;  // the engine's state for this run (engine/core/Context.h)
  std::unique_ptr<World> _world;
  std::deque<QueuedStep> _steps;
  std::vector<std::function<void()>> _teardowns;
  std::vector<FrameObserver*> _observers;
};

}  // namespace engine
