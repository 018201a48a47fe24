// fleetforge: the command line, the choice of backend, and the run.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>

#include "BuildInfo.h"
#include "scenes/GameSetup.h"

namespace {

// Where the settings store lives without --data-dir: $XDG_DATA_HOME/fleetforge, else
// ~/.local/share/fleetforge.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "fleetforge").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".local" / "share" / "fleetforge").string();
  return ".fleetforge";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Fleet Forge: a naval merge-and-defence game.", "fleetforge"};
  GameOptions opt;
  std::string window;
  std::optional<uint64_t> seed;
  bool version = false;
  cli.add_flag("--version", version, "Print the version and exit");
  cli.add_flag("--headless", opt.headless, "Run without a window (for scripts and tools)");
  cli.add_option("--script", opt.script, "Run the automation script FILE (- for standard input)")
      ->type_name("FILE");
  cli.add_option("--seed", seed, "Seed every random generator, so a run can be replayed")
      ->type_name("N");
  cli.add_option("--data-dir", opt.dataDir, "Folder of the saved progress (default: " +
                                                DefaultDataDir() + ")")
      ->type_name("DIR");
  cli.add_option("--window", window, "Window size in pixels, portrait by default (540x960)")
      ->type_name("WxH");
  cli.add_flag("--mute", opt.mute, "No sound at all");
  cli.add_option("--frames", opt.frames, "Headless without a script: frames to run, then quit")
      ->type_name("N");
  cli.add_option("--ready-delay", opt.readyDelay,
                 "Seconds until the publisher's service reports ready (default 0.5, headless 0)")
      ->type_name("SECONDS");
  cli.add_option("--font", opt.fontPath, "Font file for all text (default: Lato Black)")
      ->type_name("FILE");
  cli.add_flag("--dump-data", opt.dumpData,
               "Print every catalogue record and derived value as JSON, and exit");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (version) {
    std::cout << "fleetforge " << FLEETFORGE_VERSION << "\n";
    return 0;
  }
  if (!window.empty()) {
    std::smatch m;
    static const std::regex size(R"((\d{2,5})x(\d{2,5}))");
    if (!std::regex_match(window, m, size)) {
      std::cerr << "fleetforge: --window wants WIDTHxHEIGHT in pixels, such as 540x960, not \""
                << window << "\"\n";
      return 2;
    }
    opt.width = std::stoi(m[1]);
    opt.height = std::stoi(m[2]);
    if (opt.width < 160 || opt.height < 160 || opt.width > 8192 || opt.height > 8192) {
      std::cerr << "fleetforge: --window size must be between 160 and 8192 pixels a side\n";
      return 2;
    }
  }
  if (cli.count("--frames") && opt.frames < 0) {
    std::cerr << "fleetforge: --frames wants a number of frames, 0 or more\n";
    return 2;
  }
  if (!opt.fontPath.empty() && !std::filesystem::is_regular_file(opt.fontPath)) {
    std::cerr << "fleetforge: --font: no font file at " << opt.fontPath << "\n";
    return 2;
  }
  if (opt.headless && opt.script.empty() && opt.frames < 0 && !opt.dumpData) {
    std::cerr << "fleetforge: --headless needs --script FILE or --frames N (or it would run "
                 "forever with nothing to do)\n";
    return 2;
  }
  if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir();
  opt.seed = seed;
  return RunGame(opt);
}
