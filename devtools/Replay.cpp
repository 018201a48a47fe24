/*
 * Supplies the header, the state function and the skip list that recordings are made with, and
 * plays a recording back under the same three. ReplayRecording loads the input, sets dev mode,
 * makes a headless runtime, fills its store and only then starts the game, since each of these
 * steps feeds the next. The replayer and the rules then watch every stepped frame, and the first
 * divergence, broken rule or end of input stops the run.
 */
#include "devtools/Replay.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>

#include "BuildInfo.h"
#include "Managers/Player.h"
#include "Util/DevMode.h"
#include "devtools/Invariants.h"
#include "engine/automation/StateDump.h"
#include "engine/render/Screen.h"
#include "engine/render/TextEngine.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

using namespace engine;

namespace {

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The font the run's text is set in (the default one until a text opens it).
std::string FontName() {
  const std::string path = TextEngine::FontPath();
  return FileName(path.empty() ? TextEngine::DefaultFontPath() : path);
}

}  // namespace

// Screen size, dev mode and font are read from global state at the call, so the screen must
// already have the run's size; RunMonkey calls this after making its runtime.
Recording RecordingHeader(uint64_t seed, float readyDelay) {
  Recording r;
  r.version = FLEETFORGE_VERSION;
  r.seed = seed;
  r.width = Screen::width;
  r.height = Screen::height;
  r.readyDelay = readyDelay;
  r.flags["dev"] = DevMode::Enabled() ? "1" : "0";
  // Only the font's name: a replay elsewhere finds its own copy, and never opens a path that a
  // recording names.
  r.flags["font"] = FontName();
  return r;
}

// Recording and replay must skip the same keys, or equal states would hash differently.
const std::vector<std::string>& StateHashSkip() {
  static const std::vector<std::string> skip = {"saving"};
  return skip;
}

// The returned function holds a reference, so it must not be called once the runtime is gone.
InputRecorder::StateFn StateOf(Runtime& runtime) {
  return [&runtime](DumpWriter& out) { StateDump::Write(runtime.GetWorld(), out); };
}

ReplayResult ReplayRecording(const std::string& path, std::function<void(Recording&)> tamper,
                             std::function<void(Runtime&)> started) {
  ReplayResult result;
  Recording rec;
  std::string error;
  if (!Recording::Load(path, rec, error)) {
    result.outcome = ReplayResult::Outcome::Unreadable;
    result.message = error;
    return result;
  }
  if (tamper) tamper(rec);
  // Read after tamper, so a test that removes the end sees the change here.
  result.cleanEnd = rec.end.has_value();
  if (rec.version != FLEETFORGE_VERSION)
    std::cerr << fmt::format(
        "fleetforge: {} was recorded by version {}, this is {}; the game may have changed\n", path,
        rec.version, FLEETFORGE_VERSION);

  // Dev mode is global to the process: the caller's value is kept here and put back after the
  // runtime is gone. A header without the flag replays with it off.
  const bool dev = DevMode::Enabled();
  DevMode::SetEnabled(rec.flags.count("dev") && rec.flags.at("dev") == "1");
  std::unique_ptr<Runtime> rt = scenes::MakeGameRuntime({.width = rec.width,
                                                         .height = rec.height,
                                                         .seed = rec.seed,
                                                         .storePath = "",
                                                         .readyDelay = rec.readyDelay});
  // The saved progress the run started from, in a store of its own.
  SettingsStore& store = SettingsStore::Get();
  {
    // The block closes the batch before Player's cache is cleared and the game starts. Integers go
    // in as int, anything else is read as a string.
    SettingsStore::Batch batch(store);
    for (const auto& [key, value] : rec.store) {
      if (value.is_number_integer())
        store.SetInt(key, value.get<int>());
      else
        store.SetString(key, value.get<std::string>());
    }
  }
  Player::ClearCache();
  if (auto font = rec.flags.find("font"); font != rec.flags.end() && !font->second.empty()) {
    // A different font only warns; the replay goes on and the hashes decide.
    if (FontName() != font->second)
      std::cerr << fmt::format("fleetforge: {} was recorded with the font {}, replayed with {}\n",
                               path, font->second, FontName());
  }

  InputReplayer replayer(rec, StateOf(*rt), StateHashSkip());
  Invariants rules;
  replayer.Attach(*rt);
  rt->AddFrameObserver(&rules);
  StartGame(*rt);
  if (started) started(*rt);
  const uint64_t last = rec.LastFrame();
  // The bound includes the last frame: with last at 100, a step still runs at count 100 and the
  // loop stops at 101, unless the replayer finishes sooner.
  while (replayer.GetStatus() == InputReplayer::Status::Running && !rules.Broken() &&
         rt->GetWorld().FrameCount() <= last)
    rt->StepFrame();
  result.frames = rt->GetWorld().FrameCount();
  // Divergence is tested first, so it wins when a rule breaks too.
  if (replayer.GetStatus() == InputReplayer::Status::Diverged) {
    result.outcome = ReplayResult::Outcome::Diverged;
    result.message = replayer.Report();
  } else if (rules.Broken()) {
    result.outcome = ReplayResult::Outcome::RuleBroken;
    result.message = rules.Broken()->Describe();
  }
  result.finalHash = replayer.GetStatus() == InputReplayer::Status::Finished
                         ? replayer.FinalHash().hash
                         : StateHash::Of(rt->Dump(), result.frames, StateHashSkip()).hash;
  // Both observers are locals, so they are taken off while the runtime still exists.
  rt->RemoveFrameObserver(&rules);
  replayer.Detach(*rt);
  rt.reset();
  DevMode::SetEnabled(dev);
  return result;
}
