#pragma once
// The command line's tools that play the game by themselves: `fleetforge simulate` (the balance
// simulator, devtools/Simulator.h) and `fleetforge autoplay` (the automated player on the saved
// progress, stage after stage, devtools/AutoPlayer.h). main() parses and checks the options; these
// run them and return the process's exit code.
#include <cstdint>
#include <string>

#include "devtools/Simulator.h"

struct SimulateCommand {
  tools::SimulationOptions options;
  std::string csvPath, jsonPath, plotPath;  // "" none
  bool quiet = false;                       // no progress bar
};
int RunSimulate(SimulateCommand command);

struct AutoplayCommand {
  std::string dataDir;  // the saved progress played on
  // The stages played in a row, 0-based, both played; -1: the saved progress's stage alone. The
  // first must be the saved progress's stage.
  int firstStage = -1, lastStage = -1;
  uint64_t seed = 1;
};
int RunAutoplay(const AutoplayCommand& command);
