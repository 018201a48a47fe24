/*
 * Streams a window run's input to disk and names the result by how the run ended. Start opens the
 * recorder, adds the observers and, for a kept recording, prepares the paths in static buffers and
 * arms the crash handlers. AfterFrame marks a broken rule in s_broken, which picks the name later.
 * Either KeepAfterCrash or EndCleanly does the rename, and s_armed lets only one of them do it. As
 * this state is static, it serves one kept recording at a time.
 */
#include "devtools/RunRecording.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>

#include "devtools/Replay.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// What a fatal signal or an uncaught exception renames, prepared at start: a signal handler may
// only call rename and the like, so nothing is built there.
char s_runningPath[4096];
char s_crashPath[4096];
char s_brokenPath[4096];
volatile std::sig_atomic_t s_broken = 0;
volatile std::sig_atomic_t s_armed = 0;
std::terminate_handler s_previousTerminate = nullptr;

// Disarms before renaming, because the abort in OnTerminate raises SIGABRT and comes through here
// again.
void KeepAfterCrash() {
  if (!s_armed) return;
  s_armed = 0;
  std::rename(s_runningPath, s_broken ? s_brokenPath : s_crashPath);
}

extern "C" void OnFatalSignal(int sig) {
  KeepAfterCrash();
  // With the default action back, raising the signal again ends the process as that signal would
  // have without the handler.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnTerminate() {
  KeepAfterCrash();
  if (s_previousTerminate) s_previousTerminate();
  std::abort();
}

bool Copy(char (&to)[4096], const std::string& from) {
  // The extra one is for the terminating zero: 4095 characters fit, 4096 are refused rather than
  // cut to a different path.
  if (from.size() + 1 > sizeof to) return false;
  std::snprintf(to, sizeof to, "%s", from.c_str());
  return true;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// Without EndCleanly the runtime must still be alive here, and the recording keeps its running
// name, which the next Start sets aside.
RunRecording::~RunRecording() {
  if (_runtime) {
    _runtime->RemoveFrameObserver(this);
    _runtime->RemoveFrameObserver(&_rules);
  }
  s_armed = 0;
}

bool RunRecording::Start(Runtime& runtime, const std::string& dataDir, const std::string& file,
                         uint64_t seed, float readyDelay, std::string& error) {
  namespace fs = std::filesystem;
  _explicit = !file.empty();
  _dataDir = dataDir;
  _stamp = Stamp();
  std::string path = file;
  if (!_explicit) {
    path = (fs::path(dataDir) / k_running).string();
    std::error_code ec;
    // Has to happen before the recorder opens, since it takes this same path.
    if (fs::exists(path, ec)) {
      const fs::path kept = fs::path(dataDir) / ("recording-unfinished-" + _stamp + ".ffrec");
      fs::rename(path, kept, ec);
      if (!ec)
        std::cerr << "fleetforge: the last run ended without closing; its recording is "
                  << kept.string() << "\n";
    }
  }
  const Recording header = RecordingHeader(seed, readyDelay);
  // Failing here leaves _runtime null, so EndCleanly and the destructor have nothing to undo.
  if (!_recorder.Open(path, header, error)) return false;
  _recorder.Attach(runtime, StateOf(runtime), StateHashSkip());
  _runtime = &runtime;
  runtime.AddFrameObserver(&_rules);
  runtime.AddFrameObserver(this);
  if (!_explicit) {
    const std::string crash =
        (fs::path(dataDir) / ("recording-crash-" + _stamp + ".ffrec")).string();
    const std::string broken =
        (fs::path(dataDir) / ("recording-broken-rule-" + _stamp + ".ffrec")).string();
    // Armed only once all three paths are in place, so a handler never renames with a half-filled
    // buffer.
    if (Copy(s_runningPath, path) && Copy(s_crashPath, crash) && Copy(s_brokenPath, broken)) {
      s_broken = 0;
      s_armed = 1;
      for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, OnFatalSignal);
      s_previousTerminate = std::set_terminate(OnTerminate);
    }
  }
  return true;
}

void RunRecording::AfterFrame(uint64_t) {
  if (_reported || !_rules.Broken()) return;
  _reported = true;
  s_broken = 1;
  std::cerr << "fleetforge: " << _rules.Broken()->Describe() << "\n";
  std::cerr << "fleetforge: the run's recording will be kept"
            << (_explicit ? " as " + _recorder.Path() : std::string(" as ") + s_brokenPath)
            << " (replay it with fleetforge --replay FILE)\n";
}

bool RunRecording::EndCleanly() {
  // A run that never started, or has already ended, counts as success.
  if (!_runtime) return true;
  _runtime->RemoveFrameObserver(this);
  _runtime->RemoveFrameObserver(&_rules);
  _recorder.Finish();
  // Asked after Finish, so an error in the last write counts too.
  const bool whole = _recorder.WriteError().empty();
  if (!whole) std::cerr << "fleetforge: " << _recorder.WriteError() << "\n";
  _runtime = nullptr;
  if (!s_armed) return whole;
  s_armed = 0;
  std::signal(SIGSEGV, SIG_DFL);
  std::signal(SIGBUS, SIG_DFL);
  std::signal(SIGFPE, SIG_DFL);
  std::signal(SIGILL, SIG_DFL);
  std::signal(SIGABRT, SIG_DFL);
  std::error_code ec;
  // A run that broke a rule keeps its dated name even when the window closed normally, so the next
  // clean run doesn't replace it.
  const std::string kept =
      s_broken ? std::string(s_brokenPath) : (std::filesystem::path(_dataDir) / k_lastRun).string();
  std::filesystem::rename(s_runningPath, kept, ec);
  return whole;
}
