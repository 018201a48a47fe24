// The frames that paint the pictures only some runs show, in the real battle scene drawn every
// frame (off-screen, each frame flushed): the end screen's, painted a few a frame while the
// battle's last second plays out, and a ship's info picture, painted once the shop offers it.
// Reports the worst frame of those stretches beside the plain frames around them, and what the
// same pictures cost painted in one go (as a first draw of their page would). Measured, not
// asserted.
//
//   build/bench/paint_on_need_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/game/BoardScene.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Scene {
  OffscreenTarget target;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<Renderer> renderer;

  bool Open(benchmark::State& state) {
    std::string error;
    if (!target.Open(540, 960, error)) {
      state.SkipWithError(error.c_str());
      return false;
    }
    rt = scenes::MakeGameRuntime({.width = 540, .height = 960});
    renderer = std::make_unique<Renderer>(target.SdlRenderer());
    Player::SetNewUser(false);
    rt->GetWorld().LoadSceneNow("Game");
    Frames(90);  // the scene's own pages painted, its pools grown
    return true;
  }
  // Steps and draws `n` frames; their times in milliseconds.
  std::vector<double> Frames(int n) {
    std::vector<double> times;
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (int i = 0; i < n; ++i) {
      auto t = Clock::now();
      rt->StepFrame();
      renderer->Draw(rt->GetWorld());
      SDL_RenderReadPixels(target.SdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      times.push_back(Ms(t));
    }
    return times;
  }
  ~Scene() {
    renderer.reset();
    rt.reset();
  }
};

double Worst(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Paints the named pictures of an atlas at once, freshly loaded: what a first draw would cost.
double PaintAtOnce(const char* atlas, const std::vector<std::string>& names) {
  SpriteAtlas::UnloadAll();
  auto a = SpriteAtlas::Load(std::string("Atlas/") + atlas);
  auto t = Clock::now();
  for (const std::string& n : names)
    if (SpriteRef s = a->GetSprite(n)) s->texture->GetImage();
  return Ms(t);
}

}  // namespace

static void BM_EndingPictures(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    if (!scene.Open(state)) return;
    Inventory* inv = Inventory::s_Instance;
    PieceGrid* grid = PieceGrid::Instance;
    if (!inv || !grid || inv->ShopList.empty()) {
      state.SkipWithError("no ship in the strip");
      return;
    }
    Piece* ship = inv->ShopList.front();
    inv->RemovePiece(ship);
    grid->Occupy(ship, {3, 3});
    grid->Occupy(
        scenes::CreatePiece(scene.rt->GetWorld(), nullptr, *PieceData::Find(PieceType::Swordman)),
        {3, 4});
    inv->Battle();
    const std::vector<double> combat = scene.Frames(60);
    for (CombatShip* s : ShipManager::s_Instance->Ships) s->TakeDamage(1e6f, DamageType::None);
    const std::vector<double> delay = scene.Frames(55);    // the second before the screen opens
    const std::vector<double> opening = scene.Frames(60);  // the screen opening
    // Where the long frames of the delay fall (the fleet's sinking starts at frame 0).
    for (size_t i = 0; i < delay.size(); ++i)
      if (delay[i] > 2 * Median(delay))
        std::fprintf(stderr, "delay frame %zu: %.1f ms\n", i, delay[i]);
    state.counters["combat_median_ms"] = Median(combat);
    state.counters["delay_worst_ms"] = Worst(delay);
    state.counters["delay_median_ms"] = Median(delay);
    state.counters["opening_worst_ms"] = Worst(opening);
    state.counters["at_once_ms"] =
        PaintAtOnce("UI", {"gameover_lose_header", "gameover_lose_image", "gameover_glow"});
  }
}
BENCHMARK(BM_EndingPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_OfferedShipPicture(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    if (!scene.Open(state)) return;
    ShopPanel* shop = ShopPanel::s_Instance;
    if (!shop) {
      state.SkipWithError("no shop");
      return;
    }
    const std::vector<double> before = scene.Frames(30);
    std::string picture;
    for (int roll = 0; roll < 100 && picture.empty(); ++roll) {
      shop->Draw(false);
      for (const ShopItem* item : shop->ShopItems)
        if (item && item->PieceData && item->PieceData->SuperType == PieceSuperType::Ship)
          picture = ShopItem::ShipPictureName(*item->PieceData, item->PieceRarity);
    }
    if (picture.empty()) {
      state.SkipWithError("no roll offered a ship");
      return;
    }
    const std::vector<double> after = scene.Frames(30);
    state.counters["plain_median_ms"] = Median(before);
    state.counters["painting_worst_ms"] = Worst(after);
    state.counters["at_once_ms"] = PaintAtOnce("Shop", {picture});
  }
}
BENCHMARK(BM_OfferedShipPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
