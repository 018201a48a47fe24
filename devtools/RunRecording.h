#pragma once
// The recording every window run keeps of itself, in the state folder (~/.local/state/fleetforge,
// or the --data-dir folder), so that a player whose game crashed or went wrong can attach it to a
// bug report and we can replay it headless (fleetforge --replay FILE).
//
// While the game runs it streams to "recording-running.ffrec" in that folder, flushed every
// frame. How the run ends decides its name:
//   a clean end (the window closed)       "recording-last-run.ffrec" (the one before is replaced)
//   a crash (a fatal signal) or an        "recording-crash-YYYYMMDD-HHMMSS.ffrec"
//   uncaught exception
//   a rule of the game broke (Invariants) "recording-broken-rule-YYYYMMDD-HHMMSS.ffrec", and the
//                                          rule is said once on standard error
// A running recording found at start (a run killed outright) is kept as
// "recording-unfinished-YYYYMMDD-HHMMSS.ffrec". The time is the start of the run, local time.
// With an explicit --record FILE the recording goes to FILE instead and keeps that name.
#include <string>

#include "devtools/Invariants.h"
#include "engine/automation/InputRecording.h"

class RunRecording : public engine::Runtime::FrameObserver {
 public:
  RunRecording() = default;
  ~RunRecording() override;

  // Starts recording the runtime's run. `file`: the explicit recording, or "" for the kept one
  // in `dataDir` (the state folder); `seed` and `readyDelay` as the runtime was made with. false
  // with a reason (the game then runs unrecorded).
  bool Start(engine::Runtime& runtime, const std::string& dataDir, const std::string& file,
             uint64_t seed, float readyDelay, std::string& error);
  // The run ended cleanly: writes the end and gives the file its name. false (said on standard
  // error) when the recording could not be written whole.
  bool EndCleanly();
  const std::string& Path() const { return _recorder.Path(); }

  void AfterFrame(uint64_t frame) override;

  static constexpr const char* k_running = "recording-running.ffrec";
  static constexpr const char* k_lastRun = "recording-last-run.ffrec";

 private:
  engine::InputRecorder _recorder;
  Invariants _rules;
  engine::Runtime* _runtime = nullptr;
  std::string _dataDir, _stamp;
  bool _explicit = false, _reported = false;
};
