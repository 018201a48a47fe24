#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) words.push_back(w);
  return words;
}

bool ParseFloat(const std::string& s, float& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

long FramesFor(float seconds) { return Runtime::FramesFor(seconds); }
}  // namespace

ScriptRunner::ScriptRunner(std::istream& in, std::string sourceName, Runtime& runtime,
                           Hooks hooks)
    : _in(in), _source(std::move(sourceName)), _runtime(runtime), _hooks(std::move(hooks)) {
  if (!_hooks.findButton)
    _hooks.findButton = [&runtime](const std::string& name) { return runtime.ButtonCenter(name); };
  if (!_hooks.writeDump)
    _hooks.writeDump = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
}

ScriptRunner::Status ScriptRunner::RunToEnd(long maxFrames) {
  for (long frame = 0; frame < maxFrames; ++frame) {
    if (BeforeFrame() != Status::Running) return _status;
    _runtime.StepFrame();
  }
  return BeforeFrame();
}

bool ScriptRunner::Fail(const std::string& message) {
  _status = Status::Failed;
  _error = _source + ":" + std::to_string(_lineNo) + ": " + message + ": \"" + _line + "\"";
  return false;
}

bool ScriptRunner::ParsePoint(const std::vector<std::string>& args, size_t first, Vec2& screen) {
  float x, y;
  if (args.size() < first + 2 || !ParseFloat(args[first], x) || !ParseFloat(args[first + 1], y))
    return Fail("expected two numbers");
  bool pixels = args.size() > first + 2 && args[first + 2] == "screen";
  if (pixels) {
    screen = {x, y};
    return true;
  }
  Camera* cam = Camera::Main();
  if (!cam) return Fail("no camera to convert world units (use \"screen\")");
  screen = cam->WorldToScreenPoint({x, y, 0});
  return true;
}

ScriptRunner::Status ScriptRunner::BeforeFrame() {
  if (_status != Status::Running) return _status;
  for (;;) {
    if (_framesToWait > 0) {
      --_framesToWait;
      return _status;
    }
    if (_runtime.HasQueuedSteps()) return _status;  // the runtime runs one step per frame
    if (!std::getline(_in, _line)) {
      _status = Status::Finished;
      return _status;
    }
    ++_lineNo;
    if (!Execute(_line)) return _status;
    if (_status != Status::Running) return _status;
  }
}

bool ScriptRunner::Execute(const std::string& line) {
  auto args = Split(line);
  if (args.empty() || args[0][0] == '#') return true;
  const std::string& cmd = args[0];
  Vec2 a, b;
  if (cmd == "wait") {
    float s;
    if (args.size() != 2 || !ParseFloat(args[1], s) || s < 0)
      return Fail("wait needs a number of seconds");
    _framesToWait = FramesFor(s);
    return true;
  }
  if (cmd == "press" || cmd == "move" || cmd == "release") {
    if (!ParsePoint(args, 1, a)) return false;
    if (cmd == "press")
      _runtime.QueuePress(a);
    else if (cmd == "move")
      _runtime.QueueMove(a);
    else
      _runtime.QueueRelease(a);
    return true;
  }
  if (cmd == "tap") {
    if (!ParsePoint(args, 1, a)) return false;
    _runtime.QueueTap(a);
    return true;
  }
  if (cmd == "drag") {
    float x1, y1, x2, y2, seconds = Runtime::k_dragSeconds;
    if (args.size() < 5 || !ParseFloat(args[1], x1) || !ParseFloat(args[2], y1) ||
        !ParseFloat(args[3], x2) || !ParseFloat(args[4], y2))
      return Fail("drag needs X1 Y1 X2 Y2 [SECONDS] [screen]");
    size_t next = 5;
    if (args.size() > next && args[next] != "screen") {
      if (!ParseFloat(args[next], seconds) || seconds < 0) return Fail("bad drag duration");
      ++next;
    }
    bool pixels = args.size() > next && args[next] == "screen";
    if (args.size() > next + (pixels ? 1 : 0)) return Fail("too many arguments");
    if (pixels) {
      a = {x1, y1};
      b = {x2, y2};
    } else {
      Camera* cam = Camera::Main();
      if (!cam) return Fail("no camera to convert world units (use \"screen\")");
      a = cam->WorldToScreenPoint({x1, y1, 0});
      b = cam->WorldToScreenPoint({x2, y2, 0});
    }
    _runtime.QueueDrag(a, b, seconds);
    return true;
  }
  if (cmd == "click") {
    if (args.size() != 2) return Fail("click needs one button name");
    std::optional<Vec2> at = _hooks.findButton ? _hooks.findButton(args[1]) : std::nullopt;
    if (!at) return Fail("no button called " + args[1] + " is shown");
    _runtime.QueueTap(*at);
    return true;
  }
  if (cmd == "key") {
    if (args.size() != 2) return Fail("key needs one key name");
    _runtime.QueueKey(args[1]);
    return true;
  }
  if (cmd == "dump") {
    if (args.size() > 2) return Fail("dump takes at most a file name");
    std::string text = _runtime.Dump().dump();
    if (args.size() == 2) {
      std::ofstream out(args[1]);
      out << text << '\n';
      if (!out) return Fail("cannot write " + args[1]);
    } else {
      _hooks.writeDump(text);
    }
    return true;
  }
  if (cmd == "screenshot") {
    if (args.size() != 2) return Fail("screenshot needs a file name");
    std::string error = "no renderer";
    if (!_hooks.screenshot || !_hooks.screenshot(args[1], error)) return Fail(error);
    return true;
  }
  if (cmd == "resize") {
    int w = 0, h = 0;
    if (args.size() != 3 || !ParseInt(args[1], w) || !ParseInt(args[2], h) || w <= 0 || h <= 0)
      return Fail("resize needs a width and a height in pixels");
    std::string error = "the screen cannot be resized";
    if (!_hooks.resize || !_hooks.resize(w, h, error)) return Fail(error);
    return true;
  }
  if (cmd == "quit") {
    if (args.size() != 1) return Fail("quit takes no arguments");
    _status = Status::Finished;
    return true;
  }
  return Fail("unknown command");
}

}  // namespace engine
