// The animation layer under a full load: 500 tweens and 500 timelines, as the game reserves at
// start-up. Reports the time of one frame of the layer and counts heap allocations with a
// counting operator new: once warm, a frame must allocate nothing, and neither may making and
// finishing object tweens whose slots are ready.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed))
    g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr float kFrame = Time::kFrameTime;

// A board's worth of animated objects: every kind of tween and timeline the game uses, endless
// so the load stays constant while it is measured.
struct Load {
  Runtime rt;
  World& world = rt.GetWorld();
  std::vector<Object*> objects;
  int ticks = 0;

  Load() {
    Tweens::SetCapacity(500, 500);
    for (int i = 0; i < 500; ++i) objects.push_back(world.Create("o"));
    for (int i = 0; i < 500; ++i) {
      Object* o = objects[i];
      switch (i % 5) {
        case 0:
          Tweens::Scale(o, 1.1f, 0.2f).SetLoops(-1, LoopType::Yoyo);
          break;
        case 1:
          Tweens::ShakeRotation(o, 5, 4, 2, 90, false).SetLoops(-1, LoopType::Incremental);
          break;
        case 2:
          Tweens::LocalMoveY(o, 1, 0.4f).SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo);
          break;
        case 3:
          Tweens::PunchScale(o, {0.5f, 0.5f, 0.5f}, 0.3f, 1, 0).SetLoops(-1);
          break;
        case 4:
          Tweens::Int(0, 100, 0.5f, [this](int v) { ticks += v; }).SetLoops(-1).SetUpdate(true);
          break;
      }
      Sequence s = Tweens::Sequence();
      s.Append(Tweens::LocalMoveX(o, 0.5f, 0.2f).SetEase(Ease::InBack))
          .AppendCallback([this] { ++ticks; })
          .Join(Tweens::LocalRotate(o, 25, 0.1f))
          .AppendInterval(0.2f)
          .Append(Tweens::LocalRotate(o, 0, 0.1f))
          .SetLoops(-1)
          .SetLink(o);
    }
    for (int i = 0; i < 60; ++i) world.Step(kFrame);  // warm: every loop has turned over
  }
};

void BM_FrameOfAThousandAnimations(benchmark::State& state) {
  Load load;
  g_allocations = 0;
  g_counting = true;
  long frames = 0;
  for (auto _ : state) {
    Tweens::Update(kFrame, kFrame);
    ++frames;
  }
  g_counting = false;
  state.counters["allocs_per_frame"] = double(g_allocations) / double(frames);
  if (g_allocations != 0) state.SkipWithError("a warm frame allocated");
  benchmark::DoNotOptimize(load.ticks);
}
BENCHMARK(BM_FrameOfAThousandAnimations);

// Making, running and finishing short object tweens (a pop on a hit enemy) once warm.
void BM_MakeRunFinishObjectTweens(benchmark::State& state) {
  Load load;
  Object* o = load.objects[0];
  for (int i = 0; i < 100; ++i) Tweens::Scale(o, 1.3f, 0.05f).SetLoops(2, LoopType::Yoyo);
  for (int i = 0; i < 10; ++i) load.world.Step(kFrame);
  g_allocations = 0;
  g_counting = true;
  long made = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i)
      Tweens::Scale(load.objects[i], 1.3f, 0.05f).SetLoops(2, LoopType::Yoyo);
    made += 20;
    for (int i = 0; i < 4; ++i) Tweens::Update(kFrame, kFrame);
  }
  g_counting = false;
  state.counters["allocs_per_tween"] = double(g_allocations) / double(made);
  if (g_allocations != 0) state.SkipWithError("making a warm object tween allocated");
}
BENCHMARK(BM_MakeRunFinishObjectTweens);

}  // namespace

BENCHMARK_MAIN();
