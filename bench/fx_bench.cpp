// The effects service under a busy battle's load: every frame a few damage numbers, hit sparks,
// a death and a sparkle are asked for, within what the warm pools hold, and the frame is stepped
// and drawn. The goals: no heap allocation per frame once the pools are warm (no pool grows, no
// label string is rebuilt on the heap), and the cost of asking for an effect stays a short scan.
// Figures are measured, not asserted.
//
//   build/bench/fx_bench   (counters: allocs_per_frame, pool_growth)
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "Managers/FXManager.h"
#include "content/art/GameArt.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/SceneKit.h"

using namespace engine;

namespace {

size_t PoolSizes(const FXManager& fx) {
  return fx._damageFeedbackList.size() + fx._slashList.size() + fx._pierceList.size() +
         fx._deathEffectSkeletonList.size() + fx._sparkleEffectList.size();
}

// One frame's requests: what a wave of a dozen fighters asks for, more or less.
void Requests(FXManager& fx, int frame) {
  const float x = float(frame % 7) * 0.5f - 1.5f;
  if (frame % 3 == 0) fx.DamageFX({x, 1, 0}, -1.2f, Color::White(), 1, 13);
  if (frame % 5 == 0) fx.DamageFX({x, 2, 0}, 0.4f, Color{0, 1, 0, 1}, 1, -1);
  if (frame % 4 == 0) fx.SlashFX({x, 1, 0});
  if (frame % 6 == 0) fx.PierceFX({x, 2, 0});
  if (frame % 30 == 0) fx.DeathFX({x, 1.5f, 0}, EnemyType::SkeletonBase);
  if (frame % 45 == 0) fx.SparkleFX({0, -2, 0});
}

}  // namespace

static void BM_BusyEffectsFrames(benchmark::State& state) {
  OffscreenTarget target;
  std::string error;
  if (!target.Open(540, 960, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long total = 0;
  long growth = 0;
  constexpr int k_frames = 300;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto rt = scenes::MakeGameRuntime();
      World& world = rt->GetWorld();
      scenes::AddMainCamera(world, 7, Color::Hex(0x0e6b7c));
      world.Instantiate(FXManagerTemplate);
      FXManager& fx = *FXManager::s_Instance;
      Renderer renderer(target.SdlRenderer());
      for (int i = 0; i < 120; ++i) {  // warm-up: pools, label caches, textures
        Requests(fx, i);
        rt->StepFrame();
        renderer.Draw(world);
      }
      const size_t pools = PoolSizes(fx);
      state.ResumeTiming();
      const long before = g_allocations.load();
      for (int i = 0; i < k_frames; ++i) {
        Requests(fx, i);
        rt->StepFrame();
        renderer.Draw(world);
      }
      total += g_allocations.load() - before;
      growth += long(PoolSizes(fx) - pools);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(total) / double(k_frames * state.iterations()));
  state.counters["pool_growth"] = benchmark::Counter(double(growth) / double(state.iterations()));
}
BENCHMARK(BM_BusyEffectsFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cost of one request on a warm pool: a scan for a free copy, placing and playing it.
static void BM_SparkleRequest(benchmark::State& state) {
  auto rt = scenes::MakeGameRuntime();
  World& world = rt->GetWorld();
  scenes::AddMainCamera(world, 7, Color::Black());
  world.Instantiate(FXManagerTemplate);
  FXManager& fx = *FXManager::s_Instance;
  for (auto _ : state) {
    fx.SparkleFX({0, 0, 0});
    state.PauseTiming();
    for (ParticleSystem* p : fx._sparkleEffectList) p->GetObject()->SetActive(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SparkleRequest);

BENCHMARK_MAIN();
