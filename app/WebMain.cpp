// The game in a browser page (Emscripten): the same runtime, scenes and script language as the
// desktop, driven by the page's frame callback instead of a loop of our own.
//
// The page's script (web/pre.js) mounts the persistent folder /save and loads it before this
// runs, and tells the game what the page sees: the safe-area insets, a hidden tab, the Back
// button. Script lines reach the game through ff_script (from the page's ?script= parameter, or
// a test); they run exactly as `fleetforge --script` runs them, and a `dump` is written to the
// console as one line of JSON. Every change the settings store writes is synced to the browser's
// storage at the end of its frame (pre.js keeps one sync in flight at most).
#include <emscripten.h>
#include <emscripten/html5.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Game/EnemyData.h"
#include "Managers/EnemyManager.h"
#include "UI/SettingsPanel.h"
#include "UI/SpeedButton.h"
#include "engine/backend/Application.h"
#include "engine/backend/sdl/DrawScale.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/Publisher.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

using namespace engine;

namespace {

constexpr const char* k_saveFolder = "/save";

struct WebGame {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Application> app;
  // Script lines not yet handed to a runner, and the runner of the lines before them.
  std::deque<std::string> pending;
  std::unique_ptr<std::istringstream> script;
  std::unique_ptr<ScriptRunner> runner;
  int scriptNumber = 0;
  bool ended = false;
  // The store's files as last seen, to see a write.
  std::string seen;
  int vibration = -1;
  // The drawing's density: full unless the frames shown stay slow (DrawScale).
  SdlWindowBackend* window = nullptr;
  DrawScale drawScale;
  double lastTick = 0;  // when the last animation frame came
};

WebGame* g_game = nullptr;

// Size and change time of the store's file and its write-ahead log: any commit changes them.
std::string StoreStamp() {
  std::string stamp;
  for (const char* suffix : {"", "-wal"}) {
    struct stat st {};
    const std::string path = std::string(k_saveFolder) + "/settings.db" + suffix;
    if (stat(path.c_str(), &st) == 0)
      stamp += std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + ";";
  }
  return stamp;
}

void Frame(void*) {
  WebGame& game = *g_game;
  if (game.ended) return;
  // The next batch of script lines, once the last one has run.
  if ((!game.runner || game.runner->GetStatus() == ScriptRunner::Status::Finished) &&
      !game.pending.empty()) {
    std::string text;
    while (!game.pending.empty()) {
      text += game.pending.front() + "\n";
      game.pending.pop_front();
    }
    game.runner.reset();
    game.script = std::make_unique<std::istringstream>(text);
    game.runner =
        game.app->MakeScriptRunner(*game.script, "script-" + std::to_string(++game.scriptNumber));
  }
  const long shown = game.app->ShownFrames();
  const double start = emscripten_get_now();
  const int code = game.app->Pass(game.runner.get());
  const bool drew = game.app->ShownFrames() != shown;
  // The drawing's density follows the page's animation frames (DrawScale).
  if (game.lastTick > 0 && game.drawScale.Tick(start - game.lastTick, drew)) {
    game.window->SetDrawScale(game.drawScale.Scale());
    std::cout << "fleetforge: frames were shown every " << int(game.drawScale.LastWindowMs())
              << " ms; drawing at " << int(game.drawScale.Scale() * 100 + 0.5)
              << " % of the device's pixels a side" << std::endl;
  }
  game.lastTick = start;
  if (drew) {
    // The page's timing (the budgets' bench reads it): when the first frame was shown, and how
    // long each pass that showed one took, the last 2000 of them.
    const double took = emscripten_get_now() - start;
    EM_ASM(
        {
          if (!Module.ffFirstFrame) Module.ffFirstFrame = performance.now();
          var f = Module.ffFrameMs || (Module.ffFrameMs = []);
          f.push($0);
          if (f.length > 2000) f.shift();
        },
        took);
  }
  if (code >= 0) {
    if (code == 0) {
      game.ended = true;
      emscripten_cancel_main_loop();
      return;
    }
    // A failed line is reported (Pass wrote it to the console) and the game plays on.
    game.runner.reset();
    EM_ASM(
        {
          if (Module.ffScriptFailed) Module.ffScriptFailed($0);
        },
        code);
  }
  if (const std::string stamp = StoreStamp(); stamp != game.seen) {
    game.seen = stamp;
    EM_ASM({
      if (Module.ffSync) Module.ffSync();
    });
  }
  // The vibration switch turned on: the phone says so the way it will vibrate.
  const int vibration = SettingsStore::Get().GetInt(SettingsPanel::k_VibrationKey, 1);
  if (game.vibration >= 0 && vibration != game.vibration && vibration != 0)
    EM_ASM({
      if (navigator.vibrate) navigator.vibrate(40);
    });
  game.vibration = vibration;
}

}  // namespace

extern "C" {

// Script lines for the game, one or more separated by newlines.
EMSCRIPTEN_KEEPALIVE void ff_script(const char* lines) {
  if (!g_game || !lines) return;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) g_game->pending.push_back(line);
}

// The browser's Back: opens the settings, or closes them, as the Back key of a phone does.
EMSCRIPTEN_KEEPALIVE void ff_back() { Input::QueueKey("ac back"); }

// The tab was hidden: the game loses its focus (a fight pauses and shows the settings).
EMSCRIPTEN_KEEPALIVE void ff_hidden() { Input::QueueFocusLost(); }

// The safe-area insets of the page in CSS pixels; the backend turns them into Screen::safeArea.
EMSCRIPTEN_KEEPALIVE void ff_set_safe_area(float top, float right, float bottom, float left) {
  SdlWindowBackend::SetBrowserInsets(top, right, bottom, left);
}

// The page's storage was refused (pre.js could not open it), so nothing can be saved.
EMSCRIPTEN_KEEPALIVE int ff_storage_refused() {
  return EM_ASM_INT({ return Module.ffStorageRefused ? 1 : 0; });
}

// The drawing's density: the canvas's pixels a side per device pixel (1 at the device's pixel
// ratio).
EMSCRIPTEN_KEEPALIVE double ff_draw_scale() { return g_game ? g_game->drawScale.Scale() : 1.0; }

// The budgets' bench: bytes of the heap in use now (the heap's size is its peak: it never shrinks).
EMSCRIPTEN_KEEPALIVE double ff_heap_in_use() { return double(mallinfo().uordblks); }

// The budgets' bench: `count` more enemies in the battle on the sea now, as a boss's spawn brings
// them (the kinds in turn, spread along the edge). They look and move as any, but do no harm and
// take a thousand times the hits, so the fight goes on with as many of them while it is measured.
// How many came (none outside a battle).
EMSCRIPTEN_KEEPALIVE int ff_bench_spawn_enemies(int count) {
  if (!EnemyManager::s_Instance || count <= 0) return 0;
  const auto& enemies = EnemyData::Enemies();
  if (enemies.empty()) return 0;
  for (int i = 0; i < count; ++i) {
    EnemyData row = enemies[size_t(i) % enemies.size()];
    row._attack = 0;
    row._specialAttack = 0;
    row._baseHealth *= 1000;
    EnemyManager::s_Instance->SpawnFromBoss(row, {0.5f, float(i % 25) / 24.0f});
  }
  return count;
}

}  // extern "C"

int main() {
  static WebGame game;
  g_game = &game;
  RuntimeOptions options;
  options.width = 540;
  options.height = 960;
  // A folder the browser refused is no folder at all: the store cannot write, and shows it.
  options.storePath = ff_storage_refused() ? std::string("/refused/settings.db")
                                           : std::string(k_saveFolder) + "/settings.db";
  options.audio = AudioDevice::OpenDefault();
  options.readyDelay = Publisher::k_defaultReadyDelay;
  options.seed = uint64_t(EM_ASM_DOUBLE({ return Module.ffSeed || 0; }));
  if (*options.seed == 0) options.seed.reset();
  game.runtime = scenes::MakeGameRuntime(std::move(options));
  if (auto kept = SettingsStore::Get().DamagedFileKeptAs())
    std::cerr << "fleetforge: the saved progress was damaged; it is kept as " << *kept
              << " and every value that still read was carried over\n";

  AppConfig config;
  auto window = std::make_unique<SdlWindowBackend>();
  window->SetRestorePlace(false);
  game.window = window.get();
  // Never below a pixel per CSS pixel; a page may pin the density (?scale=1 full, 0.5 half).
  game.drawScale = DrawScale(1.0 / std::max(1.0, emscripten_get_device_pixel_ratio()));
  if (const double pinned = EM_ASM_DOUBLE({ return Module.ffScalePinned || 0; }); pinned > 0) {
    int level = 0;
    for (int i = 1; i < DrawScale::k_levelCount; ++i)
      if (std::abs(DrawScale::k_levels[i] - pinned) < std::abs(DrawScale::k_levels[level] - pinned))
        level = i;
    game.drawScale.Pin(level);
    window->SetDrawScale(game.drawScale.Scale());
  }
  game.app = std::make_unique<Application>(config, *game.runtime, std::move(window));
  game.app->SetStepsPerShownFrame(&SpeedButton::StepsPerShownFrame);
  std::string error;
  if (!game.app->Open(error)) {
    std::cerr << "fleetforge: " << error << "\n";
    EM_ASM(
        {
          if (Module.ffFailed) Module.ffFailed(UTF8ToString($0));
        },
        error.c_str());
    return 1;
  }
  StartGame(*game.runtime);
  game.seen = StoreStamp();
  EM_ASM({
    if (Module.ffStarted) Module.ffStarted();
  });
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
  return 0;
}
