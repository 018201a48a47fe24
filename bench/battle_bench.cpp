// A busy battle frame of the real game, stepped, drawn and presented, against a bare SDL loop
// that makes exactly the SDL drawing calls the engine made for that frame and nothing else: the
// same visible sprites, at the same sizes, from the same textures, on the same renderer, each
// loop presented and finished the same way (SDL's queue flushed, and on OpenGL glFinish: the
// frame is drawn when the time is taken, and nothing is read back, which the game never does)
// and timed the same way. The scene is the battle as the player has it, the top panel included:
// ships with their crews on the board, N enemies of the stage's boss wave coming at them and N
// projectiles in the air. Every heap allocation of the process (malloc and friends, on every
// thread) is counted over the engine's frames, drawing included, and apart over the present.
//
//   build/bench/battle_bench                       the software renderer, off-screen
//   xvfb-run -a build/bench/battle_bench --gl      an OpenGL window; the bare loop is then the
//                                                  naive one: one SDL call per piece
//
//   --quick        the enemies' table alone
//   --frames F     frames timed a case (120)
//   --largest K    the bare loop's K largest calls of each case, by pixels filled
//
// Three tables, one line a case, each with the frame's time and the process's resident memory
// after it (with the C heap in use, what the heap holds from the system, and the renderer's
// textures: each case is a run of its own, so none of them may grow from case to case): N = 5, 20,
// 50, 100, 200 (six ships, stage 9); ships 1 to 6 (N = 50); stage 0, 50 and 200 (six ships, N =
// 50). A line also gives the pixels one frame fills (screens_filled, cut to the output and the
// clips: the engine's own calls, then the bare loop's), the engine frame's update and drawing (the
// CPU's time to build and submit it), and two ratios: `ratio` the whole engine frame over the bare
// loop, `draw_ratio` the same less the game's update, which the bare loop does not make. On OpenGL,
// `whole_pieces_differ` counts the channels that change when every piece is drawn whole (no margins
// left out, solid middles blended). The last line gives the ratios at the heaviest wave with its
// allocations.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "BenchFleet.h"
#include "Game/CombatPools.h"
#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/EnemyData.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Game/ProjectileData.h"
#include "Game/ShipManager.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "Managers/TroopManager.h"
#include "ShotStream.h"
#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlCallLog.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Where the frames go: the off-screen software target, or a hidden OpenGL window.
struct Target {
  OffscreenTarget offscreen;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  bool Open(bool gl, std::string& error) {
    if (!gl) {
      if (!offscreen.Open(540, 960, error)) return false;
      renderer = offscreen.SdlRenderer();
      return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns SDL's own command batching off; the game names none, so it has it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window = SDL_CreateWindow("battle_bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
      error = SDL_GetError();
      return false;
    }
    Screen::SetSize(540, 960);
    return true;
  }
  ~Target() {
    if (window) {
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(window);
    }
  }
  // Waits until everything drawn so far is on the target: SDL's queue run, and on OpenGL the
  // driver's work finished (glFinish), without reading anything back.
  void Finish() const {
    SDL_RenderFlush(renderer);
    if (!window) return;
    using GlFinish = void (*)();
    static auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) finish();
  }
};

double RssMiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// A wave: `ships` ships (1 to 6) with full crews at `stage`, `n` enemies, `n` projectiles.
struct Battle {
  std::unique_ptr<Runtime> rt = scenes::MakeGameRuntime();
  World& world = rt->GetWorld();
  GameManager* gm = nullptr;
  ShotStream shots;
  size_t projectiles = 0;

  Battle(int n, int ships, int stage) : projectiles(size_t(n)) {
    Player::SetNewUser(false);
    Player::SetStage(stage);
    Tweens::SetCapacity(2000, 2000);
    scenes::BoardSceneParts board;
    {
      BuildScope scope(world);
      scenes::GameSceneParts parts = scenes::BuildGameSceneParts(
          world, scenes::k_partBoard | scenes::k_partBattle | scenes::k_partSea);
      board = parts.board;
      gm = parts.battle.gameManager;
    }
    rt->Step();
    PlaceBenchFleet(world, ships);
    const auto& enemies = EnemyData::Enemies();
    for (int i = 0; i < n; ++i)
      EnemyManager::s_Instance->SpawnFromBoss(enemies[size_t(i) % enemies.size()],
                                              {0.5f, float(i % 25) / 24.0f});
    gm->InitCombat();
    for (Piece* ship : board.grid->ShipPieces) ship->InstantiateCombatShip();
  }

  void Shoot() { shots.KeepInTheAir(projectiles); }
};

// The area of a convex polygon cut to `box`.
double ClippedArea(const SDL_FPoint* pts, int n, const SDL_FRect& box) {
  std::vector<SDL_FPoint> a(pts, pts + n), b;
  for (int edge = 0; edge < 4 && !a.empty(); ++edge) {
    auto inside = [&](SDL_FPoint p) {
      switch (edge) {
        case 0:
          return p.x - box.x;
        case 1:
          return box.x + box.w - p.x;
        case 2:
          return p.y - box.y;
        default:
          return box.y + box.h - p.y;
      }
    };
    b.clear();
    for (size_t k = 0; k < a.size(); ++k) {
      const SDL_FPoint p = a[k], q = a[(k + 1) % a.size()];
      const float dp = inside(p), dq = inside(q);
      if (dp >= 0) b.push_back(p);
      if ((dp >= 0) != (dq >= 0)) {
        const float t = dp / (dp - dq);
        b.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
      }
    }
    a.swap(b);
  }
  double area = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    const SDL_FPoint p = a[k], q = a[(k + 1) % a.size()];
    area += double(p.x) * q.y - double(q.x) * p.y;
  }
  return std::fabs(area) / 2;
}

// The pixels a frame's calls fill, each call's cut to the output and its clip, and the calls
// described, largest first.
struct Fill {
  double pixels = 0;
  std::vector<std::pair<double, std::string>> largest;
};
Fill PixelsOf(const SdlCallLog& log, int w, int h) {
  Fill f;
  for (const SdlCall& c : log.calls) {
    SDL_FRect box{0, 0, float(w), float(h)};
    if (c.clipped) {
      const float x0 = std::max(0.0f, float(c.clip.x)), y0 = std::max(0.0f, float(c.clip.y));
      const float x1 = std::min(float(w), float(c.clip.x + c.clip.w));
      const float y1 = std::min(float(h), float(c.clip.y + c.clip.h));
      box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    int tw = 0, th = 0;
    if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    double area = 0;
    char what[160];
    if (c.kind == SdlCall::Kind::Geometry) {
      log.ForEachTriangle(c, [&](const SDL_FPoint(&p)[3]) { area += ClippedArea(p, 3, box); });
      std::snprintf(what, sizeof what, "geometry: texture %dx%d, %u vertices, blend %d", tw, th,
                    c.vertexCount, int(c.blend));
    } else {
      // A copy's rectangle, or a turned copy's or a fill's (its area, uncut).
      const SDL_FRect r = c.kind == SdlCall::Kind::Copy ? SDL_FRect{float(c.dst.x), float(c.dst.y),
                                                                    float(c.dst.w), float(c.dst.h)}
                                                        : c.dstF;
      const SDL_FPoint p[4] = {
          {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
      area = c.kind == SdlCall::Kind::Copy ? ClippedArea(p, 4, box) : double(r.w) * r.h;
      std::snprintf(what, sizeof what,
                    "%s: texture %dx%d, source %d,%d %dx%d, to %.0f,%.0f %.0fx%.0f, blend %d",
                    c.kind == SdlCall::Kind::Fill ? "fill" : "copy", tw, th, c.src.x, c.src.y,
                    c.src.w, c.src.h, r.x, r.y, r.w, r.h, int(c.blend));
    }
    f.pixels += area;
    f.largest.push_back({area, what});
  }
  std::sort(f.largest.begin(), f.largest.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  return f;
}

struct Result {
  double engineMs = 0, bareMs = 0;
  double updateMs = 0;  // of the engine's frame: the game's update
  double drawMs = 0;    // of the engine's frame: building and submitting the drawing (CPU)
  double replayMs = 0;  // of the bare loop: making its SDL calls (CPU)
  double enginePixels = 0, barePixels = 0, screenPixels = 1;  // filled by one frame
  long trimmedChannels = -1;          // channels that differ with every piece drawn whole (GPU)
  int trimmedMost = 0;                // and by how much at most
  double allocsPerFrame = 0;          // the game's update and the drawing
  double readBackAllocsPerFrame = 0;  // inside the finish (SDL_RenderFlush, glFinish)
  double presentAllocsPerFrame = 0;   // inside SDL_RenderPresent alone
  size_t calls = 0, enemies = 0, projectiles = 0, units = 0;
  Renderer::DrawStats drawn;  // the engine's own frame (batched on the GPU)
  long reorderedPixels = -1;  // pixels that differ with the batches kept in order (GPU)
  bool fighting = true;
  double rssMiB = 0;
  double heapMiB = 0;      // the C heap in use after the case (ours and the driver's)
  double texturesMiB = 0;  // the renderer's textures at the case's end
  double heapHeldMiB = 0;  // what the C heap holds from the system (in use or free in it)
};

Result Measure(Target& target, int n, int ships, int stage, bool gl, int frames, int largest) {
  Result r;
  Battle battle(n, ships, stage);
  Renderer renderer(target.renderer);
  // Warm: arrivals over, textures, pools and lists grown. The enemies' own shots live for
  // seconds, so the projectile pool keeps growing well past the first second: the warm-up runs
  // until the pool has not grown for two seconds (at most 1200 frames), so the counted frames
  // are the wave's steady state and not the pool filling up.
  const ProjectilePool* pool = ProjectileManager::s_Instance->Pool;
  size_t poolSize = 0;
  for (int i = 0, still = 0; i < 1200 && (i < 60 || still < 120); ++i) {
    battle.Shoot();
    battle.rt->Step();
    renderer.Draw(battle.world);
    target.Finish();
    SDL_RenderPresent(target.renderer);
    const size_t now = pool ? pool->poolObjects.size() : 0;
    still = now == poolSize ? still + 1 : 0;
    poolSize = now;
  }
  SdlCallLog log;
  double engineSec = 0, bareSec = 0, updateSec = 0, drawSec = 0, replaySec = 0;
  long allocs = 0, readBackAllocs = 0, presentAllocs = 0;
  for (int f = 0; f < frames; ++f) {
    battle.Shoot();  // the bench's own feed, outside the count
    // The engine's frame: the game's update, the drawing, the present, finished.
    long before = g_allocations.load();
    g_recordSites = true;
    auto t0 = Clock::now();
    battle.rt->Step();
    auto tUpdated = Clock::now();
    renderer.Draw(battle.world);
    auto tDrawn = Clock::now();
    const long drawn = g_allocations.load();
    g_recordSites = false;
    SDL_RenderPresent(target.renderer);
    const long presented = g_allocations.load();
    target.Finish();
    auto t1 = Clock::now();
    r.drawn = renderer.LastDrawStats();
    allocs += drawn - before;
    presentAllocs += presented - drawn;
    readBackAllocs += g_allocations.load() - presented;
    engineSec += std::chrono::duration<double>(t1 - t0).count();
    updateSec += std::chrono::duration<double>(tUpdated - t0).count();
    drawSec += std::chrono::duration<double>(tDrawn - tUpdated).count();

    // The same frame's SDL calls again, recorded on the side (one call per piece on the GPU:
    // the naive loop), then replayed as the bare loop, presented and finished the same way.
    log.Clear();
    renderer.SetCallLog(&log);
    const bool batching = renderer.Batching();
    if (gl) renderer.SetBatching(false);
    renderer.Draw(battle.world);
    renderer.SetBatching(batching);
    renderer.SetCallLog(nullptr);
    SDL_RenderPresent(target.renderer);
    target.Finish();
    auto t2 = Clock::now();
    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    SDL_RenderClear(target.renderer);
    log.Replay(target.renderer);
    replaySec += std::chrono::duration<double>(Clock::now() - t2).count();
    SDL_RenderPresent(target.renderer);
    target.Finish();
    auto t3 = Clock::now();
    bareSec += std::chrono::duration<double>(t3 - t2).count();
  }
  {
    // Pixels filled by the last frame: the bare loop's calls, and the engine's own (recorded
    // from one more draw, outside the timing).
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target.renderer, &w, &h);
    const Fill bare = PixelsOf(log, w, h);
    SdlCallLog own;
    renderer.SetCallLog(&own);
    renderer.Draw(battle.world);
    renderer.SetCallLog(nullptr);
    SDL_RenderPresent(target.renderer);
    r.enginePixels = PixelsOf(own, w, h).pixels;
    r.barePixels = bare.pixels;
    r.screenPixels = double(w) * h;
    for (size_t i = 0; i < size_t(largest) && i < bare.largest.size(); ++i)
      std::printf("  %8.0f px  %s\n", bare.largest[i].first, bare.largest[i].second.c_str());
  }
  if (gl) {
    // The last frame again with the batches strictly in order, then as the game draws it: the
    // reordered batches must draw the same picture (a read-back, outside the timing).
    std::vector<uint8_t> pictures[2];
    int w = 0, h = 0;
    for (int reorder = 0; reorder < 2; ++reorder) {
      renderer.SetBatchReordering(reorder == 1);
      renderer.Draw(battle.world);
      Renderer::ReadPixels(target.renderer, pictures[reorder], w, h);
      SDL_RenderPresent(target.renderer);
    }
    // And with every piece drawn whole: leaving out what no sample shows, and drawing solid
    // middles without blending, keeps the picture but for rounding where triangles meet.
    std::vector<uint8_t> whole;
    renderer.SetTrimming(false);
    renderer.Draw(battle.world);
    Renderer::ReadPixels(target.renderer, whole, w, h);
    SDL_RenderPresent(target.renderer);
    renderer.SetTrimming(true);
    r.trimmedChannels = 0;
    for (size_t i = 0; i < whole.size() && whole.size() == pictures[1].size(); ++i) {
      const int d = std::abs(int(whole[i]) - int(pictures[1][i]));
      r.trimmedMost = std::max(r.trimmedMost, d);
      r.trimmedChannels += d != 0;
    }
    r.reorderedPixels = pictures[0].empty() ? -1 : 0;
    for (size_t i = 0; i + 3 < pictures[0].size() && pictures[0].size() == pictures[1].size();
         i += 4)
      r.reorderedPixels += std::memcmp(&pictures[0][i], &pictures[1][i], 4) != 0;
  }
  r.engineMs = engineSec / frames * 1000;
  r.bareMs = bareSec / frames * 1000;
  r.updateMs = updateSec / frames * 1000;
  r.drawMs = drawSec / frames * 1000;
  r.replayMs = replaySec / frames * 1000;
  r.allocsPerFrame = double(allocs) / frames;
  r.presentAllocsPerFrame = double(presentAllocs) / frames;
  r.readBackAllocsPerFrame = double(readBackAllocs) / frames;
  r.calls = log.Size();
  r.enemies = EnemyManager::s_Instance->Enemies.size();
  r.projectiles = ProjectileManager::s_Instance->Projectiles.size();
  r.units = TroopManager::s_Instance->Troops.size();
  r.fighting = battle.gm->State == GameState::Combat;
  r.rssMiB = RssMiB();
  r.texturesMiB = double(renderer.TextureBytes()) / 1048576.0;
  const struct mallinfo2 heap = mallinfo2();
  r.heapMiB = double(heap.uordblks + heap.hblkhd) / 1048576.0;
  r.heapHeldMiB = double(heap.arena + heap.hblkhd) / 1048576.0;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bool gl = false, quick = false;
  int frames = 120, largest = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gl") == 0) gl = true;
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;  // the enemies' table alone
    if (std::strcmp(argv[i], "--largest") == 0 && i + 1 < argc) largest = std::atoi(argv[++i]);
  }
  Target target;
  std::string error;
  if (!target.Open(gl, error)) {
    std::fprintf(stderr, "battle_bench: %s\n", error.c_str());
    return 1;
  }
  std::printf(
      "renderer: %s, %d frames each; engine = update + draw + present + finish, bare = "
      "the same SDL calls + present + finish\n",
      gl ? "OpenGL window (bare loop: one call per piece)" : "software, off-screen", frames);
  auto line = [&](const char* table, int n, int ships, int stage) {
    Result r = Measure(target, n, ships, stage, gl, frames, largest);
    const double ratio = r.bareMs > 0 ? r.engineMs / r.bareMs : 0;
    const double drawRatio = r.bareMs > 0 ? (r.engineMs - r.updateMs) / r.bareMs : 0;
    char trimmed[64] = "";
    if (r.trimmedChannels >= 0)
      std::snprintf(trimmed, sizeof trimmed, " whole_pieces_differ=%ld(max %d)", r.trimmedChannels,
                    r.trimmedMost);
    std::printf(
        "%s N=%3d ships=%d stage=%3d enemies=%3zu projectiles=%3zu units=%2zu "
        "sdl_calls=%4zu draw_calls=%4u (switches: texture %u, blend %u, clip %u) "
        "screens_filled=%.2f (bare %.2f) engine_ms=%7.3f (update %.3f, draw %.3f) "
        "bare_ms=%7.3f (calls %.3f) ratio=%.2f draw_ratio=%.2f rss_mib=%.0f heap_mib=%.0f "
        "heap_held_mib=%.0f textures_mib=%.0f "
        "allocs_per_frame=%.2f (+%.2f present, +%.2f finish)%s%s%s\n",
        table, n, ships, stage, r.enemies, r.projectiles, r.units, r.calls, r.drawn.calls,
        r.drawn.textureSwitches, r.drawn.blendSwitches, r.drawn.clipSwitches,
        r.enginePixels / r.screenPixels, r.barePixels / r.screenPixels, r.engineMs, r.updateMs,
        r.drawMs, r.bareMs, r.replayMs, ratio, drawRatio, r.rssMiB, r.heapMiB, r.heapHeldMiB,
        r.texturesMiB, r.allocsPerFrame, r.presentAllocsPerFrame, r.readBackAllocsPerFrame,
        r.fighting ? "" : " (the wave ended early)",
        r.reorderedPixels < 0    ? ""
        : r.reorderedPixels == 0 ? " picture=same"
                                 : " picture=DIFFERS",
        trimmed);
    std::fflush(stdout);
    return r;
  };
  Result heaviest;
  for (int n : {5, 20, 50, 100, 200}) heaviest = line("enemies", n, 6, 9);
  if (!quick) {
    for (int ships = 1; ships <= 6; ++ships) line("ships", 50, ships, 9);
    for (int stage : {0, 50, 200}) line("stage", 50, 6, stage);
  }
  // The heaviest boss wave (N = 200): the frame ratio (with the game's update, which the bare
  // loop does not make, and without it), then the heap allocations of one warm frame: the
  // game's update and drawing alone, with the present, and with the finish too.
  const double last = heaviest.bareMs > 0 ? heaviest.engineMs / heaviest.bareMs : 0;
  const double lastDraw =
      heaviest.bareMs > 0 ? (heaviest.engineMs - heaviest.updateMs) / heaviest.bareMs : 0;
  std::printf(
      "ratio=%.2f draw_ratio=%.2f allocs_per_warm_frame=%.2f with_present=%.2f with_finish=%.2f\n",
      last, lastDraw, heaviest.allocsPerFrame,
      heaviest.allocsPerFrame + heaviest.presentAllocsPerFrame,
      heaviest.allocsPerFrame + heaviest.presentAllocsPerFrame + heaviest.readBackAllocsPerFrame);
  return 0;
}
