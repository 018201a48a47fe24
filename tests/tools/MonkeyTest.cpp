// The monkey: a seeded run keeps every rule and comes out the same twice; a rule broken on
// purpose in the middle of a run is caught on that frame, named, and its recording replays to
// the same break.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceGrid.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "devtools/Monkey.h"
#include "devtools/Replay.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"

namespace {

std::string TempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          fmt::format("fleetforge-monkey-{}-{}", ::getpid(), name))
      .string();
}

TEST(Monkey, ASeededRunKeepsEveryRuleAndPlaysTheSameTwice) {
  MonkeyOptions o;
  o.events = 3000;
  o.seed = 2;
  const MonkeyResult a = RunMonkey(o);
  ASSERT_FALSE(a.broken) << a.broken->Describe();
  EXPECT_EQ(a.events, 3000);
  // It got somewhere: the build phase and the menu both, through buttons of both.
  EXPECT_GT(a.framesIn.count("Game/Buy") ? a.framesIn.at("Game/Buy") : 0, 1000u);
  EXPECT_GT(a.framesIn.count("Menu") ? a.framesIn.at("Menu") : 0, 1000u);
  EXPECT_GT(a.clicks.count("FightButton"), 0u);
  EXPECT_GT(a.clicks.count("ShopButton"), 0u);

  const MonkeyResult b = RunMonkey(o);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.finalHash, b.finalHash);
  o.seed = 3;
  EXPECT_NE(RunMonkey(o).finalHash, a.finalHash) << "another seed plays another game";
}

// One rule broken on purpose by a change to the game's state that no rule allows.
struct Breakage {
  const char* rule;
  // Breaks the rule, or returns false when the game is not where it can (then the next event
  // tries again).
  std::function<bool()> breakIt;
};

TEST(Monkey, ARuleBrokenOnPurposeIsCaughtOnItsFrameAndItsRecordingReplaysToIt) {
  const Breakage table[] = {
      {"board",
       [] {
         PieceGrid* grid = PieceGrid::Instance;
         if (!grid) return false;
         for (auto& column : grid->Pieces)
           for (Piece*& p : column)
             if (p) {
               p = nullptr;  // the cell forgets its piece behind the board's back
               return true;
             }
         return false;
       }},
      {"coins",
       [] {
         GameManager* gm = GameManager::s_Instance;
         if (!gm || gm->Wave < 0) return false;
         gm->Coins += 7;  // coins out of nowhere
         return true;
       }},
      {"gems",
       [] {
         if (!GameManager::s_Instance) return false;
         Player::SetGems(Player::Gems() + 3);  // gems with no stage won
         return true;
       }},
      {"store",
       [] {
         engine::SettingsStore::Get().SetInt(Player::k_stageKey, Player::Stage() + 4);
         return true;
       }},
      {"sounds",
       [] {
         if (!SoundManager::s_Instance) return false;
         SoundManager::s_Instance->Play("no-such-sound");  // a name no clip has
         return true;
       }},
      {"pieces",
       [] {
         Inventory* strip = Inventory::s_Instance;
         if (!strip || strip->ShopList.empty()) return false;
         strip->ShopList.push_back(strip->ShopList.front());  // one piece twice in the strip
         return true;
       }},
  };
  for (const Breakage& row : table) {
    SCOPED_TRACE(row.rule);
    const std::string recording = TempFile(std::string(row.rule) + ".ffrec");
    MonkeyOptions o;
    o.events = 4000;
    o.seed = 5;
    o.recording = recording;
    uint64_t brokeAt = 0;
    o.afterEvent = [&](engine::Runtime& rt, long event) {
      if (brokeAt == 0 && event >= 200 && row.breakIt()) brokeAt = rt.GetWorld().FrameCount();
    };
    const MonkeyResult r = RunMonkey(o);
    ASSERT_NE(brokeAt, 0u) << "the game never got where the rule could be broken";
    ASSERT_TRUE(r.broken);
    EXPECT_EQ(r.broken->rule, row.rule) << r.broken->Describe();
    // Found by the check after the very next frame (after the grace a settling rule allows).
    EXPECT_GE(r.broken->frame, brokeAt);
    EXPECT_LE(r.broken->frame, brokeAt + 1 + Invariants::k_graceFrames + 1);
    EXPECT_EQ(r.recording, recording);
    ASSERT_TRUE(std::filesystem::exists(recording));

    // The recording plays the run back to the frame of the break. The breakage itself was no
    // input, so the replay keeps every rule; where the broken state shows in the dump, the
    // replay's last hash differs from the recorded one there, and only there.
    const ReplayResult replay = ReplayRecording(recording);
    EXPECT_EQ(replay.frames, r.broken->frame);
    EXPECT_NE(replay.outcome, ReplayResult::Outcome::RuleBroken) << replay.message;
    if (replay.outcome == ReplayResult::Outcome::Diverged) {
      EXPECT_NE(replay.message.find(fmt::format("at frame {} ", r.broken->frame)),
                std::string::npos)
          << replay.message;
    }
    std::filesystem::remove(recording);
  }
}

TEST(Monkey, ACleanRunLeavesNoRecordingBehind) {
  const std::string recording = TempFile("clean.ffrec");
  MonkeyOptions o;
  o.events = 300;
  o.recording = recording;
  const MonkeyResult r = RunMonkey(o);
  ASSERT_FALSE(r.broken);
  EXPECT_TRUE(r.recording.empty());
  EXPECT_FALSE(std::filesystem::exists(recording));
}

}  // namespace
