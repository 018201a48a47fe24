#pragma once
// The application: a runtime (its World and state), one backend, the fixed-frame loop and the
// automation script.
// Frames are always exactly 1/30 s of game time. In the window the loop runs them against the
// wall clock with an accumulator (at most k_maxCatchUp frames per pass, so a stall does not
// spiral); headless it runs them back to back. The game may ask for several steps per shown frame
// (SetStepsPerShownFrame: a battle at 2x or 4x): it then runs that many frames of 1/30 s for
// every 1/30 s of the wall clock and draws once, so its result does not depend on the speed.
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/backend/Backend.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct AppConfig {
  bool headless = false;
  std::string scriptPath;  // "" none, "-" standard input
  long frames = -1;        // headless without a script: how many frames to run
  // When the first frame has been shown (presented in a window; stepped and handed to the
  // backend headless), write "fleetforge: first frame shown at N ns" to standard error, N the
  // monotonic clock (CLOCK_MONOTONIC, std::chrono::steady_clock): a start-up benchmark reads it
  // against the moment it started the process.
  bool reportFirstFrame = false;
};

class Application {
 public:
  // The window has the runtime's screen size.
  Application(AppConfig config, Runtime& runtime, std::unique_ptr<Backend> backend);
  ~Application();

  World& GetWorld() { return _runtime.GetWorld(); }
  Backend& GetBackend() { return *_backend; }
  // Opens the backend; false with a reason.
  bool Open(std::string& error);
  // Runs until the player quits, the script ends or the frame budget is spent; the exit code.
  int Run();
  // One game frame: input, then the world.
  void StepFrame() { _runtime.StepFrame(); }

  // One pass of the window loop, for a host that calls it from its own frame callback (the
  // browser, which paces the frames itself: there is no sleep): the events, the frames due by the
  // wall clock (each first ticking `runner`, if any) and, if any ran, one shown frame.
  // -1 while the game goes on; else the exit code (0: the player closed it; 3 or 4: a script line
  // failed). A runner that has finished is simply not ticked.
  int Pass(ScriptRunner* runner);
  // A script runner on `in` with this application's screenshot and resize hooks.
  std::unique_ptr<ScriptRunner> MakeScriptRunner(std::istream& in, const std::string& name) {
    return MakeRunner(in, name);
  }

  // Game hook: how many frames to step for each shown frame (asked before each shown frame).
  void SetStepsPerShownFrame(std::function<int()> steps) { _stepsPerShownFrame = std::move(steps); }
  // Frames drawn (or, headless, that would have been drawn) since the run began.
  long ShownFrames() const { return _shownFrames; }

  static constexpr int k_maxCatchUp = 4;
  static constexpr int k_maxStepsPerShownFrame = 8;

 private:
  std::unique_ptr<ScriptRunner> MakeRunner(std::istream& in, const std::string& name);
  void ReportFirstFrame() const;

  AppConfig _config;
  Runtime& _runtime;
  std::unique_ptr<Backend> _backend;
  std::function<int()> _stepsPerShownFrame;
  long _shownFrames = 0;
  // Pass's clock.
  bool _passStarted = false;
  uint64_t _passLast = 0;
  double _passAccumulator = 0;
};

}  // namespace engine
