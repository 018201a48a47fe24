// Recordings: a run recorded where the window hands its input to the frames (raw presses,
// moves, releases, keys, a lost focus, a resize, several frames per shown frame) replays
// headless to the same final hash; a recording changed by one input or by its seed says at which
// frame and in which part of the state the replay went another way; a damaged file is refused
// with the line named, and one cut short by a crash still plays up to its cut.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Managers/Player.h"
#include "devtools/Replay.h"
#include "engine/automation/InputRecording.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

namespace {

using engine::Input;
using engine::InputRecorder;
using engine::Recording;
using engine::Runtime;
using engine::Vec2;

std::string TempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          fmt::format("fleetforge-replay-{}-{}", ::getpid(), name))
      .string();
}

class Replay : public ::testing::Test {
 protected:
  void TearDown() override {
    rt.reset();
    for (const std::string& f : files) std::filesystem::remove(f);
  }

  // A fresh game runtime on `seed`, recorded into `path` from its first frame. `returning`: a
  // player past both tutorials, whose shop is drawn at random.
  void StartRecorded(const std::string& path, uint64_t seed, bool returning) {
    files.push_back(path);
    rt = scenes::MakeGameRuntime({.seed = seed});
    if (returning) {
      Player::SetNewUser(false);
      Player::SetNewUserMenu(false);
      Player::SetGems(25);
    }
    std::string error;
    ASSERT_TRUE(recorder.Open(path, RecordingHeader(seed, 0), error)) << error;
    recorder.Attach(*rt, StateOf(*rt), StateHashSkip());
    StartGame(*rt);
  }

  // Script lines run as `fleetforge --script` runs them.
  void Play(const std::string& lines) {
    std::istringstream in(lines);
    engine::ScriptRunner::Hooks hooks;
    hooks.resize = [](int w, int h, std::string&) {
      engine::Screen::SetSize(w, h);
      return true;
    };
    engine::ScriptRunner runner(in, "replay-test", *rt, hooks);
    ASSERT_EQ(runner.RunToEnd(100000), engine::ScriptRunner::Status::Finished) << runner.Error();
  }

  // Input as the window's event pump queues it, several events between two frames, and the
  // frames stepped in groups as a fast battle steps them per shown frame.
  void WindowInput() {
    Input::QueueMove({100, 300});
    Input::QueuePress({270, 700});
    Input::QueueMove({275, 690});
    Input::QueueRelease({275, 690});
    rt->Step(4);
    Input::QueueKey("escape");
    rt->Step(3);
    Input::QueueFocusLost();
    rt->Step(2);
    Input::QueuePress({20, 20});
    Input::QueueMove({200, 500});
    rt->Step(1);
    Input::QueueRelease({220, 520});
    rt->Step(8);
  }

  std::unique_ptr<Runtime> rt;
  InputRecorder recorder;
  std::vector<std::string> files;
};

TEST_F(Replay, AWindowRunReplaysHeadlessToItsFinalHash) {
  const std::string path = TempFile("window.ffrec");
  StartRecorded(path, 1, /*returning=*/true);
  Play(
      "wait 1.5\nclick FightButton\nwait 2\ndrag -0.4 -3.2 -1.17 1.02\nwait 0.6\nclick ShopButton\n"
      "wait 1\nclick ShopItem1\nwait 0.5\nclick BuyButton\nwait 1\n"
      "drag 0.15 -3.2 -1.17 1.8\nwait 0.6\nclick BattleButton\nwait 3");
  WindowInput();
  // Escape and the lost focus opened the settings over the battle: back to the fight.
  Play(
      "click SettingsReturn\nwait 0.5\nresize 720 1280\nwait 1\nclick SpeedButton\nwait 6\nresize "
      "540 960\nwait 2");
  const uint64_t frames = rt->GetWorld().FrameCount();
  const uint64_t hash = engine::StateHash::Of(rt->Dump(), frames, StateHashSkip()).hash;
  recorder.Finish();
  rt.reset();

  Recording rec;
  std::string error;
  ASSERT_TRUE(Recording::Load(path, rec, error)) << error;
  ASSERT_TRUE(rec.end);
  EXPECT_EQ(rec.end->hash, hash);
  EXPECT_EQ(rec.seed, 1u);
  bool resized = false, focus = false, key = false;
  for (const auto& in : rec.inputs) {
    resized = resized || (in.kind == engine::RecordedInput::Kind::Screen && in.width == 720);
    focus = focus || in.kind == engine::RecordedInput::Kind::FocusLost;
    key = key || (in.kind == engine::RecordedInput::Kind::Key && in.key == "escape");
  }
  EXPECT_TRUE(resized && focus && key) << "every kind of input is in the recording";

  const ReplayResult r = ReplayRecording(path);
  EXPECT_EQ(r.outcome, ReplayResult::Outcome::Same) << r.message;
  EXPECT_EQ(r.frames, frames);
  EXPECT_EQ(r.finalHash, hash);
  EXPECT_TRUE(r.cleanEnd);
}

// The tree of the state at every frame the recorder hashes (it looks after the recorder).
class TreeHashes : public Runtime::FrameObserver {
 public:
  explicit TreeHashes(Runtime& rt) : _rt(rt) {}
  void AfterFrame(uint64_t frame) override {
    if ((frame + 1) % 30 == 0)
      byFrame[frame + 1] = engine::StateHash::Of(_rt.Dump(), frame + 1, StateHashSkip());
  }
  std::map<uint64_t, engine::StateHash> byFrame;

 private:
  Runtime& _rt;
};

// The recorder hashes the state as the providers write it, never as a tree: every hash line of
// real runs holds the tree's hash, and its changes add up to the tree's parts, through scenes
// that come and go (their parts written as gone).
TEST_F(Replay, EveryHashLineHoldsTheHashOfTheStateAsATree) {
  struct Run {
    const char* what;
    uint64_t seed;
    bool returning;
    const char* script;
  };
  const Run runs[] = {
      {"a new player in the battle's tutorial", 5, false,
       "wait 2\nclick OnboardingClose\nwait 2\ndrag -0.4 -3.2 0 0\nwait 1\nclick ShopButton\n"
       "wait 1\nclick ShopItem0\nwait 1\nclick BuyButton\nwait 4"},
      {"a returning player from the menu through a lost fight", 1, true,
       "wait 1.5\nclick FightButton\nwait 2\ndrag -0.4 -3.2 -1.17 1.02\nwait 0.6\n"
       "click ShopButton\nwait 1\nclick ShopItem1\nwait 0.5\nclick BuyButton\nwait 1\n"
       "drag 0.15 -3.2 -1.17 1.8\nwait 0.6\nclick BattleButton\nwait 32"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    const std::string path = TempFile(fmt::format("tree-{}.ffrec", run.seed));
    StartRecorded(path, run.seed, run.returning);
    TreeHashes tree(*rt);
    rt->AddFrameObserver(&tree);
    Play(run.script);
    rt->RemoveFrameObserver(&tree);
    recorder.Finish();
    rt.reset();

    Recording rec;
    std::string error;
    ASSERT_TRUE(Recording::Load(path, rec, error)) << error;
    ASSERT_GE(rec.hashes.size(), 10u);
    bool gone = false;
    for (const engine::RecordedHash& h : rec.hashes) {
      SCOPED_TRACE(fmt::format("frame {}", h.frame));
      auto it = tree.byFrame.find(h.frame);
      ASSERT_NE(it, tree.byFrame.end());
      EXPECT_EQ(h.hash, it->second.hash);
      EXPECT_EQ(rec.PartsAt(h), it->second.parts);
      for (const auto& [name, value] : h.changed) gone = gone || !value;
    }
    EXPECT_TRUE(gone) << "a part went away with its scene";
  }
}

TEST_F(Replay, AChangedInputOrSeedSaysTheFrameAndThePartThatDiffer) {
  const std::string path = TempFile("tampered.ffrec");
  StartRecorded(path, 21, /*returning=*/true);
  Play(
      "wait 1.5\nclick FightButton\nwait 2\ndrag -0.4 -3.2 -1.17 1.02\nwait 0.6\n"
      "click ShopButton\nwait 1\nclick RerollButton\nwait 3");
  recorder.Finish();
  rt.reset();

  // The ship's drag ends somewhere else: the board differs from the second the drop lands.
  uint64_t dropFrame = 0;
  const ReplayResult moved = ReplayRecording(path, [&](Recording& rec) {
    for (auto& in : rec.inputs)
      if (in.kind == engine::RecordedInput::Kind::Release && in.frame > 60) {
        in.at.x += 120;
        in.at.y -= 300;
        dropFrame = in.frame;
        break;
      }
  });
  ASSERT_NE(dropFrame, 0u);
  ASSERT_EQ(moved.outcome, ReplayResult::Outcome::Diverged);
  EXPECT_NE(moved.message.find(fmt::format("at frame {}", (dropFrame / 30 + 1) * 30)),
            std::string::npos)
      << moved.message;
  EXPECT_NE(moved.message.find("board.pieces"), std::string::npos) << moved.message;

  // Another seed draws another shop at the reroll.
  const ReplayResult reseeded = ReplayRecording(path, [](Recording& rec) { rec.seed += 1; });
  ASSERT_EQ(reseeded.outcome, ReplayResult::Outcome::Diverged);
  EXPECT_NE(reseeded.message.find("shop.offers"), std::string::npos) << reseeded.message;

  EXPECT_EQ(ReplayRecording(path).outcome, ReplayResult::Outcome::Same);
}

TEST_F(Replay, ARecordingCutShortByACrashPlaysToItsCutAndADamagedOneIsRefused) {
  const std::string path = TempFile("cut.ffrec");
  StartRecorded(path, 3, /*returning=*/false);
  Play("wait 2\ndrag -0.4 -3.2 -1.17 1.02\nwait 1.2");
  recorder.Close();  // no end line: what a crash leaves
  rt.reset();
  std::string text;
  {
    std::ifstream in(path);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A crash in the middle of a line leaves half of it.
  {
    std::ofstream out(path, std::ios::app);
    out << "[\"p\",200,1";
  }
  Recording rec;
  std::string error;
  ASSERT_TRUE(Recording::Load(path, rec, error)) << error;
  EXPECT_FALSE(rec.end);
  EXPECT_EQ(rec.LastFrame(), 90u);  // the last hash (every second) before the cut
  const ReplayResult r = ReplayRecording(path);
  EXPECT_EQ(r.outcome, ReplayResult::Outcome::Same) << r.message;
  EXPECT_FALSE(r.cleanEnd);
  EXPECT_EQ(r.frames, 90u);

  struct Damage {
    const char* what;
    std::string text;
    const char* message;
  };
  const size_t firstLine = text.find('\n') + 1;
  const Damage table[] = {
      {"empty", "", "is empty"},
      {"another file", "hello\n", ":1: not a recording"},
      {"another format", "{\"fleetforge-recording\":9}\n", "another format"},
      {"the format before, which hashed the state's text",
       R"({"fleetforge-recording":1,"version":"x","seed":1,"screen":[540,960],"readyDelay":0})"
       "\n",
       "older format (1), made by an earlier version of the game"},
      {"a screen too big",
       R"({"fleetforge-recording":2,"version":"x","seed":1,"screen":[99999,5],)"
       R"("readyDelay":0})"
       "\n",
       "between 16 and 8192"},
      {"a screen side that wraps round as a 32-bit number",
       R"({"fleetforge-recording":2,"version":"x","seed":1,"screen":[4294967836,960],)"
       R"("readyDelay":0})"
       "\n",
       "between 16 and 8192"},
      {"a damaged line", text.substr(0, firstLine) + "[\"p\",5,\"x\",3]\n[\"h\",30,\"00\",{}]\n",
       ":2: a damaged line"},
      {"a line that never ends",
       text.substr(0, firstLine) + "[\"k\",5,\"" + std::string(2 << 20, 'a') + "\"]\n[\"f\",6]\n",
       ":2: a line longer than 1 MiB"},
      {"more inputs in one frame than a window hands it",
       [&] {
         std::string lines = text.substr(0, firstLine);
         for (int i = 0; i < 5000; ++i) lines += "[\"f\",5]\n";
         return lines + "[\"f\",6]\n";
       }(),
       ":4098: more than 4096 inputs in one frame"},
      {"an unknown line", text.substr(0, firstLine) + "[\"q\",5]\n[\"h\",30,\"00\",{}]\n",
       ":2: an unknown line"},
      {"frames going back", text.substr(0, firstLine) + "[\"f\",9]\n[\"f\",5]\n[\"f\",6]\n",
       ":3: frames go backwards"},
  };
  for (const Damage& d : table) {
    SCOPED_TRACE(d.what);
    {
      std::ofstream out(path, std::ios::trunc);
      out << d.text;
    }
    const ReplayResult bad = ReplayRecording(path);
    EXPECT_EQ(bad.outcome, ReplayResult::Outcome::Unreadable);
    EXPECT_NE(bad.message.find(d.message), std::string::npos) << bad.message;
  }
}

}  // namespace
