#include "engine/backend/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/WholeFile.h"
#include "engine/render/Screen.h"

namespace engine {

Application::Application(AppConfig config, Runtime& runtime, std::unique_ptr<Backend> backend)
    : _config(std::move(config)), _runtime(runtime), _backend(std::move(backend)) {}

Application::~Application() = default;

bool Application::Open(std::string& error) {
  return _backend->Open(Screen::width, Screen::height, error);
}

std::unique_ptr<ScriptRunner> Application::MakeRunner(std::istream& in, const std::string& name) {
  ScriptRunner::Hooks hooks;
  hooks.screenshot = [this](const std::string& path, std::string& error) {
    return _backend->Screenshot(GetWorld(), path, error);
  };
  hooks.resize = [this](int width, int height, std::string& error) {
    return _backend->Resize(width, height, error);
  };
  hooks.fullScreen = [this](bool on, std::string& error) {
    return _backend->SetFullScreen(on, error);
  };
  return std::make_unique<ScriptRunner>(in, name, _runtime, std::move(hooks));
}

void Application::ReportFirstFrame() const {
  if (!_config.reportFirstFrame) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(
      stderr, "fleetforge: first frame shown at %lld ns\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stderr);
}

int Application::Run() {
  // A script file is read whole (a regular file within its limit); standard input is read a
  // line at a time as it comes, so another program can play line by line.
  std::istringstream file;
  std::istream* in = nullptr;
  if (_config.scriptPath == "-") {
    in = &std::cin;
  } else if (!_config.scriptPath.empty()) {
    std::string text, error;
    if (!ReadWholeFile(_config.scriptPath, ScriptRunner::k_maxFileBytes, "a script", text, error)) {
      std::cerr << "fleetforge: --script: " << error << "\n";
      return 4;  // a file that cannot be read
    }
    file.str(std::move(text));
    in = &file;
  }
  std::unique_ptr<ScriptRunner> runner;
  if (in) runner = MakeRunner(*in, _config.scriptPath == "-" ? "stdin" : _config.scriptPath);

  // -1 while the script goes on; otherwise the exit code (0 finished, 3 a line failed, 4 a file
  // it writes could not be written).
  auto scriptTick = [&]() -> int {
    if (!runner) return -1;
    auto status = runner->BeforeFrame();
    if (status == ScriptRunner::Status::Failed) {
      std::cerr << "fleetforge: " << runner->Error() << "\n";
      return runner->FailureKind() == ScriptRunner::Failure::File ? 4 : 3;
    }
    if (status == ScriptRunner::Status::Finished) return 0;
    return -1;
  };

  // Steps per shown frame: 1, or more while the game runs fast (a battle at 2x or 4x). Every
  // step is the same 1/30 s of game time, so a run gives the same game at any speed.
  auto stepsPerShownFrame = [this] {
    const int n = _stepsPerShownFrame ? _stepsPerShownFrame() : 1;
    return n < 1 ? 1 : (n > k_maxStepsPerShownFrame ? k_maxStepsPerShownFrame : n);
  };

  if (!_backend->RealTime()) {
    for (long frame = 0;;) {
      if (!_backend->PumpEvents()) return 0;
      for (int i = 0, n = stepsPerShownFrame(); i < n; ++i, ++frame) {
        int code = scriptTick();
        if (code >= 0) return code;
        if (!runner && _config.frames >= 0 && frame >= _config.frames) return 0;
        StepFrame();
      }
      ++_shownFrames;
      _backend->Present(GetWorld());
      if (_shownFrames == 1) ReportFirstFrame();
    }
  }

  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  double accumulator = 0;
  for (;;) {
    if (!_backend->PumpEvents()) return 0;
    uint64_t now = SDL_GetPerformanceCounter();
    accumulator += double(now - last) / double(freq);
    last = now;
    int passes = 0;
    while (accumulator >= Time::kFrameTime && passes < k_maxCatchUp) {
      for (int i = 0, n = stepsPerShownFrame(); i < n; ++i) {
        int code = scriptTick();
        if (code >= 0) return code;
        StepFrame();
      }
      accumulator -= Time::kFrameTime;
      ++passes;
    }
    if (passes == k_maxCatchUp) accumulator = 0;  // drop the backlog after a long stall
    if (passes > 0) {
      ++_shownFrames;
      _backend->Present(GetWorld());
      if (_shownFrames == 1) ReportFirstFrame();
    }
    double wait = Time::kFrameTime - accumulator;
    if (wait > 0.002) SDL_Delay(Uint32(wait * 1000.0 - 1.0));
  }
}

int Application::Pass(ScriptRunner* runner) {
  if (!_backend->PumpEvents()) return 0;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t now = SDL_GetPerformanceCounter();
  if (!_passStarted) {  // the first pass shows a frame at once
    _passStarted = true;
    _passLast = now;
    _passAccumulator = Time::kFrameTime;
  }
  _passAccumulator += double(now - _passLast) / double(freq);
  _passLast = now;
  const int steps = _stepsPerShownFrame ? _stepsPerShownFrame() : 1;
  const int n = steps < 1 ? 1 : (steps > k_maxStepsPerShownFrame ? k_maxStepsPerShownFrame : steps);
  int passes = 0;
  while (_passAccumulator >= Time::kFrameTime && passes < k_maxCatchUp) {
    for (int i = 0; i < n; ++i) {
      if (runner && runner->GetStatus() == ScriptRunner::Status::Running) {
        if (runner->BeforeFrame() == ScriptRunner::Status::Failed) {
          std::cerr << "fleetforge: " << runner->Error() << "\n";
          return runner->FailureKind() == ScriptRunner::Failure::File ? 4 : 3;
        }
      }
      StepFrame();
    }
    _passAccumulator -= Time::kFrameTime;
    ++passes;
  }
  if (passes == k_maxCatchUp) _passAccumulator = 0;  // drop the backlog after a long stall
  if (passes > 0) {
    ++_shownFrames;
    _backend->Present(GetWorld());
    if (_shownFrames == 1) ReportFirstFrame();
  }
  return -1;
}

}  // namespace engine
