// The longest frames of a start-up: from the loading scene through to the battle scene of a new
// player, stepping and drawing every frame as the window does, each flushed. Frame 0 is the whole
// start-up from an empty runtime (sounds made in the background, as the game does). A long frame
// is a visible stutter; the figure is measured, not asserted.
//
//   build/bench/frame_spike_bench   (counters: worst_ms, second_ms, mean_ms over the first 120
//   frames)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Managers/Player.h"
#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

static void BM_StartUpFrames(benchmark::State& state) {
  OffscreenTarget target;
  std::string error;
  if (!target.Open(540, 960, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    // Frame 0 is the game's start-up as the game makes it: the runtime, the sounds set going in
    // the background, the loading scene and its first drawing, flushed.
    auto t0 = Clock::now();
    auto rt = scenes::MakeGameRuntime();
    World& world = rt->GetWorld();
    sound::RegisterSoundsInBackground();
    Renderer renderer(target.SdlRenderer());
    world.LoadSceneNow(k_LoadingScene);
    renderer.Draw(world);
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(target.SdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    for (int i = 0; i < 120; ++i) {
      auto t = Clock::now();
      rt->StepFrame();
      renderer.Draw(world);
      SDL_RenderReadPixels(target.SdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
  }
  std::vector<double> sorted = frames;
  std::sort(sorted.rbegin(), sorted.rend());
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["worst_ms"] = sorted[0];
  state.counters["second_ms"] = sorted.size() > 1 ? sorted[1] : 0;
  state.counters["mean_ms"] = sum / double(frames.size());
  // Where the worst frames fall (frame 0 builds the loading scene).
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] >= sorted[std::min<size_t>(4, sorted.size() - 1)])
      std::fprintf(stderr, "frame %zu: %.1f ms\n", i, frames[i]);
}
BENCHMARK(BM_StartUpFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
