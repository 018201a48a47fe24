#pragma once
// The balance simulator: the automated player (devtools/AutoPlayer.h) plays N seeded runs of every
// stage of a range, on a given kind of profile, in worker processes on all cores, and the runs
// are summed up per stage: the win rate, the waves reached, the coins and gems earned and the
// pieces fielded.
//
// Each run is one game runtime with its settings store in memory, made in a worker process
// forked before any runtime exists (one runtime per process at a time); workers take the next
// run from a counter in shared memory and write its record into that run's own slot. A run's
// seed comes from the master seed, the stage and the run's number alone (RunSeed), never from
// which worker played it or when, so one seed always gives the same table.
//
// Profiles:
//   fresh   a returning player (both tutorials seen, the stage's new pieces shown) whose stored
//           stage is the stage played, with nothing else: no gems, no upgrades, no levels.
//   played  the same player after winning every stage before it once and spending each win's
//           gems in the menu by the automated player's rule (devtools/SpendingRule.h).
//
//   tools::SimulationOptions o{.firstStage = 0, .lastStage = 20, .runs = 10, .jobs = 15};
//   tools::Simulation s;
//   std::string error;
//   if (!tools::Simulate(o, s, error)) ...;
//   std::cout << tools::FormatTable(s);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/AutoPlayer.h"

namespace tools {

enum class ProfileKind { Fresh, Played };
std::string_view ProfileName(ProfileKind kind);
std::optional<ProfileKind> ProfileFromName(std::string_view name);

struct SimulationOptions {
  int firstStage = 0, lastStage = 20;  // 0-based stages, both played
  int runs = 10;                       // runs per stage
  ProfileKind profile = ProfileKind::Fresh;
  uint64_t seed = 1;
  int jobs = 1;  // worker processes
  // Called in the calling process about five times a second with the runs finished.
  std::function<void(int done, int total)> progress;
};

// One stage's runs summed up. Means are over the runs, "per launch" over the waves launched.
struct StageSummary {
  int stage = 0;
  bool boss = false;  // the stage ends with a boss wave
  int waves = 0;      // the stage's wave count
  int runs = 0, wins = 0, stuck = 0;
  double winRate = 0;          // wins / runs
  double wavesReached = 0;     // mean: waves cleared, plus the one lost on
  double wavesCleared = 0;     // mean
  double coins = 0;            // mean coins earned (the start and every payout)
  double gems = 0;             // mean gems paid by the game-over screen
  double piecesPerLaunch = 0;  // pieces on the board at a launch
  std::array<double, EnumCount<PieceType>()> fieldedPerLaunch{};  // by PieceType
  double maxLevel = 0;     // mean of the highest merge level fielded
  double gameSeconds = 0;  // mean game time of a run
};

struct Simulation {
  SimulationOptions options;
  std::vector<StageSummary> stages;
  std::vector<StageRecord> runs;  // stage-major, run-minor
  double wallSeconds = 0;         // the whole simulation, on the wall clock
  double workerSeconds = 0;       // the runs' own wall time, summed over the workers
};

// The seed of run `run` of `stage`: a mix of the three numbers alone.
uint64_t RunSeed(uint64_t master, int stage, int run);

// The workers a simulation runs by default: one per CPU this process may run on (its CPU
// affinity), and no more than its control group's CPU quota allows (cgroup v2 cpu.max, or v1
// cpu.cfs_quota_us over cpu.cfs_period_us, on its own group and every group above it), at least 1.
int UsableCpus();
// The pieces of it, for tests: the CPUs a quota file's text allows ("max 100000" none, "150000
// 100000" 1.5; v1's quota and period as two numbers, -1 none), and the workers for an affinity
// count and the smallest such quota.
std::optional<double> CpuQuota(std::string_view cpuMax);
int WorkersFor(int affinityCpus, std::optional<double> quota);

// One run in this process: a fresh runtime, the profile, the automated player from the loading
// scene to the game-over screen. No other runtime may be alive.
StageRecord PlayRun(int stage, ProfileKind profile, uint64_t seed);

// Runs the whole simulation in `options.jobs` worker processes. False, with a message in
// `error`, when the workers cannot be started or a worker stops before its runs are done.
bool Simulate(const SimulationOptions& options, Simulation& out, std::string& error);

// The per-stage table for a terminal, the same numbers as CSV (one row per stage, a header
// first) and as one JSON document (the options and the stages). CSV and JSON share their field
// names (stage, boss, waves, runs, wins, win_rate, ..., <PieceType>_per_wave) and their numbers,
// which are rounded as the table shows them (win_rate as the table's percentage with one decimal,
// so to four places; waves, coins, gems, pieces and levels to one decimal).
std::string FormatTable(const Simulation& s);
std::string FormatCsv(const Simulation& s);
std::string FormatJson(const Simulation& s);
// A PNG of the win rate by stage (boss stages marked) into `path`; false when it cannot be
// written.
bool PlotWinRate(const Simulation& s, const std::string& path);

}  // namespace tools
