// The engine's sprite drawing against a bare SDL loop drawing the same sprites, in the same run
// and on the same software renderer, so the ratio shows what the engine's collection, sorting and
// material handling cost on top of SDL. Measured, not asserted.
//
//   build/bench/render_bench                 (counters: engine_ms, sdl_ms per frame, ratio)
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <vector>

#include "Managers/Atlas.h"
#include "content/art/GameArt.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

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

  // The bare loop: one texture made from the same pixels, one copy per sprite.
  const Image& img = sprite->texture->GetImage();
  SDL_Texture* tex = SDL_CreateTexture(target.SdlRenderer(), SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_Rect src{sprite->rect.x, sprite->rect.y, sprite->rect.w, sprite->rect.h};
  float ppu = 960.0f / 14.0f;
  int w = int(sprite->WorldSize().x * ppu), h = int(sprite->WorldSize().y * ppu);

  double engineSec = 0, bareSec = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    renderer.Draw(world);
    auto t1 = Clock::now();
    SDL_SetRenderDrawColor(target.SdlRenderer(), 14, 90, 107, 255);
    SDL_RenderClear(target.SdlRenderer());
    for (int i = 0; i < n; ++i) {
      SDL_Rect dst{20 + (i % 10) * 53, 30 + ((i / 10) % 18) * 53, w, h};
      SDL_RenderCopy(target.SdlRenderer(), tex, &src, &dst);
    }
    auto t2 = Clock::now();
    engineSec += std::chrono::duration<double>(t1 - t0).count();
    bareSec += std::chrono::duration<double>(t2 - t1).count();
  }
  SDL_DestroyTexture(tex);
  double frames = double(state.iterations());
  state.counters["engine_ms"] = engineSec / frames * 1000.0;
  state.counters["sdl_ms"] = bareSec / frames * 1000.0;
  state.counters["ratio"] = bareSec > 0 ? engineSec / bareSec : 0;
}
BENCHMARK(BM_EngineVsBareSdl)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
