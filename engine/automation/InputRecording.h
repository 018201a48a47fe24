#pragma once
// A recording of one run: how it started (build version, seed, screen, the saved values it
// started from and the game's own start flags), every input that reached a frame with the
// number of that frame, and a hash of the state every second of game time. Played back on a
// fresh runtime it gives the same frames, so a run made in the window replays headless to the
// same state, and a replay that drifts says where.
//
// Input is taken where the backend hands it to the frame: each pointer, key and focus event as
// it is queued (Input::SetObserver), tagged with the number of frames stepped before it, and the
// screen's size whenever it changes. The window steps fixed 1/30 s frames, several per shown
// frame at a fast battle; each of them is a frame here, so the steps replay one by one.
//
// The file holds one JSON value per line, written as the run goes and flushed after every frame
// that added a line, so a crash leaves everything up to its last frame:
//   {"fleetforge-recording":2,"version":"0.1.0","seed":7,"screen":[540,960],"readyDelay":0.5,
//    "flags":{"dev":"0"},"store":[["Player_Gems",40],["SaveDataVersion","0.1.0"]]}
//   ["p",120,270,480]          a press at frame 120, screen pixels (origin bottom-left)
//   ["m",121,272.5,470]        a move        ["r",125,280,400]   a release
//   ["k",130,"escape"]         a key         ["f",131]           the focus lost
//   ["s",140,720,1280]         the screen's new size in pixels
//   ["h",150,"9f...",{"battle.Coins":"1a2b3c4d"}]   the state hash at frame 150 and the hashes
//                                                   of the parts changed since the last line
//   ["e",9000,"9f...",{...}]   a clean end, with the final state
// Parts are the top-level keys of the state, and the keys one level down for an object ("board"
// splits into "board.pieces", "board.cells", ...); a part that has gone is written as "-".
// A part's hash is taken over its values as they stand in the state (kinds, keys, texts,
// numbers; engine/automation/StateHash.h), never over the state written out as text. Format 1
// hashed that text: its recordings are refused, with a message that says so.
//
// The recorder hashes the state as the providers write it (StateHasher) and formats its lines
// in a buffer it keeps: once warm, a frame it hashes allocates nothing.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/StateHash.h"
#include "engine/core/Math.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct RecordedInput {
  enum class Kind { Press, Move, Release, Key, FocusLost, Screen };
  uint64_t frame = 0;  // frames stepped before the one it reaches
  Kind kind = Kind::Move;
  Vec2 at;                    // Press, Move, Release: screen pixels, origin bottom-left
  std::string key;            // Key
  int width = 0, height = 0;  // Screen
};

// A state hash as a recording holds it: the whole state's hash and the part hashes that changed
// since the hash line before (a part that has gone has no value). The full part map at a line is
// the sum of the changes up to it (Recording::PartsAt), so a recording takes memory in
// proportion to its file.
struct RecordedHash {
  uint64_t frame = 0;
  uint64_t hash = 0;
  std::vector<std::pair<std::string, std::optional<uint32_t>>> changed;
};

struct Recording {
  static constexpr int k_formatVersion = 2;
  // The largest recording read (bytes; a million monkey events take about 100 MiB), its longest
  // line, the most parts a state hash may have and the most inputs one frame may take (the
  // window hands a frame a few). A recording past them is refused.
  static constexpr uint64_t k_maxFileBytes = 128ull * 1024 * 1024;
  static constexpr size_t k_maxLineBytes = 1024 * 1024;
  static constexpr size_t k_maxParts = 4096;
  static constexpr size_t k_maxInputsPerFrame = 4096;

  std::string version;  // the game's version that made it
  uint64_t seed = 0;
  int width = 540, height = 960;             // screen pixels at the start
  float readyDelay = 0;                      // seconds until the publisher's service reports ready
  std::map<std::string, std::string> flags;  // the game's own start options
  // The saved values the run started from, by key: a number or a text.
  std::vector<std::pair<std::string, nlohmann::json>> store;
  std::vector<RecordedInput> inputs;  // in the order they were queued
  std::vector<RecordedHash> hashes;   // every second of game time
  std::optional<RecordedHash> end;    // set when the run ended cleanly

  // The last frame the recording knows of (its end, its last hash or its last input).
  uint64_t LastFrame() const;
  // The hash of every part at `at` (one of `hashes`, or `end`).
  std::map<std::string, uint32_t> PartsAt(const RecordedHash& at) const;
  // Reads a recording: a regular file within k_maxFileBytes (a pipe or a device is refused
  // before anything is read); false with a reason naming the file or the line. A last line cut
  // short (a crash in the middle of writing it) is left out.
  static bool Load(const std::string& path, Recording& out, std::string& error);
};

// Writes a recording of the runtime's run as it goes.
class InputRecorder : public Runtime::FrameObserver {
 public:
  // Writes the state to hash (normally StateDump::Write of the runtime's world); the top-level
  // keys to leave out are given beside it.
  using StateFn = std::function<void(DumpWriter&)>;

  InputRecorder() = default;
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Opens `path` and writes the header (the store's keys are read from the current settings
  // store). false with a reason.
  bool Open(const std::string& path, Recording header, std::string& error);
  // Starts taking the runtime's input and frames; state hashes every `hashEvery` frames.
  void Attach(Runtime& runtime, StateFn state, std::vector<std::string> skip, long hashEvery = 30);
  // Writes the clean end with the final state, then closes.
  void Finish();
  // Stops and closes without an end line (what a crash leaves).
  void Close();
  bool IsOpen() const { return _file != nullptr; }
  const std::string& Path() const { return _path; }
  // The first write that failed, or "".
  const std::string& WriteError() const { return _writeError; }

  void BeforeInput(uint64_t frame) override;
  void AfterFrame(uint64_t frame) override;

 private:
  // Writes _line (one line, without its newline) to the file.
  void WriteLine();
  void WriteHash(const char* tag, uint64_t frame);
  void WritePoint(const char* tag, uint64_t frame, Vec2 at);
  void Detach();

  std::FILE* _file = nullptr;
  std::string _path, _writeError;
  Runtime* _runtime = nullptr;
  StateFn _state;
  std::vector<std::string> _skip;
  long _hashEvery = 30;
  int _width = 0, _height = 0;
  bool _dirty = false;
  StateHasher _hasher;
  StateParts _lastParts;  // the parts at the hash line before
  std::string _line;      // the line being written
};

// Plays a recording back into the runtime: its input before each frame, its screen sizes, and
// a comparison of the state with every recorded hash.
class InputReplayer : public Runtime::FrameObserver {
 public:
  enum class Status { Running, Finished, Diverged };

  InputReplayer(const Recording& recording, InputRecorder::StateFn state,
                std::vector<std::string> skip);
  void Attach(Runtime& runtime) { runtime.AddFrameObserver(this); }
  void Detach(Runtime& runtime) { runtime.RemoveFrameObserver(this); }

  Status GetStatus() const { return _status; }
  // For a divergence: the frame of the check that failed, the last frame that still agreed and
  // the parts that differ, with the replay's values; one readable paragraph.
  const std::string& Report() const { return _report; }
  uint64_t DivergedAt() const { return _divergedAt; }
  const std::vector<std::string>& DifferingParts() const { return _differing; }
  // The final state hash of the replay (at the recording's end).
  const StateHash& FinalHash() const { return _final; }

  void BeforeInput(uint64_t frame) override;
  void AfterFrame(uint64_t frame) override;

 private:
  const Recording& _rec;
  InputRecorder::StateFn _state;
  std::vector<std::string> _skip;
  size_t _nextInput = 0, _nextHash = 0;
  uint64_t _lastAgreed = 0, _divergedAt = 0;
  Status _status = Status::Running;
  std::string _report;
  std::vector<std::string> _differing;
  StateHash _final;
  StateHasher _hasher;
};

}  // namespace engine
