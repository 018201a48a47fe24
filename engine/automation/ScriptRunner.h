#pragma once
// The automation script: commands executed between frames, so tests, bug reports, balance tools
// and bots can play the real game.
//
//   wait SECONDS                          advance frames for that much game time (0 to 600 s)
//   press X Y | move X Y | release X Y    the pointer, in world units (add "screen" for pixels)
//   drag X1 Y1 X2 Y2 [SECONDS]            press, move in steps, release (0 to 60 s)
//   tap X Y                               press and release
//   click NAME                            tap the button of that name, if a tap would reach it
//   key NAME                              a key going down (a letter, a digit, or a name such as
//                                         space, escape, return, ac_back; any case: Z is z)
//   dump [FILE]                           the state as one JSON object (standard output: one line)
//   screenshot FILE                       a PNG of the current frame
//   resize W H                            give the window (or headless screen) W x H pixels
//   fullscreen on|off                     the window into full screen or back, as F11 does
//   quit
// "screen" points are pixels counted from the top left corner, as in a screenshot (and as the
// dump's "screen" positions); every point, in world units or pixels, must lie on the screen.
// Numbers must be finite and in range, and each command takes exactly its arguments.
// Blank lines and lines starting with '#' are skipped; a UTF-8 byte-order mark before the first
// line is too. A line that cannot be understood or carried out stops the run with a message
// naming the line: a script error, or a file error when a file it names cannot be written. A
// line is read up to k_maxLineBytes (a longer one is a script error, so a stream that never ends
// a line cannot fill the memory), and the script text a message repeats is cut to a few hundred
// characters.
//
// The runner is ticked once before every frame: it executes lines until one needs frames to pass.
// The pointer and key commands are the runtime's verbs, queued there: the runtime runs one
// queued step per frame, and the runner reads the next line once they have all run.
#include <cstdint>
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
    // Puts the window into full screen or back; false with a reason (none headless).
    std::function<bool(bool on, std::string& error)> fullScreen;
    // Where dumps without a file go (standard output by default).
    std::function<void(const std::string& line)> writeDump;
    // Writes the text of a `dump FILE` to that file; false with a reason (default: the file
    // itself, checked to the last byte and removed again when it could not be written whole).
    std::function<bool(const std::string& path, const std::string& text, std::string& error)>
        writeFile;
  };

  ScriptRunner(std::istream& in, std::string sourceName, Runtime& runtime, Hooks hooks = {});

  enum class Status { Running, Finished, Failed };
  // Why a run failed: the script itself, or a file it writes (a dump, a screenshot).
  enum class Failure { None, Script, File };
  // Runs commands until the next frame is due. Call once before each frame.
  Status BeforeFrame();
  Status GetStatus() const { return _status; }
  const std::string& Error() const { return _error; }
  Failure FailureKind() const { return _failure; }
  int LineNumber() const { return _lineNo; }

  // The longest one wait, and one drag, may last (game seconds): a longer one is a script error.
  static constexpr int k_maxWaitSeconds = 600;
  static constexpr int k_maxDragSeconds = 60;
  // The longest line read (bytes, without its line end), and the largest script file the game
  // reads (a script on standard input may run on for ever, one line at a time).
  static constexpr size_t k_maxLineBytes = 64 * 1024;
  static constexpr uint64_t k_maxFileBytes = 16 * 1024 * 1024;
  // How much of the script's own text a message repeats (characters; a longer text is cut and
  // ends in "...").
  static constexpr size_t k_maxEchoed = 200;
  // `text` as a message shows it: at most `max` bytes, cut at a character boundary.
  static std::string Echoed(const std::string& text, size_t max = k_maxEchoed);
  // The names `key` takes (a key as the window reports it, in lower case).
  static bool KnownKey(const std::string& lowerCaseName);

  // Runs the whole script on `runtime`, one tick before each frame, for at most `maxFrames`
  // frames; Running when the frames ran out first.
  Status RunToEnd(long maxFrames);

 private:
  bool ReadLine();                        // false: the script ended or failed
  bool Execute(const std::string& line);  // false: failed (error set)
  bool Fail(const std::string& message, Failure kind = Failure::Script);
  bool ScreenPoint(float x, float y, bool pixels, Vec2& screen);
  bool ParsePoint(const std::vector<std::string>& args, size_t first, Vec2& screen);

  std::istream& _in;
  std::string _source;
  Runtime& _runtime;
  Hooks _hooks;
  int _lineNo = 0;
  std::string _line;
  Status _status = Status::Running;
  std::string _error;
  Failure _failure = Failure::None;
  long _framesToWait = 0;
};

}  // namespace engine
