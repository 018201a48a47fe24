/*
 * Chooses one kind of run and turns its outcome into an exit code. A replay, a monkey run and the
 * icon painter return early; the other runs share one sequence: data folder, options, runtime,
 * sounds, then either the data dump or font, backend, application, recording and game. The order
 * matters: the settings store is asked about damage once the runtime exists, and recording starts
 * after the application opens but before StartGame, so it is in place when the game begins. File
 * trouble gives 4, a broken rule or a diverging replay 5, a missing font or a failed opening 1.
 */
#include "app/RunGame.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>

#include "UI/SpeedButton.h"
#include "content/art/GameArt.h"
#include "content/sound/SoundLibrary.h"
#include "devtools/DataDump.h"
#include "devtools/Monkey.h"
#include "devtools/Replay.h"
#include "devtools/RunRecording.h"
#include "engine/backend/Application.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/Publisher.h"
#include "engine/render/TextEngine.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

using namespace engine;

namespace {

// A replay that diverges and one that breaks a rule share an exit code, so a script can tell a
// changed game (5) from an unreadable recording (4).
int Replay(const std::string& path) {
  const ReplayResult r = ReplayRecording(path);
  switch (r.outcome) {
    case ReplayResult::Outcome::Unreadable:
      std::cerr << "fleetforge: --replay: " << r.message << "\n";
      return 4;
    case ReplayResult::Outcome::Diverged:
    case ReplayResult::Outcome::RuleBroken:
      std::cerr << "fleetforge: " << path << ": " << r.message << "\n";
      return k_exitRuleBroken;
    case ReplayResult::Outcome::Same:
      break;
  }
  std::cout << fmt::format("replayed {} frames of {}: the same state to the end (hash {}){}\n",
                           r.frames, path, StateHash::Hex(r.finalHash),
                           r.cleanEnd ? "" : "; the recording was cut off (a crash?) there");
  return 0;
}

int Monkey(const GameOptions& opt) {
  MonkeyOptions m;
  m.events = opt.monkeyEvents;
  // Without --seed the seed is the fixed 1, not a random one, so two such runs start from the same
  // seed.
  m.seed = opt.seed.value_or(1);
  m.width = opt.width;
  m.height = opt.height;
  m.keepRecording = !opt.record.empty();
  // Without --record the name comes from the seed: seed 7 gives monkey-seed-7.ffrec.
  m.recording = !opt.record.empty() ? opt.record : fmt::format("monkey-seed-{}.ffrec", m.seed);
  // Long runs report about every tenth: 200000 events give a step of 20000, while 199999 give 0.
  m.progressEvery = opt.monkeyEvents >= 200000 ? opt.monkeyEvents / 10 : 0;
  const auto start = std::chrono::steady_clock::now();
  const MonkeyResult r = RunMonkey(m);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!r.error.empty()) {
    std::cerr << "fleetforge: --monkey: " << r.error << "\n";
    // An error with no event played ends the run here. After at least one event the results are
    // still printed, and the error decides the exit code only at the end, if the recording was
    // asked for by name.
    if (r.events == 0) return 4;
  }
  std::string places;
  // Each place's share of the frames: 450 of 1500 prints as 30.0%. The divisor falls back to 1
  // when no frame was counted.
  for (const auto& [place, frames] : r.framesIn)
    places += fmt::format("{}{} {:.1f}%", places.empty() ? "" : ", ", place,
                          100.0 * double(frames) / double(r.frames ? r.frames : 1));
  std::string buttons;
  for (const auto& [name, count] : r.clicks)
    buttons += fmt::format("{}{} {}", buttons.empty() ? "" : ", ", name, count);
  // Game time is the frame count divided by 30, so 900 frames print as 30 s. Both rates divide by
  // 1 if the clock measured no time.
  std::cout << fmt::format(
      "monkey: seed {}, {} events, {} frames ({:.0f} s of game time) in {:.1f} s: {:.0f} events/s, "
      "{:.0f} frames/s\nmonkey: frames in {}\nmonkey: buttons tapped: {}\n",
      m.seed, r.events, r.frames, double(r.frames) / 30.0, seconds,
      double(r.events) / (seconds > 0 ? seconds : 1),
      double(r.frames) / (seconds > 0 ? seconds : 1), places, buttons);
  // Tested before the recording error at the end, so a broken rule gives 5 even when the recording
  // also failed.
  if (r.broken) {
    std::cout << "monkey: " << r.broken->Describe() << "\nmonkey: seed " << m.seed
              << "; the recording is " << r.recording << " (fleetforge --replay " << r.recording
              << ")\n";
    return k_exitRuleBroken;
  }
  std::cout << "monkey: no rule broken; stage " << r.stage + 1 << " reached; final state hash "
            << StateHash::Hex(r.finalHash) << "\n";
  // The run itself went well, but the recording asked for could not be written whole.
  if (!r.error.empty() && m.keepRecording) return 4;
  return 0;
}

}  // namespace

int RunGame(const GameOptions& opt) {
  if (!opt.replay.empty()) return Replay(opt.replay);
  // A count of 0 is still a monkey run; the default of -1 means none was asked for.
  if (opt.monkeyEvents >= 0) return Monkey(opt);
  if (!opt.paintIcon.empty()) {
    if (art::SaveGameIcon(opt.paintIcon, opt.iconSize)) return 0;
    std::cerr << "fleetforge: cannot paint the icon into " << opt.paintIcon << "\n";
    return 4;
  }
  std::error_code ec;
  std::filesystem::create_directories(opt.dataDir, ec);
  if (ec)  // the game still runs; the store says progress cannot be saved and shows it
    std::cerr << "fleetforge: cannot create the data folder " << opt.dataDir << ": " << ec.message()
              << "\n";
  RuntimeOptions options;
  options.width = opt.width;
  options.height = opt.height;
  options.seed = opt.seed;
  // A recorded run needs its seed written down: without --seed, one from the environment.
  const bool recorded = !opt.headless || !opt.record.empty();
  if (recorded && !options.seed) {
    std::random_device entropy;
    // Each draw supplies 32 bits, the first for the upper half and the second for the lower. The
    // cast must come before the shift, because shifting a 32-bit value by 32 is undefined.
    options.seed = uint64_t(entropy()) << 32 | uint64_t(entropy());
  }
  options.storePath = (std::filesystem::path(opt.dataDir) / "settings.db").string();
  options.audio = opt.mute || opt.headless || opt.dumpData ? AudioDevice::OpenNull()
                                                           : AudioDevice::OpenDefault();
  // Kept in a local because the options are moved into the runtime below, while the recording
  // needs the same delay later. A delay of 0 or more from the command line wins over both
  // defaults.
  const float readyDelay =
      opt.readyDelay >= 0 ? opt.readyDelay : (opt.headless ? 0.0f : Publisher::k_defaultReadyDelay);
  options.readyDelay = readyDelay;
  std::unique_ptr<Runtime> runtime = scenes::MakeGameRuntime(std::move(options));
  // The sounds are made on a thread of their own from here on; the first frame does not wait.
  // A run with no sound device (headless, or --mute) hears nothing, so its music is not made.
  sound::RegisterSoundsInBackground(/*music=*/!opt.mute && !opt.headless && !opt.dumpData);
  if (auto kept = SettingsStore::Get().DamagedFileKeptAs())
    std::cerr << "fleetforge: the saved progress was damaged; it is kept as " << *kept
              << " and every value that still read was carried over\n";
  if (opt.dumpData) {
    std::cout << DumpGameData().dump(1) << "\n";
    return 0;
  }

  // Every label needs a font: without one the game would run with blank text, so it stops here.
  if (!opt.fontPath.empty() && !TextEngine::SetFontPath(opt.fontPath))
    std::cerr << "fleetforge: cannot use the font " << opt.fontPath << "; looking for another\n";
  if (TextEngine::FontPath().empty()) {
    std::cerr << "fleetforge: no usable font: install fonts-lato (or any font fontconfig lists), "
                 "or pass --font FILE\n";
    return 1;
  }

  AppConfig config;
  config.headless = opt.headless;
  config.scriptPath = opt.script;
  config.frames = opt.frames;
  config.reportFirstFrame = opt.reportFirstFrame;
  std::unique_ptr<Backend> backend;
  if (opt.headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    auto window = std::make_unique<SdlWindowBackend>();
    window->SetRestorePlace(!opt.windowGiven);
    SdlWindowBackend::RendererChoice choice = SdlWindowBackend::RendererChoice::Auto;
    SdlWindowBackend::ParseRendererChoice(opt.renderer, choice);
    window->SetRendererChoice(choice);
    backend = std::move(window);
  }
  // Declared after the runtime it works on, so it is destroyed before it.
  Application app(config, *runtime, std::move(backend));
  app.SetStepsPerShownFrame(&SpeedButton::StepsPerShownFrame);
  std::string error;
  if (!app.Open(error)) {
    std::cerr << "fleetforge: " << error << "\n";
    return 1;
  }
  RunRecording recording;
  if (recorded) {
    std::string why;
    const std::string& stateDir = opt.stateDir.empty() ? opt.dataDir : opt.stateDir;
    // Only the run's own recording needs this folder; one asked for by name goes to the path
    // given.
    if (opt.record.empty()) std::filesystem::create_directories(stateDir, ec);
    if (!recording.Start(*runtime, stateDir, opt.record, *options.seed, readyDelay, why)) {
      // Failing to start the run's own recording is reported, but the game is played all the same.
      std::cerr << "fleetforge: " << why << "\n";
      if (!opt.record.empty()) return 4;  // asked for by name: a file that cannot be written
    }
  }
  StartGame(*runtime);
  // EndCleanly stands first in the test below, so it is called whatever code the run gave; a
  // non-zero code is then returned as it is, not replaced by 4.
  const int code = app.Run();
  // A recording asked for by name that could not be written whole fails the run (4), as any
  // file it writes does.
  if (!recording.EndCleanly() && !opt.record.empty() && code == 0) return 4;
  return code;
}
