#include "devtools/Simulator.h"

#include <cairo.h>
#include <fmt/format.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <type_traits>

#include "Game/PieceData.h"
#include "Managers/Player.h"
#include "content/sound/SoundLibrary.h"
#include "devtools/SpendingRule.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

namespace tools {

std::string_view ProfileName(ProfileKind kind) {
  return kind == ProfileKind::Played ? "played" : "fresh";
}

std::optional<ProfileKind> ProfileFromName(std::string_view name) {
  if (name == "fresh") return ProfileKind::Fresh;
  if (name == "played") return ProfileKind::Played;
  return std::nullopt;
}

uint64_t RunSeed(uint64_t master, int stage, int run) {
  // splitmix64 over the three numbers in turn: neighbouring stages and runs get unrelated seeds.
  auto mix = [](uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  return mix(mix(mix(master) ^ uint64_t(uint32_t(stage))) ^ uint64_t(uint32_t(run)));
}

std::optional<double> CpuQuota(std::string_view cpuMax) {
  std::istringstream in{std::string(cpuMax)};
  std::string quota;
  double period = 0;
  if (!(in >> quota >> period) || period <= 0 || quota == "max") return std::nullopt;
  char* end = nullptr;
  const double q = std::strtod(quota.c_str(), &end);
  if (end == quota.c_str() || *end != '\0' || q <= 0) return std::nullopt;  // -1: no quota (v1)
  return q / period;
}

int WorkersFor(int affinityCpus, std::optional<double> quota) {
  int n = std::max(1, affinityCpus);
  if (quota) n = std::min(n, std::max(1, int(std::ceil(*quota - 1e-9))));
  return n;
}

namespace {

std::string ReadSmallFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The smallest CPU quota on the way from this process's control group up to the root.
std::optional<double> CgroupQuota() {
  namespace fs = std::filesystem;
  std::optional<double> least;
  auto take = [&least](std::optional<double> q) {
    if (q && (!least || *q < *least)) least = q;
  };
  std::istringstream groups(ReadSmallFile("/proc/self/cgroup"));
  for (std::string line; std::getline(groups, line);) {
    // "0::/path" (v2), or "N:cpu,cpuacct:/path" (v1).
    const size_t a = line.find(':'), b = a == std::string::npos ? a : line.find(':', a + 1);
    if (b == std::string::npos) continue;
    const std::string controllers = line.substr(a + 1, b - a - 1);
    fs::path group = fs::path(line.substr(b + 1)).relative_path();
    std::vector<fs::path> roots;
    if (controllers.empty()) {
      roots = {"/sys/fs/cgroup", "/sys/fs/cgroup/unified"};
    } else {
      std::istringstream names(controllers);
      bool cpu = false;
      for (std::string n; std::getline(names, n, ',');) cpu |= n == "cpu";
      if (!cpu) continue;
      roots = {"/sys/fs/cgroup/" + controllers, "/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"};
    }
    for (const fs::path& root : roots) {
      for (fs::path g = group;; g = g.parent_path()) {
        const fs::path dir = root / g;
        if (controllers.empty()) {
          take(CpuQuota(ReadSmallFile(dir / "cpu.max")));
        } else {
          take(CpuQuota(ReadSmallFile(dir / "cpu.cfs_quota_us") + " " +
                        ReadSmallFile(dir / "cpu.cfs_period_us")));
        }
        if (g.empty() || g == g.parent_path()) break;
      }
    }
  }
  return least;
}

}  // namespace

int UsableCpus() {
  int affinity = int(std::max(1u, std::thread::hardware_concurrency()));
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) affinity = CPU_COUNT(&set);
  return WorkersFor(affinity, CgroupQuota());
}

static bool IsBossStage(int stage) { return stage % 5 == 4; }

StageRecord PlayRun(int stage, ProfileKind profile, uint64_t seed) {
  auto rt = scenes::MakeGameRuntime({.seed = seed, .paintSprites = false});
  sound::RegisterSoundsInBackground(/*music=*/false);  // nobody hears a run: no tune is made
  if (profile == ProfileKind::Played) {
    PlayedProfile(stage);
  } else {
    Player::SetNewUser(false);
    Player::SetNewUserMenu(false);
    Player::SetStage(stage);
    Player::SetStageRewardCollected(stage);
  }
  rt->GetWorld().LoadSceneNow(k_LoadingScene);
  AutoPlayer player(*rt, seed);
  StageRecord r;
  if (player.EnterBattle()) {
    r = player.PlayStage();
  } else {
    r.stuck = true;
  }
  r.stage = stage;
  return r;
}

namespace {

static_assert(std::is_trivially_copyable_v<StageRecord>, "records cross process boundaries");

// What the workers and the caller share: the next run to take, the runs done, and one slot per
// run after them. Lives in an anonymous shared mapping made before the workers are forked.
struct Counters {
  std::atomic<int> next{0};
  std::atomic<int> done{0};
};
struct Slot {
  std::atomic<int> state{0};  // 0 waiting, 1 taken, 2 done
  StageRecord record;
  double wallSeconds = 0;
};
static_assert(std::atomic<int>::is_always_lock_free, "the counters are shared between processes");
constexpr size_t k_slotsOffset =
    (sizeof(Counters) + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);

struct Shared {
  Counters* counters;
  Slot* slots;
};

void Work(Shared shared, const SimulationOptions& o, int total) {
  for (;;) {
    const int i = shared.counters->next.fetch_add(1);
    if (i >= total) return;
    Slot& slot = shared.slots[i];
    slot.state.store(1);
    const int stage = o.firstStage + i / o.runs, run = i % o.runs;
    const auto start = std::chrono::steady_clock::now();
    slot.record = PlayRun(stage, o.profile, RunSeed(o.seed, stage, run));
    slot.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    slot.state.store(2);
    shared.counters->done.fetch_add(1);
  }
}

StageSummary Summarise(int stage, const StageRecord* runs, int n) {
  StageSummary s;
  s.stage = stage;
  s.boss = IsBossStage(stage);
  s.runs = n;
  int launches = 0;
  double pieces = 0;
  for (int i = 0; i < n; ++i) {
    const StageRecord& r = runs[i];
    s.waves = std::max(s.waves, r.waves);
    s.wins += r.win;
    s.stuck += r.stuck;
    s.wavesCleared += r.wavesCleared;
    s.wavesReached += std::min(r.waves, r.wavesCleared + (r.win ? 0 : 1));
    s.coins += r.coinsEarned;
    s.gems += r.gemsEarned;
    s.maxLevel += r.maxLevel;
    s.gameSeconds += r.gameSeconds;
    launches += r.launches;
    for (size_t k = 0; k < r.fielded.size(); ++k) {
      s.fieldedPerLaunch[k] += r.fielded[k];
      pieces += r.fielded[k];
    }
  }
  if (n > 0) {
    s.winRate = double(s.wins) / n;
    for (double* v :
         {&s.wavesCleared, &s.wavesReached, &s.coins, &s.gems, &s.maxLevel, &s.gameSeconds})
      *v /= n;
  }
  if (launches > 0) {
    s.piecesPerLaunch = pieces / launches;
    for (double& v : s.fieldedPerLaunch) v /= launches;
  }
  return s;
}

}  // namespace

bool Simulate(const SimulationOptions& o, Simulation& out, std::string& error) {
  out = Simulation{};
  out.options = o;
  if (o.firstStage < 0 || o.lastStage < o.firstStage || o.runs < 1 || o.jobs < 1) {
    error = "the stages, runs and jobs must be a range from 0 upwards and counts of at least 1";
    return false;
  }
  const long long totalLong = (long long)(o.lastStage - o.firstStage + 1) * o.runs;
  if (totalLong > 10'000'000) {
    error = "at most 10000000 runs in one simulation";
    return false;
  }
  const int total = int(totalLong);
  const auto start = std::chrono::steady_clock::now();
  const size_t bytes = k_slotsOffset + sizeof(Slot) * size_t(total);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    error = fmt::format("cannot share memory with the workers: {}", std::strerror(errno));
    return false;
  }
  Shared shared{new (memory) Counters,
                reinterpret_cast<Slot*>(static_cast<char*>(memory) + k_slotsOffset)};
  for (int i = 0; i < total; ++i) new (&shared.slots[i]) Slot;
  const int jobs = std::min(o.jobs, total);
  std::fflush(nullptr);  // nothing buffered is written twice by the children
  std::vector<pid_t> workers;
  for (int w = 0; w < jobs; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      Work(shared, o, total);
      _exit(0);
    }
    if (pid < 0) {
      error = fmt::format("cannot start a worker process: {}", std::strerror(errno));
      break;
    }
    workers.push_back(pid);
  }
  std::string stopped;
  while (!workers.empty()) {
    for (size_t w = 0; w < workers.size();) {
      int status = 0;
      const pid_t r = waitpid(workers[w], &status, WNOHANG);
      if (r == 0) {
        ++w;
        continue;
      }
      if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && stopped.empty())
        stopped = WIFSIGNALED(status)
                      ? fmt::format("signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)))
                      : fmt::format("exit code {}", WEXITSTATUS(status));
      workers.erase(workers.begin() + long(w));
    }
    if (o.progress) o.progress(shared.counters->done.load(), total);
    if (!workers.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  bool ok = error.empty();
  if (shared.counters->done.load() < total) {
    for (int i = 0; i < total; ++i)
      if (shared.slots[i].state.load() != 2) {
        if (ok)
          error = fmt::format("a worker stopped ({}) during run {} of stage {}; no table was made",
                              stopped.empty() ? "no reason given" : stopped, i % o.runs,
                              o.firstStage + i / o.runs);
        break;
      }
    ok = false;
  }
  if (ok) {
    out.runs.reserve(size_t(total));
    for (int i = 0; i < total; ++i) {
      out.runs.push_back(shared.slots[i].record);
      out.workerSeconds += shared.slots[i].wallSeconds;
    }
    for (int stage = o.firstStage; stage <= o.lastStage; ++stage)
      out.stages.push_back(Summarise(
          stage, out.runs.data() + size_t(stage - o.firstStage) * size_t(o.runs), o.runs));
  }
  munmap(memory, bytes);
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ok;
}

// ---- Output.

namespace {

// The three kinds fielded most per launch, by name, most first (catalogue order on ties).
std::string MostFielded(const StageSummary& s) {
  std::vector<int> kinds;
  for (int k = 0; k < int(s.fieldedPerLaunch.size()); ++k)
    if (s.fieldedPerLaunch[size_t(k)] > 0) kinds.push_back(k);
  std::stable_sort(kinds.begin(), kinds.end(), [&s](int a, int b) {
    return s.fieldedPerLaunch[size_t(a)] > s.fieldedPerLaunch[size_t(b)];
  });
  std::string text;
  for (size_t i = 0; i < kinds.size() && i < 3; ++i) {
    const PieceData* data = PieceData::Find(PieceType(kinds[i]));
    text +=
        fmt::format("{}{} {:.1f}", i ? ", " : "", data ? data->Name : ToString(PieceType(kinds[i])),
                    s.fieldedPerLaunch[size_t(kinds[i])]);
  }
  return text;
}

}  // namespace

std::string FormatTable(const Simulation& s) {
  const SimulationOptions& o = s.options;
  std::string t =
      fmt::format("Stages {} to {} (0 is the first), {} runs each, {} profile, seed {}\n",
                  o.firstStage, o.lastStage, o.runs, ProfileName(o.profile), o.seed);
  t += fmt::format("{:>6} {:>4} {:>5} {:>6} {:>10} {:>7} {:>8} {:>6} {:>5}  {}\n", "stage", "boss",
                   "runs", "win %", "waves", "coins", "gems", "pieces", "level",
                   "most fielded per wave");
  for (const StageSummary& st : s.stages) {
    t += fmt::format(
        "{:>6} {:>4} {:>5} {:>6.1f} {:>10} {:>7.1f} {:>8.1f} {:>6.1f} {:>5.1f}  {}{}\n", st.stage,
        st.boss ? "boss" : "", st.runs, st.winRate * 100,
        fmt::format("{:.1f}/{}", st.wavesReached, st.waves), st.coins, st.gems, st.piecesPerLaunch,
        st.maxLevel, MostFielded(st), st.stuck ? fmt::format(" ({} stuck)", st.stuck) : "");
  }
  return t;
}

namespace {

// One stage's row as CSV and JSON both write it: the field's name, its number, and the decimals
// it is rounded to (those of the table; a count has none).
struct Field {
  std::string name;
  double value;
  int decimals;
};

std::vector<Field> Row(const StageSummary& st) {
  std::vector<Field> row = {
      {"stage", double(st.stage), 0},
      {"boss", st.boss ? 1.0 : 0.0, 0},
      {"waves", double(st.waves), 0},
      {"runs", double(st.runs), 0},
      {"wins", double(st.wins), 0},
      {"win_rate", st.winRate, 3},  // the table's percentage, one decimal
      {"waves_reached", st.wavesReached, 1},
      {"waves_cleared", st.wavesCleared, 1},
      {"coins", st.coins, 1},
      {"gems", st.gems, 1},
      {"pieces_per_wave", st.piecesPerLaunch, 1},
      {"max_level", st.maxLevel, 1},
      {"stuck", double(st.stuck), 0},
      {"game_seconds", st.gameSeconds, 1},
  };
  for (int k = 0; k < EnumCount<PieceType>(); ++k)
    if (PieceData::Find(PieceType(k)))
      row.push_back(
          {fmt::format("{}_per_wave", ToString(PieceType(k))), st.fieldedPerLaunch[size_t(k)], 1});
  return row;
}

// The number as the table rounds it (halves away from zero, as fmt's fixed notation does for
// the values a mean takes), as text and as a number.
double Rounded(double value, int decimals) {
  return std::stod(fmt::format("{:.{}f}", value, decimals));
}

}  // namespace

std::string FormatCsv(const Simulation& s) {
  std::string t;
  if (s.stages.empty()) return t;
  const std::vector<Field> header = Row(s.stages.front());
  for (size_t i = 0; i < header.size(); ++i) t += (i ? "," : "") + header[i].name;
  t += "\n";
  for (const StageSummary& st : s.stages) {
    const std::vector<Field> row = Row(st);
    for (size_t i = 0; i < row.size(); ++i)
      t += fmt::format("{}{:.{}f}", i ? "," : "", row[i].value, row[i].decimals);
    t += "\n";
  }
  return t;
}

std::string FormatJson(const Simulation& s) {
  const SimulationOptions& o = s.options;
  // Ordered: the fields come in the CSV's order.
  nlohmann::ordered_json stages = nlohmann::ordered_json::array();
  for (const StageSummary& st : s.stages) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (const Field& f : Row(st)) {
      if (f.name == "boss")
        row[f.name] = f.value != 0;
      else if (f.decimals == 0)
        row[f.name] = (long long)std::llround(f.value);
      else
        row[f.name] = Rounded(f.value, f.decimals);
    }
    stages.push_back(std::move(row));
  }
  nlohmann::ordered_json doc = {{"first_stage", o.firstStage},
                                {"last_stage", o.lastStage},
                                {"runs", o.runs},
                                {"profile", ProfileName(o.profile)},
                                {"seed", o.seed},
                                {"stages", stages}};
  return doc.dump(1) + "\n";
}

bool PlotWinRate(const Simulation& s, const std::string& path) {
  constexpr int W = 1000, H = 560;
  constexpr double left = 80, right = 30, top = 60, bottom = 70;
  const double plotW = W - left - right, plotH = H - top - bottom;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

  const int first = s.options.firstStage, last = s.options.lastStage;
  // Half a stage of room at both ends, so the first and last stages' marks stay inside.
  const double span = last - first + 1;
  auto xOf = [&](int shown) { return left + (shown - first + 0.5) / span * plotW; };
  auto yOf = [&](double rate) { return top + (1 - rate) * plotH; };
  auto text = [cr](const std::string& str, double x, double y, double size, double alignX,
                   double alignY, bool bold = false) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, str.c_str(), &e);
    cairo_move_to(cr, x - e.width * alignX - e.x_bearing, y - e.height * alignY - e.y_bearing);
    cairo_show_text(cr, str.c_str());
  };

  // Boss stages: a pale red band behind the plot.
  const double band = std::max(2.0, plotW / span * 0.8);
  for (const StageSummary& st : s.stages)
    if (st.boss) {
      cairo_set_source_rgba(cr, 0.85, 0.2, 0.2, 0.13);
      cairo_rectangle(cr, xOf(st.stage) - band / 2, top, band, plotH);
      cairo_fill(cr);
    }
  // Grid and the y axis: every 10 %.
  cairo_set_line_width(cr, 1);
  for (int p = 0; p <= 100; p += 10) {
    const double y = yOf(p / 100.0);
    cairo_set_source_rgb(cr, p % 50 == 0 ? 0.75 : 0.9, p % 50 == 0 ? 0.75 : 0.9,
                         p % 50 == 0 ? 0.75 : 0.9);
    cairo_move_to(cr, left, y + 0.5);
    cairo_line_to(cr, left + plotW, y + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(fmt::format("{}%", p), left - 8, y, 13, 1, 0.5);
  }
  // x ticks: about twelve labelled stages.
  // Labels on round stage numbers: a step of 1, 2 or 5 times a power of ten, about twelve.
  int step = 1;
  for (int unit = 1; span / step > 12; unit *= 10)
    for (int m : {1, 2, 5})
      if (span / step > 12) step = m * unit;
  cairo_set_line_width(cr, 1);
  for (int shown = first; shown <= last; ++shown) {
    const bool label = shown % step == 0;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, xOf(shown) + 0.5, top + plotH);
    cairo_line_to(cr, xOf(shown) + 0.5, top + plotH + (label ? 7 : 3));
    cairo_stroke(cr);
    if (label) text(fmt::format("{}", shown), xOf(shown), top + plotH + 12, 13, 0.5, 0);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1.5);
  cairo_rectangle(cr, left, top, plotW, plotH);
  cairo_stroke(cr);
  // The win rate: a line through every stage, a dot per stage (red diamonds on boss stages).
  cairo_set_source_rgb(cr, 0.1, 0.35, 0.7);
  cairo_set_line_width(cr, 2.5);
  for (size_t i = 0; i < s.stages.size(); ++i) {
    const double x = xOf(s.stages[i].stage), y = yOf(s.stages[i].winRate);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
  const double dot = s.stages.size() > 200 ? 1.5 : 4;
  for (const StageSummary& st : s.stages) {
    const double x = xOf(st.stage), y = yOf(st.winRate);
    if (st.boss) {
      cairo_set_source_rgb(cr, 0.8, 0.15, 0.15);
      cairo_move_to(cr, x, y - dot * 1.5);
      cairo_line_to(cr, x + dot * 1.5, y);
      cairo_line_to(cr, x, y + dot * 1.5);
      cairo_line_to(cr, x - dot * 1.5, y);
      cairo_close_path(cr);
    } else {
      cairo_set_source_rgb(cr, 0.1, 0.35, 0.7);
      cairo_arc(cr, x, y, dot, 0, 2 * M_PI);
    }
    cairo_fill(cr);
  }
  // Titles and the legend.
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  text(fmt::format("Win rate by stage: {} runs per stage, {} profile, seed {}", s.options.runs,
                   ProfileName(s.options.profile), s.options.seed),
       W / 2.0, 22, 17, 0.5, 0.5, true);
  text("Stage (0 is the first)", left + plotW / 2, H - 22, 15, 0.5, 0.5, true);
  cairo_save(cr);
  cairo_translate(cr, 24, top + plotH / 2);
  cairo_rotate(cr, -M_PI / 2);
  text("Win rate", 0, 0, 15, 0.5, 0.5, true);
  cairo_restore(cr);
  const double lx = left + plotW - 210, ly = 44;
  cairo_set_source_rgba(cr, 0.85, 0.2, 0.2, 0.13);
  cairo_rectangle(cr, lx + 100, ly - 8, 14, 16);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.8, 0.15, 0.15);
  cairo_move_to(cr, lx + 107, ly - 6);
  cairo_line_to(cr, lx + 113, ly);
  cairo_line_to(cr, lx + 107, ly + 6);
  cairo_line_to(cr, lx + 101, ly);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.1, 0.35, 0.7);
  cairo_arc(cr, lx + 7, ly, 4, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  text("stage", lx + 16, ly, 13, 0, 0.5);
  text("boss stage", lx + 120, ly, 13, 0, 0.5);

  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace tools
