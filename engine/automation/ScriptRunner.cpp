/*
 * Runs a text script against the runtime one line at a time, turning each line into queued input,
 * a hook call or a pause counted in frames. BeforeFrame belongs before each frame step: it
 * executes lines until a wait, a queued step, the script's end or a failure stops it, and RunToEnd
 * alternates it with StepFrame. The parsing helpers report trouble through Fail, which records the
 * status and text and returns false, and that false travels up through Execute to BeforeFrame.
 * Once the status has left Running, no further line is read.
 */
#include "engine/automation/ScriptRunner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Compat.h"
#include "engine/core/Time.h"
#include "engine/core/WholeFile.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Splits on whitespace without any quoting, so a file or button name cannot contain a space. The
// '\r' of a CRLF line ending is dropped here too.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) words.push_back(w);
  return words;
}

// The whole word must be a number, so "1.5x" is refused. The tests run in this order because
// callers pass an uninitialised float, which may be read only after a successful parse.
bool ParseFloat(const std::string& s, float& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = compat::FromChars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

// "12.5" is refused because parsing stops at the dot, and a value too large for an int comes back
// as an error code.
bool ParseInt(const std::string& s, int& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// Game seconds to frames, to the nearest frame; `seconds` is already checked to be in range.
long FramesFor(float seconds) {
  // Rounding rather than truncating matters: 0.1 s at 1/30 s a frame gives 3 even when the
  // quotient lands just below it.
  return long(std::lround(double(seconds) / double(Time::kFrameTime)));
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Matches lower-case names with spaces, so Execute lowers the word and turns '_' into ' ' before
// asking.
bool ScriptRunner::KnownKey(const std::string& name) {
  if (name.size() == 1)
    return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  static const char* const k_names[] = {
      "space", "escape", "return",   "tab", "backspace", "delete",    "insert", "home",
      "end",   "pageup", "pagedown", "up",  "down",      "left",      "right",  "ac back",
      "f1",    "f2",     "f3",       "f4",  "f5",        "f6",        "f7",     "f8",
      "f9",    "f10",    "f11",      "f12", "wheel up",  "wheel down"};
  for (const char* known : k_names)
    if (name == known) return true;
  return false;
}

ScriptRunner::ScriptRunner(std::istream& in, std::string sourceName, Runtime& runtime, Hooks hooks)
    : _in(in), _source(std::move(sourceName)), _runtime(runtime), _hooks(std::move(hooks)) {
  // Three hooks get defaults; screenshot, resize and fullScreen may stay empty, and their commands
  // then fail. The default findButton holds the runtime by reference, so the runtime must outlive
  // the runner.
  if (!_hooks.findButton)
    _hooks.findButton = [&runtime](const std::string& name) { return runtime.ButtonCenter(name); };
  if (!_hooks.writeDump)
    _hooks.writeDump = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
  if (!_hooks.writeFile)
    _hooks.writeFile = [](const std::string& path, const std::string& text, std::string& error) {
      return WriteWholeFile(path, text, error);
    };
}

ScriptRunner::Status ScriptRunner::RunToEnd(long maxFrames) {
  for (long frame = 0; frame < maxFrames; ++frame) {
    if (BeforeFrame() != Status::Running) return _status;
    _runtime.StepFrame();
  }
  // One more call after the last step, so that lines due by then still run. A script of just "wait
  // 1" (30 frames) finishes with maxFrames 30, but is still Running with 29.
  return BeforeFrame();
}

std::string ScriptRunner::Echoed(const std::string& text, size_t max) {
  // Control bytes (a NUL, an escape) are shown as \xNN, so a message never writes them to the
  // terminal.
  std::string shown;
  size_t i = 0;
  for (; i < text.size() && shown.size() < max; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up are copied as they are, which keeps UTF-8 text readable.
    if ((c < 0x20 && c != '\t') || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown.push_back(char(c));
    }
  }
  if (i == text.size()) return shown;
  // Back to the first byte of a UTF-8 character, so the cut never splits one.
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
    // One pop per step back is right for valid UTF-8, whose multi-byte characters were copied byte
    // for byte. With max 4, "abc€" stops after the first byte of the euro sign, drops it and gives
    // "abc...".
    --i;
    shown.pop_back();
  }
  return shown + "...";
}

// Always returns false, so a caller can fail and leave in one statement.
bool ScriptRunner::Fail(const std::string& message, Failure kind) {
  _status = Status::Failed;
  _failure = kind;
  _error = _source + ":" + std::to_string(_lineNo) + ": " + Echoed(message, 2 * k_maxEchoed) +
           ": \"" + Echoed(_line) + "\"";
  return false;
}

// The next line into _line, read up to k_maxLineBytes; false at the script's end (Finished) or
// for a line too long (Failed).
bool ScriptRunner::ReadLine() {
  std::streambuf* in = _in.rdbuf();
  _line.clear();
  // Tells an empty line from the end of the script; a last line without a line break still counts
  // as a line.
  bool any = false;
  for (;;) {
    const int c = in ? in->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      if (!any) {
        _status = Status::Finished;
        return false;
      }
      break;
    }
    any = true;
    if (c == '\n') break;
    // Tested after the line break, so a line of exactly k_maxLineBytes passes.
    if (_line.size() == k_maxLineBytes) {
      // The normal count below is skipped on this path, and the message must name this line.
      ++_lineNo;
      return Fail("a line longer than " + SizeText(k_maxLineBytes) +
                  " (is this a script? lines end with a line break)");
    }
    _line.push_back(char(c));
  }
  ++_lineNo;
  // A UTF-8 byte order mark would otherwise become part of the first command's name.
  if (_lineNo == 1 && _line.compare(0, 3, "\xEF\xBB\xBF") == 0) _line.erase(0, 3);
  return true;
}

// A script point (world units, or pixels from the top left corner with "screen") as the
// engine's screen point (pixels from the bottom left corner); it must lie on the screen.
bool ScriptRunner::ScreenPoint(float x, float y, bool pixels, Vec2& screen) {
  if (pixels) {
    // Flips y: on a screen 960 high, y 0 at the top becomes 960. The edges themselves are accepted
    // below.
    screen = {x, float(Screen::height) - y};
  } else {
    Camera* cam = Camera::Main();
    if (!cam) return Fail("no camera to convert world units (use \"screen\")");
    screen = cam->WorldToScreenPoint({x, y, 0});
  }
  // The finite tests are needed because every comparison with NaN is false, so a NaN would pass
  // the range checks.
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || screen.x < 0 || screen.y < 0 ||
      screen.x > float(Screen::width) || screen.y > float(Screen::height)) {
    std::ostringstream where;
    where << "the point " << x << " " << y << (pixels ? " (pixels)" : " (world units)")
          << " is off the " << Screen::width << "x" << Screen::height << " screen";
    return Fail(where.str());
  }
  return true;
}

bool ScriptRunner::ParsePoint(const std::vector<std::string>& args, size_t first, Vec2& screen) {
  float x, y;
  if (args.size() < first + 2 || !ParseFloat(args[first], x) || !ParseFloat(args[first + 1], y))
    return Fail("expected two numbers");
  // For "tap 100 200 screen", first is 1 and the optional word is args[3]; any other word there
  // fails the count check below.
  const bool pixels = args.size() > first + 2 && args[first + 2] == "screen";
  if (args.size() > first + 2 + (pixels ? 1 : 0))
    return Fail("expected X Y, or X Y screen, and nothing more");
  return ScreenPoint(x, y, pixels, screen);
}

ScriptRunner::Status ScriptRunner::BeforeFrame() {
  if (_status != Status::Running) return _status;
  for (;;) {
    // "wait 1" sets 30, and the loop comes straight back here, so 30 calls return before the next
    // line is read. A wait that rounds to 0 frames lets the next line run before the same frame.
    if (_framesToWait > 0) {
      --_framesToWait;
      return _status;
    }
    if (_runtime.HasQueuedSteps()) return _status;  // the runtime runs one step per frame
    if (!ReadLine()) return _status;
    if (!Execute(_line)) return _status;
    // Needed for quit, which succeeds but sets Finished.
    if (_status != Status::Running) return _status;
  }
}

bool ScriptRunner::Execute(const std::string& line) {
  auto args = Split(line);
  // Split never yields an empty word, so the first character exists.
  if (args.empty() || args[0][0] == '#') return true;
  const std::string& cmd = args[0];
  Vec2 a, b;
  if (cmd == "wait") {
    float s;
    // The upper bound also keeps the frame count within a long.
    if (args.size() != 2 || !ParseFloat(args[1], s) || s < 0 || s > k_maxWaitSeconds)
      return Fail("wait needs a number of seconds from 0 to " + std::to_string(k_maxWaitSeconds));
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
    // The seconds may be left out: in "drag 0 0 5 5 screen" next stays at 5, while in "drag 0 0 5
    // 5 2 screen" it moves to 6 before the test for screen.
    if (args.size() > next && args[next] != "screen") {
      if (!ParseFloat(args[next], seconds) || seconds < 0 || seconds > k_maxDragSeconds)
        return Fail("a drag lasts from 0 to " + std::to_string(k_maxDragSeconds) + " seconds");
      ++next;
    }
    bool pixels = args.size() > next && args[next] == "screen";
    if (args.size() > next + (pixels ? 1 : 0)) return Fail("too many arguments");
    // Both ends are checked before queueing, so a bad end point leaves no half drag behind.
    if (!ScreenPoint(x1, y1, pixels, a) || !ScreenPoint(x2, y2, pixels, b)) return false;
    _runtime.QueueDrag(a, b, seconds);
    return true;
  }
  if (cmd == "click") {
    if (args.size() != 2) return Fail("click needs one button name");
    // The button is looked up when the line runs, after earlier queued steps are done.
    std::optional<Vec2> at = _hooks.findButton ? _hooks.findButton(args[1]) : std::nullopt;
    if (!at) return Fail("no button called " + Echoed(args[1]) + " is shown");
    _runtime.QueueTap(*at);
    return true;
  }
  if (cmd == "key") {
    if (args.size() != 2) return Fail("key needs one key name");
    std::string name = Lower(args[1]);
    for (char& c : name)
      if (c == '_') c = ' ';  // a name of two words, such as "ac back", is written ac_back
    if (!KnownKey(name))
      return Fail("no key called " + Echoed(args[1]) +
                  " (a letter, a digit, space, escape, return, tab, backspace, delete, the arrows "
                  "up down left right, f1 to f12, ac_back, or the mouse wheel's wheel_up and "
                  "wheel_down)");
    _runtime.QueueKey(name);
    return true;
  }
  if (cmd == "dump") {
    if (args.size() > 2) return Fail("dump takes at most a file name");
    std::string text = _runtime.Dump().dump();
    if (args.size() == 2) {
      std::string error;
      if (!_hooks.writeFile(args[1], text + "\n", error)) return Fail(error, Failure::File);
    } else {
      _hooks.writeDump(text);
    }
    return true;
  }
  if (cmd == "screenshot") {
    if (args.size() != 2) return Fail("screenshot needs a file name");
    // Used only when there is no hook; a failing hook can replace the text, and that failure is
    // marked as File.
    std::string error = "no renderer";
    if (!_hooks.screenshot) return Fail(error);
    if (!_hooks.screenshot(args[1], error)) return Fail(error, Failure::File);
    return true;
  }
  if (cmd == "resize") {
    int w = 0, h = 0;
    if (args.size() != 3 || !ParseInt(args[1], w) || !ParseInt(args[2], h) || w < 160 || h < 160 ||
        w > 8192 || h > 8192)
      return Fail("resize needs a width and a height in pixels, 160 to 8192 each");
    // With no hook this text is reported as it stands; otherwise the hook may overwrite it.
    std::string error = "the screen cannot be resized";
    if (!_hooks.resize || !_hooks.resize(w, h, error)) return Fail(error);
    return true;
  }
  if (cmd == "fullscreen") {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
      return Fail("fullscreen needs on or off");
    std::string error = "there is no window to put into full screen";
    if (!_hooks.fullScreen || !_hooks.fullScreen(args[1] == "on", error)) return Fail(error);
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
