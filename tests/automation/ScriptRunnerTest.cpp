/*
 * Runs small automation scripts through ScriptRunner on an in-memory Runtime and checks what the
 * game would see: pointer events, key presses, dumps, frame counts and error texts. Most tests
 * build a ScriptRun, which plays the whole script in its constructor, so a test body only inspects
 * the recorded results. Frame counts serve as the clock: the expected values correspond to 30
 * frames per game second, so "wait 0.1" is 3 frames. Failed runs are checked by their error, which
 * starts with the script name and line number.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {
// Runs a script on a fresh runtime with a camera of half-height 5 on a 100x200 screen, recording
// the pointer as each frame sees it.
struct ScriptRun {
  // Must stay declared before world, since members are initialised in declaration order and world
  // is a reference into this runtime.
  Runtime rt{{.width = 100, .height = 200}};
  World& world = rt.GetWorld();
  // One entry per press or release, as "down x,y" or "up x,y" in the engine's bottom-up pixels;
  // moves in between leave no entry.
  std::vector<std::string> events;
  std::vector<std::string> dumps;
  ScriptRunner::Status status;
  std::string error;

  // maxFrames is the frame budget handed to RunToEnd. A script that needs more than 1000 frames,
  // about 33 seconds of game time, has to pass a larger one.
  explicit ScriptRun(const std::string& script, int maxFrames = 1000) {
    Object* cam = world.Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    // Registered before the runner starts, so the first frame is recorded too. The callback holds
    // this, so a ScriptRun must not be copied or moved while its world can still update.
    world.AddBeforeUpdate([this] {
      Vec2 p = Input::MousePosition();
      if (Input::GetMouseButtonDown())
        events.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      if (Input::GetMouseButtonUp())
        events.push_back("up " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    });
    std::istringstream in(script);
    ScriptRunner::Hooks hooks;
    // Knows a single button, whose point is used as bottom-up pixels: "click BattleButton" is
    // recorded at 10,20 without scaling or flipping. An empty result makes the click a script
    // error.
    hooks.findButton = [](const std::string& name) -> std::optional<Vec2> {
      if (name == "BattleButton") return Vec2{10, 20};
      return std::nullopt;
    };
    // Receives the output of a "dump" without a file name; a dump that names a file is written
    // there instead.
    hooks.writeDump = [this](const std::string& line) { dumps.push_back(line); };
    ScriptRunner runner(in, "test.script", rt, hooks);
    status = runner.RunToEnd(maxFrames);
    // Copied out because the runner is local and is gone when the constructor returns.
    error = runner.Error();
  }
};
}  // namespace

TEST(ScriptRunner, WaitAdvancesThatMuchGameTime) {
  ScriptRun r("wait 2\ndump\n");
  ASSERT_EQ(r.status, ScriptRunner::Status::Finished);
  // 2 seconds at 30 frames each give 60, so the dump itself takes no frame.
  EXPECT_EQ(r.world.FrameCount(), 60u);
  ASSERT_EQ(r.dumps.size(), 1u);
  auto j = nlohmann::json::parse(r.dumps[0]);
  EXPECT_EQ(j["frame"], 60);
  EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-3);
}

TEST(ScriptRunner, PointerCommandsInWorldUnitsAndPixels) {
  // World (0, 0) is the screen centre (50, 100); one world unit is 20 pixels. "screen" pixels
  // count from the top, as a screenshot's do; the engine's pointer counts from the bottom.
  ScriptRun r("tap 0 0\ntap 1 -1\nclick BattleButton\npress 5 6 screen\nrelease 7 8 screen\n");
  ASSERT_EQ(r.status, ScriptRunner::Status::Finished) << r.error;
  // World (1, -1) becomes 50 + 20 = 70 across and 100 - 20 = 80 up. Screen rows are flipped
  // against the height of 200, so row 6 becomes 194 and row 8 becomes 192.
  EXPECT_EQ(r.events,
            (std::vector<std::string>{"down 50,100", "up 50,100", "down 70,80", "up 70,80",
                                      "down 10,20", "up 10,20", "down 5,194", "up 7,192"}));
}

TEST(ScriptRunner, KeyNamesAreKnownAndTheirCaseDoesNotMatter) {
  ScriptRun r("key Z\nkey F5\nkey ESCAPE\nkey AC_Back\nwait 0.1\n");
  EXPECT_EQ(r.status, ScriptRunner::Status::Finished) << r.error;
  EXPECT_TRUE(ScriptRunner::KnownKey("z"));
  EXPECT_TRUE(ScriptRunner::KnownKey("escape"));
  EXPECT_TRUE(ScriptRunner::KnownKey("ac back"));
  EXPECT_FALSE(ScriptRunner::KnownKey("Z"));  // the runner lowers the case first
  EXPECT_FALSE(ScriptRunner::KnownKey("banana"));
}

TEST(ScriptRunner, AKeyReachesTheGameInTheWindowsLowerCase) {
  for (const char* name : {"Z", "z", "Ac_Back"}) {
    // The script's underscore stands for a space, since a key name has to be a single word; the
    // game is asked for "ac back".
    const std::string want = std::string(name) == "Ac_Back" ? "ac back" : "z";
    Runtime rt{{.width = 100, .height = 200}};
    bool seen = false;
    // The hook runs every frame, so seen is latched: a later frame without the key press must not
    // clear it.
    rt.GetWorld().AddBeforeUpdate([&] { seen = seen || Input::GetKeyDown(want); });
    std::istringstream in(std::string("key ") + name + "\nwait 0.1\n");
    ScriptRunner runner(in, "keys", rt);
    EXPECT_EQ(runner.RunToEnd(100), ScriptRunner::Status::Finished) << runner.Error();
    EXPECT_TRUE(seen) << name;
  }
}

// Numbers out of range, unknown names and extra arguments stop the run with the line named,
// before anything of the line happens; nothing hangs or runs on for ever.
TEST(ScriptRunner, OutOfRangeNumbersUnknownKeysAndExtraArgumentsAreScriptErrors) {
  struct Case {
    const char* line;
    // Compared as a prefix of the error after the "test.script:2: " part, so an entry may give
    // just the start of a longer message.
    const char* message;
  };
  // The limits are probed from both sides of parsing: 1e39 does not fit a float and is refused as
  // a number, while 1e30 parses and is then refused as off the screen. "fullscreen on" is well
  // formed and fails because this runtime has no window.
  const Case cases[] = {
      {"wait 1e9", "wait needs a number of seconds from 0 to 600"},
      {"wait 1e20", "wait needs a number of seconds from 0 to 600"},
      {"wait 600.1", "wait needs a number of seconds from 0 to 600"},
      {"wait -1", "wait needs a number of seconds"},
      {"wait nan", "wait needs a number of seconds"},
      {"wait inf", "wait needs a number of seconds"},
      {"wait 1 2", "wait needs a number of seconds"},
      {"drag 0 0 1 1 1e8", "a drag lasts from 0 to 60 seconds"},
      {"drag 0 0 1 1 61", "a drag lasts from 0 to 60 seconds"},
      {"drag 0 0 1 1 nan", "a drag lasts from 0 to 60 seconds"},
      {"drag 0 0 1e30 1", "the point 1e+30 1 (world units) is off the 100x200 screen"},
      {"drag 0 0 200 5 0.1 screen", "the point 200 5 (pixels) is off the 100x200 screen"},
      {"drag 0 0 1 1 0.1 screen extra", "too many arguments"},
      {"tap 0 0 0", "expected X Y, or X Y screen, and nothing more"},
      {"tap 0 0 screen 4", "expected X Y, or X Y screen, and nothing more"},
      {"tap inf 0", "expected two numbers"},
      {"tap 1e39 0", "expected two numbers"},
      {"tap 6 0", "the point 6 0 (world units) is off the 100x200 screen"},
      {"press -1 5 screen", "the point -1 5 (pixels) is off the 100x200 screen"},
      {"move 5 201 screen", "the point 5 201 (pixels) is off the 100x200 screen"},
      {"key banana", "no key called banana"},
      {"key", "key needs one key name"},
      {"key a b", "key needs one key name"},
      {"click", "click needs one button name"},
      {"resize 0 100", "resize needs a width and a height in pixels, 160 to 8192 each"},
      {"resize 100000 900", "resize needs a width and a height in pixels, 160 to 8192 each"},
      {"fullscreen", "fullscreen needs on or off"},
      {"fullscreen yes", "fullscreen needs on or off"},
      {"fullscreen on", "there is no window to put into full screen"},
      {"quit now", "quit takes no arguments"},
  };
  for (const Case& c : cases) {
    ScriptRun r(std::string("wait 0.1\n") + c.line + "\nwait 1\n");
    EXPECT_EQ(r.status, ScriptRunner::Status::Failed) << c.line;
    const std::string expected = std::string("test.script:2: ") + c.message;
    EXPECT_EQ(r.error.rfind(expected, 0), 0u) << r.error;
    EXPECT_NE(r.error.find(std::string("\"") + c.line + "\""), std::string::npos) << r.error;
    EXPECT_LE(r.world.FrameCount(), 3u) << c.line << ": nothing of the line ran";
  }
}

TEST(ScriptRunner, TheLongestWaitAndDragRunToTheirEnd) {
  // Needs 18000 frames for the wait, 1800 for the drag's moves and 2 for press and release, 19802
  // in all, hence a budget of 21000.
  ScriptRun r("wait 600\ndrag 0 0 1 0 60\n", 30 * 700);
  EXPECT_EQ(r.status, ScriptRunner::Status::Finished) << r.error;
  EXPECT_EQ(r.world.FrameCount(), 30u * 600 + 30 * 60 + 2);
}

// A dump or a screenshot that cannot be written whole is a file error, not a success.
TEST(ScriptRunner, AFileThatCannotBeWrittenFailsTheRunAsAFileError) {
  // On Linux /dev/full opens normally and refuses the data, so the failure appears only on writing
  // or flushing. The folder below fails already at opening.
  ScriptRun full("dump /dev/full\n");
  EXPECT_EQ(full.status, ScriptRunner::Status::Failed);
  EXPECT_NE(full.error.find("cannot write /dev/full"), std::string::npos) << full.error;
  ScriptRun folder("dump /\n");
  EXPECT_EQ(folder.status, ScriptRunner::Status::Failed);
  EXPECT_NE(folder.error.find("cannot write /"), std::string::npos) << folder.error;
}

TEST(ScriptRunner, DragMovesInStepsBetweenPressAndRelease) {
  ScriptRun r("drag 0 0 2 0 0.1\n");
  ASSERT_EQ(r.status, ScriptRunner::Status::Finished);
  // Two world units are 40 pixels, so the release lands at 50 + 40 = 90.
  EXPECT_EQ(r.events, (std::vector<std::string>{"down 50,100", "up 90,100"}));
  EXPECT_EQ(r.world.FrameCount(), 5u);  // press, three moves, release
}

TEST(ScriptRunner, CommentsAndBlankLinesAreSkipped) {
  // If quit did not end the run, the last wait would ask for 3000 more frames, well past the
  // default budget.
  ScriptRun r("# a comment\n\n   \nwait 0.1\nquit\nwait 100\n");
  EXPECT_EQ(r.status, ScriptRunner::Status::Finished);
  EXPECT_EQ(r.world.FrameCount(), 3u);
}

TEST(ScriptRunner, ALineThatCannotBeUnderstoodStopsTheRunNamingIt) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Line numbers count from 1, and a valid line before the bad one moves the number on, as the
  // first case shows.
  for (Case c : {Case{"wait 1\nfly 3 4\n", "test.script:2: unknown command: \"fly 3 4\""},
                 Case{"wait soon\n", "test.script:1: wait needs a number of seconds"},
                 Case{"tap 1\n", "test.script:1: expected two numbers"},
                 Case{"click Nowhere\n", "test.script:1: no button called Nowhere is shown"},
                 Case{"drag 0 0 1\n", "test.script:1: drag needs X1 Y1 X2 Y2"},
                 Case{"screenshot\n", "test.script:1: screenshot needs a file name"}}) {
    ScriptRun r(c.script);
    EXPECT_EQ(r.status, ScriptRunner::Status::Failed) << c.script;
    EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << r.error;
  }
}

// A line of exactly the longest length is read (a comment that long is still a comment); one
// byte more is a script error on that line, whether or not a line end ever comes.
TEST(ScriptRunner, ALineIsReadUpToItsLimitAndNoFurther) {
  // The '#' counts towards the limit and the line end does not, so this is exactly k_maxLineBytes
  // long.
  const std::string longest = "#" + std::string(ScriptRunner::k_maxLineBytes - 1, 'x');
  ScriptRun fits(longest + "\nwait 0.1\n");
  EXPECT_EQ(fits.status, ScriptRunner::Status::Finished) << fits.error.substr(0, 300);
  // Three frames show that reading carried on correctly with the line after the long one.
  EXPECT_EQ(fits.world.FrameCount(), 3u);
  // One tail ends the overlong line and puts a valid command after it; the other reaches the end
  // of the input with no line end.
  for (const std::string& tail : {std::string("x\nwait 0.1\n"), std::string("x")}) {
    ScriptRun over("wait 0.1\n" + longest + tail);
    EXPECT_EQ(over.status, ScriptRunner::Status::Failed);
    EXPECT_EQ(over.error.rfind("test.script:2: a line longer than 64 KiB", 0), 0u)
        << over.error.substr(0, 300);
    // Unlike other script errors, this one must not quote the whole line, which would put 64 KiB
    // into the message.
    EXPECT_LT(over.error.size(), 500u);
  }
  // The last line may end without a line end.
  ScriptRun last("wait 0.1\nquit");
  EXPECT_EQ(last.status, ScriptRunner::Status::Finished) << last.error;
}
