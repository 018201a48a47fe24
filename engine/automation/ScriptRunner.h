#pragma once
// The automation script: commands executed between frames, so tests, bug reports, balance tools
// and bots can play the real game.
//
//   wait SECONDS                          advance frames for that much game time
//   press X Y | move X Y | release X Y    the pointer, in world units (add "screen" for pixels)
//   drag X1 Y1 X2 Y2 [SECONDS]            press, move in steps, release
//   tap X Y                               press and release
//   click NAME                            tap the shown button whose object is called NAME
//   key NAME                              a key going down
//   dump [FILE]                           the state as one JSON object (standard output: one line)
//   screenshot FILE                       a PNG of the current frame
//   resize W H                            give the window (or headless screen) W x H pixels
//   quit
// Blank lines and lines starting with '#' are skipped. A line that cannot be understood stops the
// run with a message naming the line.
//
// The runner is ticked once before every frame: it executes lines until one needs frames to pass.
// The pointer and key commands are the runtime's verbs, queued there: the runtime runs one
// queued step per frame, and the runner reads the next line once they have all run.
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Runtime;

class ScriptRunner {
 public:
  // What the runner needs from the application beyond the runtime; all optional.
  struct Hooks {
    // Screen centre of the shown, interactable-or-not button of that name (default: the
    // runtime's ButtonCenter).
    std::function<std::optional<Vec2>(const std::string& name)> findButton;
    // Renders the current frame to a PNG; false with a reason when it cannot.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Gives the window or the headless screen a new size in pixels; false with a reason.
    std::function<bool(int width, int height, std::string& error)> resize;
    // Where dumps without a file go (standard output by default).
    std::function<void(const std::string& line)> writeDump;
  };

  ScriptRunner(std::istream& in, std::string sourceName, Runtime& runtime, Hooks hooks = {});

  enum class Status { Running, Finished, Failed };
  // Runs commands until the next frame is due. Call once before each frame.
  Status BeforeFrame();
  Status GetStatus() const { return _status; }
  const std::string& Error() const { return _error; }
  int LineNumber() const { return _lineNo; }

  // Runs the whole script on `runtime`, one tick before each frame, for at most `maxFrames`
  // frames; Running when the frames ran out first.
  Status RunToEnd(long maxFrames);
  // The longest one wait, and one drag, may last (game seconds): a longer one is a script error.
  static constexpr int k_maxWaitSeconds = 600;
  static constexpr int k_maxDragSeconds = 60;

 private:
  bool Execute(const std::string& line);  // false: failed (error set)
  bool Fail(const std::string& message);
  bool ParsePoint(const std::vector<std::string>& args, size_t first, Vec2& screen);

  std::istream& _in;
  std::string _source;
  Runtime& _runtime;
  Hooks _hooks;
  int _lineNo = 0;
  std::string _line;
  Status _status = Status::Running;
  std::string _error;
  long _framesToWait = 0;
};

}  // namespace engine
