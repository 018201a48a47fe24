#pragma once
// Recordings of the game (engine/automation/InputRecording.h) made and played back: the header
// a run of this build writes, the part of the state dump that is no part of the game (left out
// of the hashes), and the replay of a recording on a fresh headless runtime, with the game's
// rules (devtools/Invariants.h) checked on every frame.
//
// A replay starts the way the recorded run started: the same seed, screen, ready delay, font
// and development keys, and a settings store in memory holding the saved values the run began
// with (the player's own progress is never touched). It then steps frame by frame, feeding the
// recorded input to the frame it reached, until the recording's last frame.
//
//   ReplayResult r = ReplayRecording("crash-2026-12-30-081500.ffrec");
//   if (r.outcome == ReplayResult::Outcome::Diverged) std::cerr << r.message;
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/InputRecording.h"

// The header of a recording made now, by this build (the store is read when it is written).
engine::Recording RecordingHeader(uint64_t seed, float readyDelay);
// Top-level dump keys that are no part of the game's state: whether progress can be saved
// depends on the disk, not on the game.
const std::vector<std::string>& StateHashSkip();
// The runtime's state as recordings hash it: its dump, written by the providers.
engine::InputRecorder::StateFn StateOf(engine::Runtime& runtime);

struct ReplayResult {
  enum class Outcome {
    Same,        // the replay reached the recording's end in the same state
    Diverged,    // a state hash differs (message: the frame and the parts)
    RuleBroken,  // a rule of the game broke (message: the rule, its frame)
    Unreadable,  // the file is no recording (message: why, naming the line)
  };
  Outcome outcome = Outcome::Same;
  std::string message;
  uint64_t frames = 0;     // frames replayed
  uint64_t finalHash = 0;  // the state's hash at the end
  bool cleanEnd = false;   // the recorded run ended cleanly (not cut off by a crash)
};

// `tamper` (tests): run on the recording after it is read, before the replay starts.
// `started` (tests, a look at a replay): run on the runtime once the game has started.
ReplayResult ReplayRecording(const std::string& path,
                             std::function<void(engine::Recording&)> tamper = {},
                             std::function<void(engine::Runtime&)> started = {});
