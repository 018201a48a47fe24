// fleetforge: the command line, the choice of backend, and the run.
#include <SDL_messagebox.h>
#include <pwd.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "BuildInfo.h"
#include "Util/DevMode.h"
#include "app/RunGame.h"
#include "app/Simulate.h"
#include "app/WebArtBake.h"
#include "engine/automation/InputRecording.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/WholeFile.h"
#include "engine/render/TextEngine.h"
#include "engine/store/DataFolder.h"

namespace {

// The process's exit codes, one per kind of failure (listed in --help and the README).
constexpr int k_exitUsage = 2;  // the command line is wrong
constexpr int k_exitFile = 4;   // a file or folder named on it cannot be read
constexpr long long k_maxMonkeyEvents = 1000000000;

constexpr long long k_maxFrames = 1'000'000'000'000;  // --frames: about 1000 years of game time

// The home folder: $HOME, else the one the password database names for this user; none when
// neither is an absolute path (the progress never lands in whatever folder the game started in).
std::optional<std::filesystem::path> HomeDir() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
    return entry->pw_dir;
  return std::nullopt;
}

// The game's folder under an XDG base folder: `variable` when it holds an absolute path (a
// relative one is ignored, as the desktop's base-folder rules say), else ~/`fallback`.
// None when there is no home folder.
std::optional<std::string> XdgFolder(const char* variable, const char* fallback) {
  if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "fleetforge").string();
  if (auto home = HomeDir()) return (*home / fallback / "fleetforge").string();
  return std::nullopt;
}

// Where the settings store (the progress) lives without --data-dir: $XDG_DATA_HOME/fleetforge,
// else ~/.local/share/fleetforge.
std::optional<std::string> DefaultDataDir() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

// Where the recordings of runs and of crashes go without --data-dir: $XDG_STATE_HOME/fleetforge,
// else ~/.local/state/fleetforge. With --data-dir they stay in that folder.
std::optional<std::string> DefaultStateDir() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

constexpr const char* k_noHome =
    "there is no home folder to keep the progress in (HOME is not set to a folder and the user "
    "database names none): choose a folder with --data-dir DIR";

int Usage(const std::string& message) {
  std::cerr << "fleetforge: " << message << "\nRun fleetforge --help for the options.\n";
  return k_exitUsage;
}

int FileError(const std::string& message) {
  std::cerr << "fleetforge: " << message << "\n";
  return k_exitFile;
}

// Makes the data folder. "" when it is there (or when only the store can say more, such as a
// folder that may not be written), else why no progress can be read from it or kept in it: a
// file stands where the folder or one of the folders above it should be.
std::string MakeDataDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec || (ec != std::errc::not_a_directory && ec != std::errc::file_exists)) return "";
  fs::path blocker = dir;
  for (fs::path at = dir; !at.empty(); at = at.parent_path()) {
    std::error_code statEc;
    const fs::file_type type = fs::status(at, statEc).type();
    if (type != fs::file_type::not_found && type != fs::file_type::none) {
      if (type != fs::file_type::directory) blocker = at;
      break;
    }
    if (at == at.parent_path()) break;
  }
  const std::string where =
      blocker == fs::path(dir) ? "the data folder " + dir + " is a file, not a folder"
                               : "the data folder " + dir + " cannot be made: " + blocker.string() +
                                     " is a file, not a folder";
  return where +
         ", so no progress can be read from it or kept in it; move the file away or "
         "choose another folder with --data-dir DIR";
}

// A whole number from `low` to `high` written in `text`, or none.
std::optional<long long> WholeNumber(const std::string& text, long long low, long long high) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end || value < low || value > high)
    return std::nullopt;
  return value;
}

// A range of stages as both tools take it: "A-B" (both played) or "N" (that stage alone),
// counted from 0; false with the message for the player.
bool StageRange(const std::string& text, int& first, int& last, std::string& error) {
  std::smatch m;
  static const std::regex range(R"((\d{1,6})(?:-(\d{1,6}))?)");
  if (!std::regex_match(text, m, range)) {
    error = "--stages wants FIRST-LAST (such as 0-20) or one stage, not \"" + text + "\"";
    return false;
  }
  first = std::stoi(m[1]);
  last = m[2].matched ? std::stoi(m[2]) : first;
  if (last < first) {
    error = "--stages wants the first stage before the last";
    return false;
  }
  if (last > 99999) {
    error = "--stages go up to 99999";
    return false;
  }
  return true;
}

// Whether a file can be written there (made empty now, so a long run does not end on it).
std::string Unwritable(const std::string& path) {
  if (std::filesystem::is_directory(path)) return path + " is a folder, not a file";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write " + path;
  return "";
}

// One copy of the game per data folder, held until the process ends. A second copy says so (in
// a message box as well when it would have opened a window) and exits 1 before it writes
// anything; store files that cannot be read without risk (a pipe, a device, far too large) end
// the start with the code of an unreadable file. Returns the exit code, or none to go on.
std::optional<int> HoldDataFolder(const std::string& dir, bool window,
                                  std::unique_ptr<engine::DataFolderLock>& lock) {
  lock = std::make_unique<engine::DataFolderLock>(dir);
  if (lock->State() == engine::DataFolderLock::InUse) {
    const std::string holder =
        lock->Holder() > 0 ? " (process " + std::to_string(lock->Holder()) + ")" : "";
    std::cerr << "fleetforge: the progress in " << dir << " is in use by another copy of the game"
              << holder << "; close that copy first, or give this one another --data-dir\n";
    if (window)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Fleet Forge",
                               "Your progress is in use by another copy of Fleet Forge.\n\n"
                               "Close the other copy first, then start the game again.",
                               nullptr);
    return 1;
  }
  const std::string store = (std::filesystem::path(dir) / "settings.db").string();
  if (std::string why = engine::store::UnusableFiles(store); !why.empty())
    return FileError("cannot read the saved progress: " + why + "; move it away to start");
  return std::nullopt;
}

std::string HelpFooter() {
  using engine::ScriptRunner;
  std::ostringstream text;
  text << "Script lines (see the README): wait SECONDS, press/move/release/tap X Y [screen],\n"
          "drag X1 Y1 X2 Y2 [SECONDS] [screen], click NAME, key NAME, dump [FILE],\n"
          "screenshot FILE, resize W H, fullscreen on|off, quit. One wait lasts at most "
       << ScriptRunner::k_maxWaitSeconds << " seconds of game time, one drag at most "
       << ScriptRunner::k_maxDragSeconds
       << ";\n\"screen\" positions are pixels from the top left corner, as in a screenshot.\n"
          "A script line is read up to "
       << engine::SizeText(ScriptRunner::k_maxLineBytes) << ", a script file up to "
       << engine::SizeText(ScriptRunner::k_maxFileBytes) << ", a font up to\n"
       << engine::SizeText(engine::TextEngine::k_maxFontBytes) << " and a recording up to "
       << engine::SizeText(engine::Recording::k_maxFileBytes)
       << "; only regular files are read (--script -\nreads standard input).\n\n"
          "Exit codes: 0 done; 1 the game could not start (no display, no window, no usable "
          "font,\nno home folder for the progress, the data folder in use by another copy); 2 the "
          "command line "
          "is\nwrong; 3 a script line is wrong or cannot be carried out; 4 a file or folder cannot "
          "be\nread or written (the script, a screenshot, a dump, the font, a recording, the data\n"
          "folder, the saved progress); 5 a rule of the game broke in a --monkey run, or a\n"
          "--replay differs from its recording.\n\n"
          "fleetforge simulate --help and fleetforge autoplay --help list the options of the two\n"
          "tools that play by themselves.";
  return text.str();
}

// The command line as it is read: the game's options (GameOptions), the texts checked after
// the parse, and the two commands that play by themselves.
struct CommandLine {
  CLI::App cli{"Fleet Forge: a naval merge-and-defence game.", "fleetforge"};
  GameOptions opt;
  std::string window, seedText, framesText, iconSizeText, monkeyText, webArt;
  int webArtHeight = 1280;
  bool version = false, dev = false;
  SimulateCommand simulate;
  std::string simStages = "0-20", simRuns = "10", simProfile = "fresh", simSeed = "1", simJobs;
  CLI::App* simulateCmd = nullptr;
  AutoplayCommand autoplay;
  std::string autoStages, autoSeed = "1";
  CLI::App* autoplayCmd = nullptr;
  bool usesDataDir = false;  // the run keeps progress in a data folder
};

// The options of a run of the game.
void AddGameOptions(CommandLine& c) {
  CLI::App& cli = c.cli;
  GameOptions& opt = c.opt;
  std::string &window = c.window, &seedText = c.seedText, &framesText = c.framesText,
              &iconSizeText = c.iconSizeText, &monkeyText = c.monkeyText, &webArt = c.webArt;
  int& webArtHeight = c.webArtHeight;
  bool &version = c.version, &dev = c.dev;
  cli.footer(HelpFooter());
  cli.add_flag("-V,--version", version, "Print the version and exit");
  cli.add_flag("--headless", opt.headless, "Run without a window (for scripts and tools)");
  cli.add_option("--script", opt.script, "Run the automation script FILE (- for standard input)")
      ->type_name("FILE");
  cli.add_option("--seed", seedText, "Seed every random generator, so a run can be replayed")
      ->type_name("N");
  cli.add_option("--data-dir", opt.dataDir,
                 "Folder of the saved progress (default: " +
                     DefaultDataDir().value_or("none, there is no home folder") + ")")
      ->type_name("DIR");
  cli.add_option("--window", window, "Window size in pixels, portrait by default (540x960)")
      ->type_name("WxH");
  cli.add_flag("--mute", opt.mute, "No sound at all");
  cli.add_option("--renderer", opt.renderer,
                 "What draws the window: auto (default) uses the GPU, and where its OpenGL driver "
                 "draws on the CPU (llvmpipe, softpipe, swrast) times it against SDL's software "
                 "renderer at the start and takes the faster; gl or software force one")
      ->type_name("auto|gl|software")
      ->check(CLI::IsMember({"auto", "gl", "software"}));
  cli.add_option("--frames", framesText, "Headless without a script: frames to run, then quit")
      ->type_name("N");
  cli.add_option("--ready-delay", opt.readyDelay,
                 "Seconds until the publisher's service reports ready (default 0.5, headless 0)")
      ->type_name("SECONDS");
  cli.add_option("--font", opt.fontPath, "Font file for all text (default: Lato Black)")
      ->type_name("FILE");
  cli.add_flag("--dump-data", opt.dumpData,
               "Print every catalogue record and derived value as JSON, and exit");
  cli.add_option("--paint-icon", opt.paintIcon,
                 "Paint the game's icon as a PNG into FILE (for a desktop entry), and exit")
      ->type_name("FILE");
  cli.add_option("--icon-size", iconSizeText, "Size in pixels of --paint-icon's square (16-1024)")
      ->type_name("N");
  cli.add_flag("--report-first-frame", opt.reportFirstFrame,
               "Write the moment the first frame is shown to standard error (start-up timing)");
  cli.add_option("--monkey", monkeyText,
                 "Play EVENTS random events headless from a start the seed chooses, checking the "
                 "game's rules every frame, and exit (with --seed S)")
      ->type_name("EVENTS");
  cli.add_option("--record", opt.record,
                 "Record every input, the seed and the state's hash into FILE (to --replay it)")
      ->type_name("FILE");
  cli.add_option("--replay", opt.replay,
                 "Replay a recording headless and say whether it ends in the same state, and exit")
      ->type_name("FILE");
  cli.add_option("--paint-web-art", webArt,
                 "Paint the browser build's atlas pages and icons into DIR, and exit")
      ->type_name("DIR");
  cli.add_option("--art-height", webArtHeight,
                 "Screen height in pixels the --paint-web-art pages are painted for (480-4096)")
      ->type_name("N");
  cli.add_flag("--dev", dev,
               "Development keys: z puts three random pieces into the strip (off unless given)");
}

// fleetforge simulate: the balance simulator.
void AddSimulateCommand(CommandLine& c) {
  CLI::App& cli = c.cli;
  SimulateCommand& simulate = c.simulate;
  c.simulateCmd = cli.add_subcommand(
      "simulate",
      "Play seeded runs of a range of stages with the automated player, on the CPUs the process "
      "may use, and print per stage the win rate, waves reached, coins and gems earned and "
      "pieces fielded");
  c.simulateCmd
      ->add_option("--stages", c.simStages,
                   "Stages to play, FIRST-LAST or one stage, counted from 0 as the saved "
                   "progress counts them (default 0-20)")
      ->type_name("A-B");
  c.simulateCmd->add_option("--runs", c.simRuns, "Runs per stage (default 10)")->type_name("N");
  c.simulateCmd
      ->add_option("--profile", c.simProfile,
                   "fresh: only the stage stored; played: every stage before won once and "
                   "its gems spent by the automated player's rule (default fresh)")
      ->type_name("fresh|played");
  c.simulateCmd->add_option("--seed", c.simSeed, "Master seed: the same seed gives the same table")
      ->type_name("N");
  c.simulateCmd
      ->add_option("--jobs", c.simJobs,
                   "Worker processes (default: one per CPU the process may use, after its "
                   "affinity and its CPU quota)")
      ->type_name("N");
  c.simulateCmd->add_option("--csv", simulate.csvPath, "Also write the table as CSV to FILE")
      ->type_name("FILE");
  c.simulateCmd
      ->add_option("--json", simulate.jsonPath,
                   "Also write the table as JSON to FILE (the CSV's fields, rounded as "
                   "the table)")
      ->type_name("FILE");
  c.simulateCmd
      ->add_option("--plot", simulate.plotPath, "Draw the win rate by stage as a PNG into FILE")
      ->type_name("FILE");
  c.simulateCmd->add_flag("--quiet", simulate.quiet, "No progress bar");
}

// fleetforge autoplay: the automated player on the saved progress.
void AddAutoplayCommand(CommandLine& c) {
  CLI::App& cli = c.cli;
  AutoplayCommand& autoplay = c.autoplay;
  c.autoplayCmd = cli.add_subcommand(
      "autoplay",
      "Let the automated player play stages in a row on the saved progress (headless): each "
      "stage to its end, then the menu, where it spends the gems");
  c.autoplayCmd
      ->add_option("--stages", c.autoStages,
                   "Stages to play in a row, FIRST-LAST or one stage, counted from 0 as in "
                   "simulate; the first is the saved progress's stage, and a lost stage "
                   "ends the run (default: the saved progress's stage)")
      ->type_name("A-B");
  c.autoplayCmd->add_option("--data-dir", autoplay.dataDir, "Folder of the saved progress")
      ->type_name("DIR");
  c.autoplayCmd->add_option("--seed", c.autoSeed, "Seed of the game and the player (default 1)")
      ->type_name("N");
}

// Reads the command line; the exit code when that ends the run (help, or a wrong line).
std::optional<int> Parse(CommandLine& c, int argc, char** argv) {
  try {
    c.cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return c.cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return c.cli.exit(e);
  } catch (const CLI::ParseError& e) {
    return Usage(e.what());
  }
  return std::nullopt;
}

int RunSimulateCommand(CommandLine& c) {
  SimulateCommand& simulate = c.simulate;
  const std::string &simStages = c.simStages, &simRuns = c.simRuns, &simProfile = c.simProfile,
                    &simSeed = c.simSeed, &simJobs = c.simJobs;
  int first = 0, last = 0;
  std::string why;
  if (!StageRange(simStages, first, last, why)) return Usage(why);
  auto runs = WholeNumber(simRuns, 1, 100000);
  if (!runs)
    return Usage("--runs wants a number of runs from 1 to 100000, not \"" + simRuns + "\"");
  if ((long long)(last - first + 1) * *runs > 10'000'000)
    return Usage("at most 10000000 runs in one simulation (stages times --runs)");
  auto profile = tools::ProfileFromName(simProfile);
  if (!profile) return Usage("--profile wants fresh or played, not \"" + simProfile + "\"");
  auto seed = WholeNumber(simSeed, 0, std::numeric_limits<long long>::max());
  if (!seed) return Usage("--seed wants a whole number from 0 upwards, not \"" + simSeed + "\"");
  auto jobs = simJobs.empty() ? std::optional<long long>(tools::UsableCpus())
                              : WholeNumber(simJobs, 1, 1024);
  if (!jobs)
    return Usage("--jobs wants a number of workers from 1 to 1024, not \"" + simJobs + "\"");
  for (const std::string* path : {&simulate.csvPath, &simulate.jsonPath, &simulate.plotPath})
    if (!path->empty())
      if (std::string why = Unwritable(*path); !why.empty()) return FileError(why);
  simulate.options.firstStage = first;
  simulate.options.lastStage = last;
  simulate.options.runs = int(*runs);
  simulate.options.profile = *profile;
  simulate.options.seed = uint64_t(*seed);
  simulate.options.jobs = int(*jobs);
  return RunSimulate(std::move(simulate));
}

int RunAutoplayCommand(CommandLine& c) {
  AutoplayCommand& autoplay = c.autoplay;
  const std::string &autoStages = c.autoStages, &autoSeed = c.autoSeed;
  CLI::App* autoplayCmd = c.autoplayCmd;
  if (!autoStages.empty()) {
    std::string why;
    if (!StageRange(autoStages, autoplay.firstStage, autoplay.lastStage, why)) return Usage(why);
  }
  auto seed = WholeNumber(autoSeed, 0, std::numeric_limits<long long>::max());
  if (!seed) return Usage("--seed wants a whole number from 0 upwards, not \"" + autoSeed + "\"");
  if (autoplayCmd->count("--data-dir") && autoplay.dataDir.empty())
    return Usage("--data-dir wants a folder");
  if (autoplay.dataDir.empty()) {
    auto dir = DefaultDataDir();
    if (!dir) {
      std::cerr << "fleetforge: " << k_noHome << "\n";
      return 1;
    }
    autoplay.dataDir = *dir;
  }
  if (std::string why = MakeDataDir(autoplay.dataDir); !why.empty()) return FileError(why);
  std::unique_ptr<engine::DataFolderLock> lock;
  if (auto code = HoldDataFolder(autoplay.dataDir, false, lock)) return *code;
  autoplay.seed = uint64_t(*seed);
  return RunAutoplay(autoplay);
}

// The game's options checked and completed; the exit code when one is wrong.
std::optional<int> CheckGameOptions(CommandLine& c) {
  CLI::App& cli = c.cli;
  GameOptions& opt = c.opt;
  const std::string &window = c.window, &seedText = c.seedText, &framesText = c.framesText,
                    &iconSizeText = c.iconSizeText, &monkeyText = c.monkeyText;
  if (!window.empty()) {
    std::smatch m;
    static const std::regex size(R"((\d{2,5})x(\d{2,5}))");
    if (!std::regex_match(window, m, size))
      return Usage("--window wants WIDTHxHEIGHT in pixels, such as 540x960, not \"" + window +
                   "\"");
    opt.windowGiven = true;
    opt.width = std::stoi(m[1]);
    opt.height = std::stoi(m[2]);
    if (opt.width < 160 || opt.height < 160 || opt.width > 8192 || opt.height > 8192)
      return Usage("--window size must be between 160 and 8192 pixels a side");
  }
  if (cli.count("--frames")) {
    auto frames = WholeNumber(framesText, 0, k_maxFrames);
    if (!frames)
      return Usage("--frames wants a number of frames from 0 to " + std::to_string(k_maxFrames) +
                   ", not \"" + framesText + "\"");
    opt.frames = long(*frames);
  }
  if (cli.count("--ready-delay") &&
      (!std::isfinite(opt.readyDelay) || opt.readyDelay < 0 || opt.readyDelay > 3600))
    return Usage("--ready-delay wants seconds from 0 to 3600");
  if (cli.count("--seed")) {
    uint64_t value = 0;
    const char* end = seedText.data() + seedText.size();
    auto [at, ec] = std::from_chars(seedText.data(), end, value);
    if (seedText.empty() || ec != std::errc() || at != end)
      return Usage("--seed wants a whole number from 0 to 18446744073709551615, not \"" + seedText +
                   "\"");
    opt.seed = value;
  }
  if (cli.count("--paint-icon") && opt.paintIcon.empty()) return Usage("--paint-icon wants a file");
  if (cli.count("--icon-size")) {
    auto size = WholeNumber(iconSizeText, 16, 1024);
    if (!size)
      return Usage("--icon-size wants a number of pixels from 16 to 1024, not \"" + iconSizeText +
                   "\"");
    opt.iconSize = int(*size);
  }
  if (cli.count("--data-dir") && opt.dataDir.empty()) return Usage("--data-dir wants a folder");
  if (cli.count("--script") && opt.script.empty()) return Usage("--script wants a file, or -");
  if (cli.count("--monkey")) {
    long long events = -1;
    const char* end = monkeyText.data() + monkeyText.size();
    auto [at, ec] = std::from_chars(monkeyText.data(), end, events);
    if (monkeyText.empty() || ec != std::errc() || at != end || events < 0 ||
        events > k_maxMonkeyEvents)
      return Usage("--monkey wants a number of events from 0 to " +
                   std::to_string(k_maxMonkeyEvents) + ", not \"" + monkeyText + "\"");
    opt.monkeyEvents = long(events);
    if (!opt.script.empty() || cli.count("--replay"))
      return Usage("--monkey plays on its own: not with --script or --replay");
    opt.headless = true;
  }
  if (cli.count("--record") && opt.record.empty()) return Usage("--record wants a file");
  if (cli.count("--replay")) {
    if (opt.replay.empty()) return Usage("--replay wants a file");
    if (!opt.script.empty() || cli.count("--record") || cli.count("--seed"))
      return Usage(
          "--replay plays the recording as it was: not with --script, --record or "
          "--seed");
    if (std::string why =
            engine::UnreadableFile(opt.replay, engine::Recording::k_maxFileBytes, "a recording");
        !why.empty())
      return FileError("--replay: " + why);
    opt.headless = true;
  }
  if (opt.headless && opt.script.empty() && opt.frames < 0 && !opt.dumpData &&
      opt.monkeyEvents < 0 && opt.replay.empty())
    return Usage(
        "--headless needs --script FILE or --frames N (or it would run forever with "
        "nothing to do)");
  return std::nullopt;
}

// The files and the data folder the run reads and writes; the exit code when one cannot be.
std::optional<int> CheckGameFiles(CommandLine& c) {
  GameOptions& opt = c.opt;
  if (!opt.script.empty() && opt.script != "-")
    if (std::string why =
            engine::UnreadableFile(opt.script, engine::ScriptRunner::k_maxFileBytes, "a script");
        !why.empty())
      return FileError("--script: " + why +
                       (why.find(", not a file") != std::string::npos
                            ? " (--script - reads standard input)"
                            : ""));
  if (!opt.fontPath.empty())
    if (std::string why =
            engine::UnreadableFile(opt.fontPath, engine::TextEngine::k_maxFontBytes, "a font");
        !why.empty())
      return FileError("--font: " + why);
  // The icon, a replay and a monkey's run use no saved progress.
  c.usesDataDir = opt.paintIcon.empty() && opt.replay.empty() && opt.monkeyEvents < 0;
  if (opt.dataDir.empty() && c.usesDataDir) {
    auto dir = DefaultDataDir();
    if (!dir) {
      std::cerr << "fleetforge: " << k_noHome << "\n";
      return 1;
    }
    opt.dataDir = *dir;
    // The recordings go to the state folder; without a home for it, next to the progress.
    opt.stateDir = DefaultStateDir().value_or(opt.dataDir);
  }
  if (c.usesDataDir)
    if (std::string why = MakeDataDir(opt.dataDir); !why.empty()) return FileError(why);
  return std::nullopt;
}

// The run of the game, holding its data folder (one copy of the game per data folder).
int RunTheGame(CommandLine& c) {
  DevMode::SetEnabled(c.dev);
  std::unique_ptr<engine::DataFolderLock> lock;
  if (c.usesDataDir)
    if (auto code = HoldDataFolder(c.opt.dataDir, !c.opt.headless && !c.opt.dumpData, lock))
      return *code;
  return RunGame(c.opt);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine c;
  AddGameOptions(c);
  AddSimulateCommand(c);
  AddAutoplayCommand(c);
  if (auto code = Parse(c, argc, argv)) return *code;
  if (c.version) {
    std::cout << "fleetforge " << FLEETFORGE_VERSION << "\n";
    return 0;
  }
  if (c.cli.count("--paint-web-art")) {
    if (c.webArt.empty()) return Usage("--paint-web-art wants a folder");
    if (c.webArtHeight < 480 || c.webArtHeight > 4096)
      return Usage("--art-height wants a number of pixels from 480 to 4096");
    return PaintWebArt(c.webArt, c.webArtHeight);
  }
  if (*c.simulateCmd) return RunSimulateCommand(c);
  if (*c.autoplayCmd) return RunAutoplayCommand(c);
  if (auto code = CheckGameOptions(c)) return *code;
  if (auto code = CheckGameFiles(c)) return *code;
  return RunTheGame(c);
}
