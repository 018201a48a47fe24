// The engine's sprite drawing against a bare SDL loop drawing the same sprites, in the same run
// and on the same software renderer, so the ratio shows what the engine's collection, sorting and
// material handling cost on top of SDL. The bare loop makes exactly the SDL calls the engine made
// for the frame (recorded once, then replayed: the same sprites, sizes, textures and colours),
// and both are flushed the same way (one pixel read back) inside their timing. Measured, not
// asserted.
//
//   build/bench/render_bench                 (counters: engine_ms, sdl_ms per frame, ratio)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Managers/Atlas.h"
#include "content/art/GameArt.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlCallLog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

static double g_lastRatio = 0;  // of the last (largest) run, printed as the last line

static void BM_EngineVsBareSdl(benchmark::State& state) {
  const int n = int(state.range(0));
  OffscreenTarget target;
  std::string error;
  if (!target.Open(540, 960, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto rt = scenes::MakeGameRuntime();
  World& world = rt->GetWorld();
  Object* camObj = world.Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>()->orthographicSize = 7;
  SpriteRef sprite = Atlas::GetSprite("Pieces", "Swordman_piece_00");
  for (int i = 0; i < n; ++i) {
    Object* o = world.Create("s");
    o->localPosition = {-3.5f + float(i % 10) * 0.78f, -6.5f + float((i / 10) % 18) * 0.78f, 0};
    auto* r = o->AddComponent<SpriteRenderer>(sprite);
    r->sortingOrder = i % 7;
  }
  Renderer renderer(target.SdlRenderer());
  renderer.Draw(world);  // uploads the page

  // The bare loop: the frame's own SDL calls, recorded once.
  SdlCallLog log;
  renderer.SetCallLog(&log);
  renderer.Draw(world);
  renderer.SetCallLog(nullptr);
  SDL_Renderer* sdl = target.SdlRenderer();
  auto finish = [sdl] {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  };

  double engineSec = 0, bareSec = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    renderer.Draw(world);
    finish();
    auto t1 = Clock::now();
    SDL_SetRenderDrawColor(sdl, 14, 90, 107, 255);
    SDL_RenderClear(sdl);
    log.Replay(sdl);
    finish();
    auto t2 = Clock::now();
    engineSec += std::chrono::duration<double>(t1 - t0).count();
    bareSec += std::chrono::duration<double>(t2 - t1).count();
  }
  double frames = double(state.iterations());
  state.counters["engine_ms"] = engineSec / frames * 1000.0;
  state.counters["sdl_ms"] = bareSec / frames * 1000.0;
  state.counters["ratio"] = bareSec > 0 ? engineSec / bareSec : 0;
  g_lastRatio = bareSec > 0 ? engineSec / bareSec : 0;
  state.counters["sdl_calls"] = double(log.Size());
}
BENCHMARK(BM_EngineVsBareSdl)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("%.2f\n", g_lastRatio);
  return 0;
}
