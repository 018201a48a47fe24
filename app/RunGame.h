#pragma once
// Puts the game together: makes the game's runtime (saved progress, random sources, sound
// device, the game registered), picks the backend and runs the loading scene; or runs one of
// the development tools that play on their own (a replay, a monkey run).
#include <cstdint>
#include <optional>
#include <string>

struct GameOptions {
  bool headless = false;
  std::string script;    // "" none, "-" standard input
  std::string dataDir;   // folder of the settings store
  std::string stateDir;  // folder of the run's own recording (and a crash's); "" dataDir
  std::optional<uint64_t> seed;
  int width = 540, height = 960;
  bool windowGiven = false;  // the size came from the command line: the remembered one is not used
  bool mute = false;
  std::string renderer = "auto";  // the window's renderer: "auto", "gl" or "software"
  long frames = -1;
  float readyDelay = -1;  // < 0: the backend's default
  std::string fontPath;
  bool dumpData = false;
  std::string paintIcon;  // "" none; else the PNG file to paint the game's icon into, and exit
  int iconSize = 256;
  bool reportFirstFrame = false;  // tell standard error when the first frame is shown
  // A recording of the run into this file ("" none; a window run still keeps its own in the
  // data folder, see devtools/RunRecording.h).
  std::string record;
  std::string replay;      // "" none; else the recording to replay headless, and exit
  long monkeyEvents = -1;  // >= 0: a monkey run of that many events, and exit
};

// Exit code of a monkey run that broke a rule of the game and of a replay that differs from its
// recording (or breaks a rule).
inline constexpr int k_exitRuleBroken = 5;

// Runs the game (or the data dump) and returns the process exit code.
int RunGame(const GameOptions& options);
