// Start-up of the real game, from the moment the process is started to its first shown frame:
// the game binary is spawned with --report-first-frame, which makes it write the monotonic clock
// at its first shown frame to standard error, and that is set against the clock read just before
// the spawn. Nothing of the start is left out: the loader, the libraries, the saved progress,
// the fonts, the loading scene's pictures and the first frame.
//
// Each mode runs once on an empty data folder (a first start: no painted pictures kept yet, so
// everything is painted and the cache written) and then `--runs` times on that folder (every
// later start, pictures read back). Headless always; in a window as well when a display is
// there (run under xvfb-run for one). The machine is shared, so the figures are medians.
//
//   build/bench/startup_bench [--runs N] [--binary PATH]
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/bench/startup_bench
//
// Last line: first_frame_ms=M (headless, later starts) with the first start and the window.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

#ifndef FF_GAME_BINARY
#define FF_GAME_BINARY "fleetforge"
#endif

struct Run {
  bool ok = false;
  double ms = 0;      // process start to the first shown frame
  double exitMs = 0;  // process start to its end
};

// Starts the game with `args`, returns when it has ended.
Run StartOnce(const std::string& binary, const std::vector<std::string>& args) {
  Run run;
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFd[1]);
  if (spawned != 0) {
    close(pipeFd[0]);
    std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", binary.c_str(),
                 std::strerror(spawned));
    return run;
  }
  std::string err;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) err.append(buf, size_t(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = std::chrono::steady_clock::now();
  const char* key = "first frame shown at ";
  const size_t at = err.find(key);
  if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "startup_bench: no first frame reported (exit %d): %s\n",
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.c_str());
    return run;
  }
  const long long ns = std::atoll(err.c_str() + at + std::strlen(key));
  const long long start =
      std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
  run.ok = true;
  run.ms = double(ns - start) / 1e6;
  run.exitMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  return run;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Mode {
  double first = 0;  // the first start, on an empty data folder
  double median = 0, low = 0, high = 0, exitMedian = 0;
  bool ok = false;
};

Mode Measure(const std::string& binary, const std::string& name, std::vector<std::string> args,
             int runs, const std::filesystem::path& root) {
  Mode m;
  const std::filesystem::path dir = root / name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  const std::string script = (root / "script.txt").string();
  args.insert(args.end(), {"--script", script, "--data-dir", dir.string(), "--seed", "1",
                           "--report-first-frame"});
  Run first = StartOnce(binary, args);
  if (!first.ok) return m;
  m.first = first.ms;
  std::vector<double> times, exits;
  for (int i = 0; i < runs; ++i) {
    Run r = StartOnce(binary, args);
    if (!r.ok) return m;
    times.push_back(r.ms);
    exits.push_back(r.exitMs);
  }
  m.ok = true;
  m.median = Median(times);
  m.low = *std::min_element(times.begin(), times.end());
  m.high = *std::max_element(times.begin(), times.end());
  m.exitMedian = Median(exits);
  std::printf(
      "%-8s first start %7.1f ms; later starts median %7.1f ms (min %.1f, max %.1f, "
      "%d runs); whole run median %.1f ms\n",
      name.c_str(), m.first, m.median, m.low, m.high, runs, m.exitMedian);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  std::string binary = FF_GAME_BINARY;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--binary") == 0 && i + 1 < argc) binary = argv[++i];
  }
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("startup_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  // A few frames, then the end: the first frame is shown after the first step.
  std::ofstream(root / "script.txt") << "wait 0.1\nquit\n";

  std::printf("process start to first shown frame of %s\n", binary.c_str());
  Mode headless = Measure(binary, "headless", {"--headless"}, runs, root);
  Mode window;
  if (std::getenv("DISPLAY"))
    window = Measure(binary, "window", {"--window", "540x960"}, runs, root);
  else
    std::printf("window   not measured: no display (run under xvfb-run for one)\n");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  if (!headless.ok) return 1;
  if (window.ok)
    std::printf(
        "first_frame_ms=%.1f first_start_ms=%.1f window_ms=%.1f window_first_start_ms=%.1f\n",
        headless.median, headless.first, window.median, window.first);
  else
    std::printf("first_frame_ms=%.1f first_start_ms=%.1f\n", headless.median, headless.first);
  return 0;
}
