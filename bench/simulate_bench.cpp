// The balance simulator's unit of work: one seeded run of a whole stage by the automated player,
// from a fresh runtime through the loading scene, the menu and every wave to the game-over
// screen, as one worker of `fleetforge simulate` plays it (no drawing, no sound). Reports the
// wall time of a stage, the game seconds it covered, and what 1,000 stages would take on 15
// workers at that speed.
#include <benchmark/benchmark.h>

#include "devtools/Simulator.h"

namespace {

void BM_Stage(benchmark::State& state, tools::ProfileKind profile) {
  const int stage = int(state.range(0));
  int run = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    const tools::StageRecord r = tools::PlayRun(stage, profile, tools::RunSeed(1, stage, run++));
    gameSeconds += r.gameSeconds;
    benchmark::DoNotOptimize(r);
  }
  state.counters["game_s_per_stage"] = gameSeconds / double(state.iterations());
  state.counters["s_per_stage"] = benchmark::Counter(
      double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["s_per_1000_on_15"] =
      benchmark::Counter(double(state.iterations()) * 15.0 / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FreshStage(benchmark::State& state) { BM_Stage(state, tools::ProfileKind::Fresh); }
void BM_PlayedStage(benchmark::State& state) { BM_Stage(state, tools::ProfileKind::Played); }

// Stage 0 is won in full (seven waves); 9 ends with a boss; 20 is hard for a fresh profile.
BENCHMARK(BM_FreshStage)->Arg(0)->Arg(9)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PlayedStage)->Arg(9)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
