// Heap allocations while a scene runs: after a warm-up, 300 frames of the battle scene are
// stepped (with drawing and presenting, as the window does) and every heap allocation of the
// process is counted (malloc and friends, SDL's included). The goal is
// none per frame once a wave is warm; the figure is measured, not asserted.
//
//   build/bench/alloc_bench        (counters: allocs_per_frame, allocs_total over 300 frames)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "Managers/Player.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"

using namespace engine;

static void BM_SceneFrames(benchmark::State& state, const char* scene) {
  OffscreenTarget target;
  std::string error;
  if (!target.Open(540, 960, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto rt = scenes::MakeGameRuntime();
      Player::SetNewUser(false);
      rt->GetWorld().LoadSceneNow(scene);
      Renderer renderer(target.SdlRenderer());
      for (int i = 0; i < 90; ++i) {  // warm-up: pools, caches, textures
        rt->StepFrame();
        renderer.Draw(rt->GetWorld());
        SDL_RenderPresent(target.SdlRenderer());  // as the window shows every frame
      }
      state.ResumeTiming();
      long before = g_allocations.load();
      g_recordSites = true;
      for (int i = 0; i < 300; ++i) {
        rt->StepFrame();
        renderer.Draw(rt->GetWorld());
        SDL_RenderPresent(target.SdlRenderer());  // as the window shows every frame
      }
      total += g_allocations.load() - before;
      g_recordSites = false;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["allocs_total"] = double(total) / double(state.iterations());
  state.counters["allocs_per_frame"] = double(total) / double(state.iterations()) / 300.0;
}
BENCHMARK_CAPTURE(BM_SceneFrames, Game, "Game")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrames, Menu, "Menu")->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
