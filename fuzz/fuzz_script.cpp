// Fuzzes the automation script reader: each input is a whole script, run line by line on a fresh
// engine runtime (a 100x200 screen, a main camera of half-height 5, one button called
// "BattleButton") the way `--script` runs one. A run ends as a script must: finished, or failed
// with a message that names the line; anything else (a crash, undefined behaviour, a failure
// with no message) is a finding.
//
// Nothing reaches the disk: dumps with and without a file, screenshots and resizes go to hooks
// that only count what would be written (a file called "unwritable" fails, as a full disk
// does), and the settings store stays in memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

namespace {

// The frames one input may run: a script may wait for minutes, which proves nothing more here
// than a second does.
constexpr long k_maxFrames = 300;

[[noreturn]] void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "script fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  engine::Runtime rt({.width = 100, .height = 200, .seed = 1});
  engine::Object* cam = rt.GetWorld().Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->orthographicSize = 5;

  size_t written = 0;
  engine::ScriptRunner::Hooks hooks;
  hooks.findButton = [](const std::string& name) -> std::optional<engine::Vec2> {
    if (name == "BattleButton") return engine::Vec2{10, 20};
    return std::nullopt;
  };
  hooks.writeDump = [&written](const std::string& line) { written += line.size(); };
  hooks.writeFile = [&written](const std::string& path, const std::string& text,
                               std::string& error) {
    if (path.empty()) Finding("a dump was asked to write a file without a name", "");
    if (path == "unwritable") {  // the failure path, as a full disk takes it
      error = "cannot write " + path;
      return false;
    }
    written += text.size();
    return true;
  };
  hooks.screenshot = [](const std::string& path, std::string& error) {
    if (path == "unwritable") {
      error = "cannot write " + path;
      return false;
    }
    return true;
  };
  hooks.resize = [](int width, int height, std::string&) {
    engine::Screen::SetSize(width, height);
    return true;
  };

  std::istringstream in(script);
  engine::ScriptRunner runner(in, "fuzz.script", rt, hooks);
  const engine::ScriptRunner::Status status = runner.RunToEnd(k_maxFrames);
  if (status == engine::ScriptRunner::Status::Failed) {
    const std::string prefix = "fuzz.script:" + std::to_string(runner.LineNumber()) + ": ";
    if (runner.Error().compare(0, prefix.size(), prefix) != 0)
      Finding("a failure that does not name its line", runner.Error());
    if (runner.FailureKind() == engine::ScriptRunner::Failure::None)
      Finding("a failure of no kind", runner.Error());
    // The script's own text is repeated cut short, with no control bytes left in it.
    if (runner.Error().size() > 1024)
      Finding("a message longer than 1 KiB", runner.Error().substr(0, 200));
    for (char c : runner.Error())
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
        Finding("a control byte in a message", runner.Error());
  } else if (!runner.Error().empty()) {
    Finding("a run that did not fail but has an error", runner.Error());
  }
  return 0;
}
