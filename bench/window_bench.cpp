// The real game in a real window, against a bare SDL window of the same size that only clears
// and presents: the peak resident memory of each (VmHWM) and, for the game, the heap
// allocations of every presented frame, told apart scene by scene (the menu, the battle's build
// phase, combat) and apart from the driver's present itself. Every run is a process of its own
// (this program started again with --child), so one peak never hides another.
//
// The game runs as a player's window does: the saved progress in a file (a returning player at
// stage 9), the sounds made in the background, the run recording itself with its state hashes,
// the invariants checked each frame (the bench's fleet is set on the board as the development
// key may set pieces). The automation script takes it from the menu into the battle, waits in the
// build phase, where the bench places six ships with their crews, and launches the wave. With sound
// the mixer of OpenAL Soft runs on its null output (ALSOFT_DRIVERS=null), so no sound card is
// needed; muted, the silent device and no music, as --mute does.
//
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/bench/window_bench [--renderer gl|software]
//
// The allocations of a scene are counted over its presented frames after its first two seconds
// (its pictures painted, its pools grown); "present" counts those made inside SDL_RenderPresent
// (the driver's). Last lines: one per renderer with the RSS over the bare window, muted and with
// sound, and the allocations per presented frame in each scene. FF_HEAP_STEPS=1 also states the
// heap at each scene and the atlas pages' pixels still held at the end; FF_ALLOC_SITES=N the
// stacks of the first N allocations of the counted frames; FF_SKIP_HASHED=1 leaves out the frames
// in which the recording takes its state hash (every 30th stepped frame).
//
// window_bench_heap is the same program with the C allocator left alone (only operator new is
// counted), for a heap profiler; FF_HEAP_PROFILE=1 ends it right after its report, so what the
// game holds then is listed as never freed:
//   FF_HEAP_PROFILE=1 xvfb-run -a -s "-screen 0 1080x1920x24" heaptrack
//       build/bench/window_bench_heap --child muted gl 8 15
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchFleet.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Managers/Atlas.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Util/DevMode.h"
#include "content/sound/SoundLibrary.h"
#include "devtools/RunRecording.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"
#include "scenes/SceneKit.h"
#include "scenes/game/BoardScene.h"

extern char** environ;

using namespace engine;

namespace {

constexpr int k_width = 540, k_height = 960;

double StatusMiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0) return std::atof(line.c_str() + n + 1) / 1024.0;
  return 0;
}

// ---- The bare window: clears and presents, nothing else.
int Bare(const std::string& renderer, int frames) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, k_width,
                                   k_height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = renderer == "software" ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE)
                                           : SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  if (!r) return 1;
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 14, 90, 107, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_Delay(5);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  const struct mallinfo2 heap = mallinfo2();
  std::printf("bare %s hwm_mib=%.1f heap_in_use_mib=%.1f\n", info.name, StatusMiB("VmHWM:"),
              double(heap.uordblks + heap.hblkhd) / 1048576.0);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

// ---- The game.
enum Scene { k_menu, k_build, k_combat, k_other, k_scenes };
const char* const k_sceneNames[] = {"menu", "build", "combat", "other"};

struct FrameCount {
  std::vector<long> frames;  // allocations of our code per presented frame, after the warm-up
  long present = 0;          // allocations inside the presents of those frames
  long warm = 0;             // presented frames skipped at the scene's start
  long hashed = 0;           // frames left out as the recording's hashed ones (FF_SKIP_HASHED)
};
FrameCount g_counts[k_scenes];
Scene g_scene = k_other;
long g_sinceSwitch = 0;
long g_frameStart = 0, g_presentStart = 0;
uint64_t g_worldFrameStart = 0;    // the world's frame count when the counted frame began
bool g_hashedFrame = false;        // the recording hashed its state in the presented frame
constexpr long k_warmFrames = 60;  // two seconds of presented frames

Scene SceneNow() {
  Runtime* rt = Runtime::Current();
  if (!rt) return k_other;
  const std::string& name = rt->GetWorld().ActiveScene();
  if (name == "Menu") return k_menu;
  if (name != "Game" || !GameManager::s_Instance) return k_other;
  return GameManager::s_Instance->State == GameState::Combat ? k_combat
         : GameManager::s_Instance->State == GameState::Buy  ? k_build
                                                             : k_other;
}

// A fleet for the battle: the bench's own pieces, set on the board at the build phase's first
// shown frame (one of its warm-up frames): `ships` ships with crew and weapons on their decks.
int g_ships = 6;
bool g_fleetPlaced = false;
bool PlaceFleet() {
  Runtime* rt = Runtime::Current();
  return rt && PlaceBenchFleet(rt->GetWorld(), g_ships);
}

// Whether the world stepped through a frame after which the recording hashes its state.
bool SteppedThroughAHash() {
  static const bool skip = getenv("FF_SKIP_HASHED") != nullptr;
  Runtime* rt = Runtime::Current();
  if (!skip || !rt) return false;
  const uint64_t now = rt->GetWorld().FrameCount();
  return now / 30 != g_worldFrameStart / 30;
}

void OnPresent(bool presenting) {
  const long now = g_allocations.load();
  g_recordSites = false;
  if (presenting) {
    g_hashedFrame = SteppedThroughAHash();
    const Scene s = SceneNow();
    if (s == k_build && !g_fleetPlaced) g_fleetPlaced = PlaceFleet();
    if (s != g_scene) {
      if (getenv("FF_HEAP_STEPS")) {
        struct mallinfo2 m = mallinfo2();
        std::fprintf(stderr, "heap at %s: %.1f MiB, rss %.1f\n", k_sceneNames[s],
                     double(m.uordblks + m.hblkhd) / 1048576.0, StatusMiB("VmRSS:"));
      }
      g_scene = s;
      g_sinceSwitch = 0;
    }
    FrameCount& c = g_counts[g_scene];
    if (++g_sinceSwitch > k_warmFrames && g_hashedFrame)
      ++c.hashed;
    else if (g_sinceSwitch > k_warmFrames)
      c.frames.push_back(now - g_frameStart);
    else
      ++c.warm;
    g_presentStart = g_allocations.load();
    g_recordSites = false;
    return;
  }
  if (g_sinceSwitch > k_warmFrames && !g_hashedFrame)
    g_counts[g_scene].present += now - g_presentStart;
  if (Runtime* rt = Runtime::Current()) g_worldFrameStart = rt->GetWorld().FrameCount();
  g_frameStart = g_allocations.load();
  // (the stacks leave out a frame that will likely hash, when hashed frames are left out)
  g_recordSites = g_sinceSwitch > k_warmFrames &&
                  !(getenv("FF_SKIP_HASHED") && (g_worldFrameStart + 1) % 30 == 0);
  if (g_recordSites && getenv("FF_ALLOC_SITES"))  // which scene the next stacks come from
    std::fprintf(stderr, "=== frame in %s\n", k_sceneNames[g_scene]);
}

int Game(const std::string& renderer, bool sound, double buildSeconds, double combatSeconds) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("window_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  {
    std::ofstream script(dir / "script");
    script << "wait 2\nwait 3\nclick FightButton\nwait 1\nwait " << buildSeconds
           << "\nclick BattleButton\nwait " << combatSeconds << "\nquit\n";
  }
  if (sound) setenv("ALSOFT_DRIVERS", "null", 1);
  RuntimeOptions options;
  options.width = k_width;
  options.height = k_height;
  options.seed = 7;
  options.storePath = (dir / "settings.db").string();
  options.audio = sound ? AudioDevice::OpenDefault() : AudioDevice::OpenNull();
  options.readyDelay = 0.5f;
  auto heapStep = [](const char* at) {
    if (!getenv("FF_HEAP_STEPS")) return;
    struct mallinfo2 m = mallinfo2();
    std::fprintf(stderr, "heap %s: %.1f MiB, rss %.1f\n", at,
                 double(m.uordblks + m.hblkhd) / 1048576.0, StatusMiB("VmRSS:"));
  };
  heapStep("at start");
  std::unique_ptr<Runtime> runtime = scenes::MakeGameRuntime(std::move(options));
  heapStep("runtime made");
  sound::RegisterSoundsInBackground(/*music=*/sound);
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  Player::SetStage(9);
  Player::SetStageRewardCollected(9);
  // The bench sets its fleet on the board itself, as the development key may: the run's rules
  // (checked every frame, as in a player's window) take it so.
  DevMode::SetEnabled(true);

  AppConfig config;
  config.scriptPath = (dir / "script").string();
  auto window = std::make_unique<SdlWindowBackend>();
  window->SetRestorePlace(false);
  SdlWindowBackend::RendererChoice choice = SdlWindowBackend::RendererChoice::Gl;
  SdlWindowBackend::ParseRendererChoice(renderer, choice);
  window->SetRendererChoice(choice);
  SdlWindowBackend* backend = window.get();
  Application app(config, *runtime, std::move(window));
  std::string error;
  if (!app.Open(error)) {
    std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return 1;
  }
  heapStep("window open");
  if (!backend->ChoiceNote().empty()) std::printf("choice %s\n", backend->ChoiceNote().c_str());
  RunRecording recording;
  if (!recording.Start(*runtime, dir.string(), "", 7, 0.5f, error))
    std::fprintf(stderr, "window_bench: no recording: %s\n", error.c_str());
  for (FrameCount& c : g_counts) c.frames.reserve(100000);
  SdlWindowBackend::SetPresentHook(&OnPresent);
  StartGame(*runtime);
  const int code = app.Run();
  if (getenv("FF_HEAP_STEPS"))
    for (const auto& [name, atlas] : Atlas::atlasDictionary)
      if (atlas)
        std::fprintf(stderr, "atlas %s: %d pages, %d painted, %.1f MiB resident\n", name.c_str(),
                     atlas->PageCount(), atlas->PaintedPageCount(),
                     double(atlas->ResidentBytes()) / 1048576.0);
  const double textureMiB =
      Renderer::Current() ? double(Renderer::Current()->TextureBytes()) / 1048576.0 : 0;
  if (getenv("FF_HEAP_STEPS") && Renderer::Current()) {
    const Renderer::TextureUse use = Renderer::Current()->TextureBytesApart();
    std::fprintf(stderr, "textures: %.1f MiB uploaded, %.1f kept at drawn sizes, %.1f spare\n",
                 double(use.uploaded) / 1048576.0, double(use.kept) / 1048576.0,
                 double(use.spare) / 1048576.0);
  }
  SdlWindowBackend::SetPresentHook(nullptr);
  g_recordSites = false;
  recording.EndCleanly();
  const double hwm = StatusMiB("VmHWM:");
  struct mallinfo2 heap = mallinfo2();
  std::printf(
      "game %s sound=%d hwm_mib=%.1f rss_at_end_mib=%.1f heap_in_use_mib=%.1f "
      "textures_mib=%.1f exit=%d\n",
      backend->RendererName().c_str(), sound ? 1 : 0, hwm, StatusMiB("VmRSS:"),
      double(heap.uordblks + heap.hblkhd) / 1048576.0, textureMiB, code);
  for (int s = 0; s < k_scenes; ++s) {
    FrameCount& c = g_counts[s];
    if (c.frames.empty()) continue;
    std::vector<long> sorted = c.frames;
    std::sort(sorted.begin(), sorted.end());
    long total = 0, nonzero = 0;
    for (long v : sorted) {
      total += v;
      nonzero += v > 0;
    }
    std::printf(
        "scene %s frames=%zu median=%ld mean=%.2f max=%ld frames_allocating=%ld "
        "present_per_frame=%.2f hashed_left_out=%ld\n",
        k_sceneNames[s], sorted.size(), sorted[sorted.size() / 2],
        double(total) / double(sorted.size()), sorted.back(), nonzero,
        double(c.present) / double(sorted.size()), c.hashed);
  }
  if (getenv("FF_HEAP_PROFILE")) {  // what is held now is what a heap profiler lists as unfreed
    std::fflush(stdout);
    _exit(0);
  }
  runtime.reset();
  fs::remove_all(dir);
  return code;
}

// ---- The parent: each run as a process of its own, then the table.
std::string RunChild(const std::vector<std::string>& args) {
  int fd[2];
  if (pipe(fd) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd[1], 1);
  posix_spawn_file_actions_addclose(&actions, fd[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fd[1]);
  std::string out;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fd[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fd[0]);
  return out;
}

double Field(const std::string& text, const std::string& line, const char* key) {
  const size_t at = text.find(line);
  if (at == std::string::npos) return -1;
  const size_t end = text.find('\n', at);
  const std::string l = text.substr(at, end - at);
  const size_t k = l.find(std::string(key) + "=");
  return k == std::string::npos ? -1 : std::atof(l.c_str() + k + std::strlen(key) + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> renderers = {"gl", "software"};
  double buildSeconds = 8, combatSeconds = 15;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--child" && i + 2 < argc) {
      const std::string kind = argv[i + 1], renderer = argv[i + 2];
      if (kind == "bare") return Bare(renderer, 600);
      if (i + 4 < argc) {
        buildSeconds = std::atof(argv[i + 3]);
        combatSeconds = std::atof(argv[i + 4]);
      }
      return Game(renderer, kind == "sound", buildSeconds, combatSeconds);
    }
    if (a == "--renderer" && i + 1 < argc) renderers = {argv[++i]};
    if (a == "--build-seconds" && i + 1 < argc) buildSeconds = std::atof(argv[++i]);
    if (a == "--combat-seconds" && i + 1 < argc) combatSeconds = std::atof(argv[++i]);
  }
  const std::string exe = argv[0];
  const std::string b = std::to_string(buildSeconds), c = std::to_string(combatSeconds);
  for (const std::string& r : renderers) {
    const std::string bare = RunChild({exe, "--child", "bare", r});
    const std::string muted = RunChild({exe, "--child", "muted", r, b, c});
    const std::string sound = RunChild({exe, "--child", "sound", r, b, c});
    std::printf("== renderer %s\n%s%s%s", r.c_str(), bare.c_str(), muted.c_str(), sound.c_str());
    const double bareMiB = Field(bare, "bare", "hwm_mib");
    const double mutedMiB = Field(muted, "game", "hwm_mib");
    const double soundMiB = Field(sound, "game", "hwm_mib");
    std::printf(
        "%s: bare_window_mib=%.0f over_bare_muted_mib=%+.0f over_bare_sound_mib=%+.0f "
        "sound_mib=%.0f allocs_per_frame(median muted/sound) menu=%.0f/%.0f "
        "build=%.0f/%.0f combat=%.0f/%.0f present=%.2f\n",
        r.c_str(), bareMiB, mutedMiB - bareMiB, soundMiB - bareMiB, soundMiB - mutedMiB,
        Field(muted, "scene menu", "median"), Field(sound, "scene menu", "median"),
        Field(muted, "scene build", "median"), Field(sound, "scene build", "median"),
        Field(muted, "scene combat", "median"), Field(sound, "scene combat", "median"),
        Field(sound, "scene combat", "present_per_frame"));
  }
  return 0;
}
