// The game's runtime: a seeded run of a fixed script through the battle ends in a known state
// (the golden run), two runtimes in a row play like two fresh processes, and a runtime leaves
// nothing of the game behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/ShopPanel.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Util/PauseStatus.h"
#include "engine/anim/Tweens.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/GameSetup.h"
#include "scenes/game/BoardScene.h"

namespace {

// A returning player from the loading scene: the menu, the battle, the free ship onto the board,
// a Swordman bought and put on its deck, the first wave fought: a dump after the build phase, one
// ten seconds into the fight and one after the lone Swordman's fleet has lost it.
constexpr const char* k_goldenScript = R"(wait 1.5
click FightButton
wait 2
drag -0.4 -3.2 -1.17 1.02
wait 0.6
click ShopButton
wait 1
click ShopItem1
wait 0.5
click BuyButton
wait 1
drag 0.15 -3.2 -1.17 1.8
wait 0.6
dump
click BattleButton
wait 10
dump
wait 20
dump
)";

// The hash of the golden run's dumps. Any change of the game's behaviour changes it; when the
// change is meant, run
//   ./build/tests/test_scenes --gtest_filter='GameRuntime.TheGoldenRun*'
// and copy the hash it prints here.
constexpr uint64_t k_goldenHash = 0x3651186d58f453f7ull;

uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex(uint64_t v) {
  std::ostringstream out;
  out << "0x" << std::hex << v << "ull";
  return out.str();
}

// Plays the golden script on a fresh seeded runtime; the dumps, one line each.
std::string PlayGolden() {
  auto rt = scenes::MakeGameRuntime({.seed = 1});
  Player::SetNewUser(false);
  rt->GetWorld().LoadSceneNow(k_LoadingScene);
  std::string dumps;
  std::istringstream in(k_goldenScript);
  engine::ScriptRunner::Hooks hooks;
  hooks.writeDump = [&dumps](const std::string& line) { dumps += line + "\n"; };
  engine::ScriptRunner runner(in, "golden", *rt, hooks);
  EXPECT_EQ(runner.RunToEnd(30 * 60), engine::ScriptRunner::Status::Finished) << runner.Error();
  return dumps;
}

}  // namespace

TEST(GameRuntime, TheGoldenRunEndsInItsKnownState) {
  const std::string dumps = PlayGolden();
  ASSERT_EQ(std::count(dumps.begin(), dumps.end(), '\n'), 3) << dumps;
  std::istringstream lines(dumps);
  std::string line;
  const char* states[] = {"Buy", "Combat", "Gameover"};
  for (const char* state : states) {
    ASSERT_TRUE(std::getline(lines, line));
    const nlohmann::json d = nlohmann::json::parse(line);
    SCOPED_TRACE(line.substr(0, 400));
    EXPECT_EQ(d["scene"], "Game");
    EXPECT_EQ(d["battle"]["Wave"], 0);
    EXPECT_EQ(d["battle"]["State"], state);
    if (d["battle"]["State"] == "Combat") {
      EXPECT_FALSE(d["enemies"].empty()) << "the wave's formation fights the fleet";
    }
  }
  const nlohmann::json end = nlohmann::json::parse(line);
  EXPECT_EQ(end["gameOver"]["open"], true);
  EXPECT_EQ(end["gameOver"]["win"], false) << "one Swordman does not hold the first formation";
  EXPECT_EQ(Fnv1a(dumps), k_goldenHash)
      << "the game's behaviour changed; if that is meant, set k_goldenHash to "
      << Hex(Fnv1a(dumps));
}

TEST(GameRuntime, TwoRuntimesInARowPlayLikeTwoFreshProcesses) {
  const std::string first = PlayGolden();
  const std::string second = PlayGolden();
  EXPECT_EQ(Fnv1a(first), k_goldenHash) << Hex(Fnv1a(first));
  EXPECT_EQ(Fnv1a(second), Fnv1a(first));
  if (first != second) {
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    ADD_FAILURE() << "the second run differs from character " << at << ":\n"
                  << first.substr(at > 80 ? at - 80 : 0, 240) << "\nagainst\n"
                  << second.substr(at > 80 ? at - 80 : 0, 240);
  }
}

// What a run changes of the game's and the engine's process-wide state is put back when its
// runtime ends.
TEST(GameRuntime, ARuntimeLeavesNothingBehind) {
  {
    auto rt = scenes::MakeGameRuntime({.width = 720, .height = 1280, .seed = 3});
    Player::SetNewUser(false);
    Player::SetStage(4);
    rt->GetWorld().LoadSceneNow("Game");
    rt->Wait(1);
    scenes::CreatePiece(rt->GetWorld(), nullptr, *PieceData::Find(PieceType::Swordman));
    PauseStatus::Pause();
    ASSERT_NE(engine::Camera::Main(), nullptr);
    ASSERT_FALSE(engine::Button::All().empty());
    ASSERT_GT(engine::SortingLayer::All().size(), 1u);
  }
  EXPECT_EQ(engine::Time::frameCount, 0u);
  EXPECT_EQ(engine::Time::time, 0.0);
  EXPECT_EQ(engine::Screen::width, 540);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  EXPECT_TRUE(engine::Button::All().empty());
  EXPECT_TRUE(engine::Canvas::All().empty());
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  EXPECT_EQ(engine::SortingLayer::All(), std::vector<std::string>{"Default"});
  EXPECT_FALSE(PauseStatus::IsPaused());
  EXPECT_TRUE(Piece::s_AllPieces.empty());
  EXPECT_EQ(GameManager::s_Instance, nullptr);
  EXPECT_EQ(ShopPanel::s_Instance, nullptr);

  auto rt = scenes::MakeGameRuntime();
  EXPECT_EQ(Player::Stage(), 0) << "the profile was in memory and went with its runtime";
  EXPECT_TRUE(Player::NewUser());
  Piece* first =
      scenes::CreatePiece(rt->GetWorld(), nullptr, *PieceData::Find(PieceType::Swordman));
  EXPECT_EQ(first->Id, 1) << "piece ids start again";
}

// The shop's panel wants no updates, and still gets its Start: a shop built before the scene's
// camera binds its canvas to the camera there.
TEST(GameRuntime, TheShopPanelStartsAndBindsItsCanvasToTheSceneCamera) {
  auto rt = scenes::MakeGameRuntime();
  scenes::GameSceneParts parts;
  {
    engine::BuildScope scope(rt->GetWorld());
    parts = scenes::BuildGameSceneParts(rt->GetWorld(), scenes::k_partShop);
    ASSERT_EQ(parts.shop.canvas->WorldCamera(), nullptr) << "the camera is not awake yet";
  }
  rt->Step();
  EXPECT_EQ(parts.shop.canvas->WorldCamera(), parts.camera);
}
