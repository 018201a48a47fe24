// Drawing cost of a busy battle frame, and proof that a warm frame allocates nothing: sprites
// with flashes, outlines, masks and bars, particle effects, trails and floating labels, drawn
// off-screen with the software renderer, each frame flushed. Counters: heap allocations per frame
// while drawing and while stepping (every malloc of the process, SDL's own included).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"

namespace {

using namespace engine;

// Builds a round sprite in memory, so the bench needs no image assets. Every pixel gets the
// colour, and only alpha tells inside from outside: with size 48 the limit is 48 * 48 / 4 = 576,
// so the corner (dx = dy = -24, sum 1152) is transparent and the centre opaque.
SpriteRef Disc(int size, uint8_t r, uint8_t g, uint8_t b) {
  Image img;
  img.width = img.height = size;
  img.rgba.resize(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x - size / 2.0f, dy = y - size / 2.0f;
      bool in = dx * dx + dy * dy < size * size / 4.0f;
      uint8_t* p = img.At(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = in ? 255 : 0;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(std::move(img));
  s->rect = {0, 0, size, size};
  s->pixelsPerUnit = 69;
  return s;
}

// Member order matters: world refers into rt, so rt must come first, and renderer draws through
// target's SDL renderer, so it is declared after target and destroyed before it. Open must succeed
// before anything is drawn, since renderer is null until then.
struct BattleScene {
  std::unique_ptr<Runtime> rt = scenes::MakeGameRuntime();  // the game's sorting layers
  World& world = rt->GetWorld();
  OffscreenTarget target;
  std::unique_ptr<Renderer> renderer;
  std::vector<SpriteRenderer*> pictures;
  std::vector<TextRenderer*> labels;

  bool Open(std::string& error) {
    if (!target.Open(540, 960, error)) return false;
    renderer = std::make_unique<Renderer>(target.SdlRenderer());
    Object* cam = world.Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 7;
    SpriteRef hull = Disc(48, 150, 90, 50), enemy = Disc(40, 90, 160, 80),
              bar = Disc(16, 40, 200, 60);
    // Integer division lays the units out in rows of eight: i = 59 falls in column 3, row 7, at x
    // = -0.5, y = 4.1. Odd and even units alternate layer and disc.
    for (int i = 0; i < 60; ++i) {
      Object* root = world.Create("unit");
      root->SetPosition({-3.5f + (i % 8), -5.0f + (i / 8) * 1.3f, 0});
      root->AddComponent<SortingGroup>()->SetSortingLayer(i % 2 ? "Enemies" : "Ships");
      auto* picture =
          world.Create("picture", root)->AddComponent<SpriteRenderer>(i % 2 ? enemy : hull);
      // The blends start at 0, 0.3 or 0.6, but Animate overwrites them before the first draw; the
      // outline on every fifth unit stays as set here.
      picture->SetFloat("_HitEffectBlend", (i % 3) * 0.3f);
      picture->SetFloat("_OutlineAlpha", i % 5 == 0 ? 1.0f : 0.0f);
      world.Create("mask", root)->AddComponent<SpriteMask>()->sprite = hull;
      auto* inside = world.Create("glow", root)->AddComponent<SpriteRenderer>(bar);
      inside->maskInteraction = MaskInteraction::VisibleInsideMask;
      auto* fill = world.Create("bar", root)->AddComponent<SpriteRenderer>(bar);
      fill->GetObject()->localPosition = {0, 0.5f, 0};
      fill->SetFloat("_ClipUvRight", 0.4f);
      pictures.push_back(picture);
    }
    for (int i = 0; i < 6; ++i) {
      Object* fx = world.Create("fx");
      fx->SetPosition({-2.0f + i, 2, 0});
      auto* ps = fx->AddComponent<ParticleSystem>();
      // At 60 particles a second living at most one second, about 60 can be alive at once, so the
      // cap of 80 leaves headroom and the load levels off during the warm-up.
      ps->looping = true;
      ps->rateOverTime = 60;
      ps->startLifetime = {0.5f, 1.0f};
      ps->startSpeed = {1, 2};
      ps->gravity = 2;
      ps->maxParticles = 80;
      ps->SetColorOverLifetime(Color(1, 1, 0.6f), Color(1, 0.5f, 0, 0));
      ps->blend = BlendMode::Additive;
    }
    for (int i = 0; i < 20; ++i) {
      // Animate finds these objects by this name, so the two strings must stay equal or the trails
      // stand still.
      Object* shot = world.Create("shot");
      auto* trail = shot->AddComponent<TrailRenderer>();
      trail->startColor = Color(1, 1, 1, 0.2f);
      trail->time = 0.5f;
    }
    for (int i = 0; i < 12; ++i) {
      Object* o = world.Create("damage");
      o->SetPosition({-3.0f + (i % 6), 4.0f + (i / 6), 0});
      auto* label = o->AddComponent<TextRenderer>();
      label->fontSize = 0.4f;
      label->outlineWidth = 0.04f;
      label->text = "<color=#ffd34d>" + std::to_string(10 * (i + 1)) + "</color>";
      labels.push_back(label);
    }
    return true;
  }

  // Moves the shots and pulses the flashes, as a battle frame would.
  void Animate() {
    float t = float(Time::time);
    int i = 0;
    for (Object* o : world.Roots()) {
      if (o->Name() == "shot") {
        ++i;
        // x runs from -4 up to 4 and then jumps back; i keeps the shots apart. At t = 2 the tenth
        // shot has fmod(9, 8) - 4 = -3.
        o->SetPosition({std::fmod(t * 3 + i * 0.3f, 8.0f) - 4, std::sin(t * 2 + i) * 2, 0});
      }
    }
    // The blend swings between 0 and 0.3, each picture one radian ahead of the one before.
    for (size_t k = 0; k < pictures.size(); ++k)
      pictures[k]->SetFloat("_HitEffectBlend", 0.3f * (0.5f + 0.5f * std::sin(t * 10 + k)));
  }
};

void BM_BattleFrame(benchmark::State& state) {
  BattleScene scene;
  std::string error;
  if (!scene.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The library may call this function several times while choosing an iteration count, and each
  // call builds a new scene, so each must warm up again.
  for (int i = 0; i < 60; ++i) {  // warm: textures, derived textures, text, particle storage
    scene.Animate();
    scene.rt->Step();
    scene.renderer->Draw(scene.world);
  }
  long drawAllocs = 0, stepAllocs = 0, frames = 0;
  for (auto _ : state) {
    scene.Animate();
    // Read after Animate, so the bench's own moves are timed but not counted.
    long before = g_allocations.load();
    scene.rt->Step();
    long mid = g_allocations.load();
    scene.renderer->Draw(scene.world);
    uint32_t pixel = 0;  // waits for the frame to be drawn, as reading it back does
    SDL_Rect one{0, 0, 1, 1};
    // The read-back comes before the last counter read, so allocations made while SDL runs its
    // queued commands count as drawing. The pitch of 4 is one RGBA pixel.
    SDL_RenderReadPixels(scene.target.SdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    long after = g_allocations.load();
    stepAllocs += mid - before;
    drawAllocs += after - mid;
    ++frames;
  }
  state.counters["draw_allocs_per_frame"] = double(drawAllocs) / double(std::max(1L, frames));
  state.counters["step_allocs_per_frame"] = double(stepAllocs) / double(std::max(1L, frames));
  state.counters["items"] = double(scene.renderer->WorldList().Size());
  // Only a warning: the run still succeeds, and allocations while stepping appear in the counters
  // alone.
  if (drawAllocs > 0) std::fprintf(stderr, "a warm frame allocated while drawing\n");
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
