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
  Runtime rt{{.width = 100, .height = 200}};
  World& world = rt.GetWorld();
  std::vector<std::string> events;
  std::vector<std::string> dumps;
  ScriptRunner::Status status;
  std::string error;

  explicit ScriptRun(const std::string& script, int maxFrames = 1000) {
    Object* cam = world.Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    world.AddBeforeUpdate([this] {
      Vec2 p = Input::MousePosition();
      if (Input::GetMouseButtonDown())
        events.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      if (Input::GetMouseButtonUp())
        events.push_back("up " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    });
    std::istringstream in(script);
    ScriptRunner::Hooks hooks;
    hooks.findButton = [](const std::string& name) -> std::optional<Vec2> {
      if (name == "BattleButton") return Vec2{10, 20};
      return std::nullopt;
    };
    hooks.writeDump = [this](const std::string& line) { dumps.push_back(line); };
    ScriptRunner runner(in, "test.script", rt, hooks);
    status = runner.RunToEnd(maxFrames);
    error = runner.Error();
  }
};
}  // namespace

TEST(ScriptRunner, WaitAdvancesThatMuchGameTime) {
  ScriptRun r("wait 2\ndump\n");
  ASSERT_EQ(r.status, ScriptRunner::Status::Finished);
  EXPECT_EQ(r.world.FrameCount(), 60u);
  ASSERT_EQ(r.dumps.size(), 1u);
  auto j = nlohmann::json::parse(r.dumps[0]);
  EXPECT_EQ(j["frame"], 60);
  EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-3);
}

TEST(ScriptRunner, PointerCommandsInWorldUnitsAndPixels) {
  // World (0, 0) is the screen centre (50, 100); one world unit is 20 pixels.
  ScriptRun r("tap 0 0\ntap 1 -1\nclick BattleButton\npress 5 6 screen\nrelease 7 8 screen\n");
  ASSERT_EQ(r.status, ScriptRunner::Status::Finished) << r.error;
  EXPECT_EQ(r.events, (std::vector<std::string>{"down 50,100", "up 50,100", "down 70,80",
                                                "up 70,80", "down 10,20", "up 10,20", "down 5,6",
                                                "up 7,8"}));
}

TEST(ScriptRunner, DragMovesInStepsBetweenPressAndRelease) {
  ScriptRun r("drag 0 0 2 0 0.1\n");
  ASSERT_EQ(r.status, ScriptRunner::Status::Finished);
  EXPECT_EQ(r.events, (std::vector<std::string>{"down 50,100", "up 90,100"}));
  EXPECT_EQ(r.world.FrameCount(), 5u);  // press, three moves, release
}

TEST(ScriptRunner, CommentsAndBlankLinesAreSkipped) {
  ScriptRun r("# a comment\n\n   \nwait 0.1\nquit\nwait 100\n");
  EXPECT_EQ(r.status, ScriptRunner::Status::Finished);
  EXPECT_EQ(r.world.FrameCount(), 3u);
}

TEST(ScriptRunner, ALineThatCannotBeUnderstoodStopsTheRunNamingIt) {
  struct Case {
    const char* script;
    const char* message;
  };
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
