#pragma once
// The monkey: a seeded stream of random input played into the real game, headless, from the
// first start of a player the seed chooses (a new one, or one further along the stages with
// gems to spend), with the game's rules (devtools/Invariants.h) checked after every frame. The
// first broken rule ends the run with its frame, the seed and a recording that replays the run
// up to that frame (fleetforge --replay FILE).
//
// One event is one action of a player: a tap on a shown button (from the state dump's list), a
// drag of a piece to a board cell, the strip, the sell corner or anywhere, a tap on a cell or a
// piece, a single press, move or release at a random point, a key, a lost focus or a new screen
// size, or a pause of a few frames.
// The monkey keeps its own generator, seeded from the seed, apart from the game's, and leans on
// the buttons that move the game on (the fight and battle buttons, continue) when it has spent
// a long time in one place, so a long run visits every scene.
//
//   MonkeyOptions o;  o.events = 100000;  o.seed = 7;  o.recording = "/tmp/monkey.ffrec";
//   MonkeyResult r = RunMonkey(o);   // r.broken: the first broken rule, if any
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "devtools/Invariants.h"

namespace engine {
class Runtime;
}

struct MonkeyOptions {
  long events = 1000;
  uint64_t seed = 1;
  int width = 540, height = 960;  // screen pixels
  // The recording of the run ("" none); kept when a rule breaks, removed otherwise unless
  // keepRecording.
  std::string recording;
  bool keepRecording = false;
  // Called after every event (tests break a rule on purpose here).
  std::function<void(engine::Runtime&, long event)> afterEvent;
  // Progress on standard error every so many events (0: none).
  long progressEvery = 0;
};

struct MonkeyResult {
  long events = 0;      // events played
  uint64_t frames = 0;  // frames stepped
  std::optional<InvariantBreak> broken;
  std::map<std::string, uint64_t> framesIn;  // frames spent in each place: "Menu", "Game/Buy", ...
  std::map<std::string, long> clicks;        // taps on each button, by name
  std::string recording;                     // where the recording is, when it is kept
  std::string error;                         // the recording could not be written
  uint64_t finalHash = 0;
  int stage = 0;  // the player's stage at the end (stages won)
};

// Frames between two state hashes of a monkey's recording.
inline constexpr long k_hashEvery = 150;

MonkeyResult RunMonkey(const MonkeyOptions& options);
