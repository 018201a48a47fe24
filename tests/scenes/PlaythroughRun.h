#pragma once
// The whole game played as the automation script plays it: the real scenes from the loading
// scene on, a profile in memory, every random source seeded, and the commands of the script
// language ("drag", "click", "wait", "dump") run by the engine's ScriptRunner before each frame.
// Tests read the game only through the state dump, as a script or a bot would.
//
//   Start(Profile::Returning);             // the menu, then the battle through its fight button
//   Play("click ShopButton\nwait 1");      // script lines, run to their end
//   json d = Dump();                        // the state right now
//   Play(DragLine(Strip(d, "Swordman"), Cell(d, 3, 4)));
//
// Positions are world units of the battle camera, as the dump writes them.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Enemy.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

namespace playthrough {

using json = nlohmann::json;

struct Point {
  float x = 0, y = 0;
};

inline Point At(const json& world) { return {world[0].get<float>(), world[1].get<float>()}; }

class PlaythroughRun : public ::testing::Test {
 protected:
  // Menu: a returning player left in the menu (no battle yet), for menu scripts.
  enum class Profile { New, Returning, Menu };

  // A fresh profile (a new player) or a returning one, optionally further along the stages,
  // then the loading scene; a returning player is taken from the menu into the battle.
  void Start(Profile profile, int playerStage = 0, uint64_t seed = 1, int width = 540,
             int height = 960) {
    Boot(seed, width, height);
    if (playerStage > 0) Player::SetStage(playerStage);
    if (profile != Profile::New) {
      // A returning player has had both tutorials and seen the stage's new pieces.
      Player::SetNewUser(false);
      Player::SetNewUserMenu(false);
      Player::SetStageRewardCollected(playerStage);
    }
    if (beforeLoading) beforeLoading();
    world->LoadSceneNow(k_LoadingScene);
    if (profile == Profile::Returning)
      Play("wait 1.5\nclick FightButton\nwait 2");
    else
      Play("wait 2");
  }

  // Quits and starts the game again on the same saved progress (a player who closes the game
  // and comes back), into the loading scene and on for `seconds`.
  void Restart(float seconds = 2, uint64_t seed = 1) {
    const int width = engine::Screen::width, height = engine::Screen::height;
    rt.reset();
    Boot(seed, width, height);
    world->LoadSceneNow(k_LoadingScene);
    Play(fmt::format("wait {}", seconds));
  }

  // Run before the loading scene by Start, after the profile is set up: extra profile keys.
  std::function<void()> beforeLoading;

  // A fresh game runtime on this test's saved progress: a file of its own, kept from one run to
  // the next until the test ends, as a player's progress outlives the game's process.
  void Boot(uint64_t seed, int width, int height) {
    rt = scenes::MakeGameRuntime(
        {.width = width, .height = height, .seed = seed, .storePath = StorePath()});
    world = &rt->GetWorld();
  }
  static std::string StorePath() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            fmt::format("fleetforge-playthrough-{}-{}.db", ::getpid(), test ? test->name() : "run"))
        .string();
  }
  static void RemoveStore() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(StorePath() + suffix);
  }

  void SetUp() override { RemoveStore(); }

  void TearDown() override {
    rt.reset();
    world = nullptr;
    RemoveStore();
  }

  // Runs the script lines to their end, one runner tick before each frame, exactly as
  // `fleetforge --script` does. A line the game cannot carry out (a button not shown) fails the
  // test with the runner's message.
  void Play(const std::string& lines) {
    std::istringstream in(lines);
    engine::ScriptRunner::Hooks hooks;
    hooks.writeDump = [this](const std::string& line) { dumps.push_back(json::parse(line)); };
    engine::ScriptRunner runner(in, "playthrough", *rt, hooks);
    auto status = runner.RunToEnd(k_maxFrames);
    if (status == engine::ScriptRunner::Status::Failed) FAIL() << runner.Error();
    if (status == engine::ScriptRunner::Status::Running)
      FAIL() << "the script did not end within " << k_maxFrames << " frames";
  }

  json Dump() { return rt->Dump(); }

  // ---- Reading the dump.
  static Point Cell(const json& d, int x, int y) {
    for (const json& c : d["board"]["cells"])
      if (c["x"] == x && c["y"] == y) return At(c["world"]);
    ADD_FAILURE() << "no cell (" << x << ", " << y << ")";
    return {};
  }
  // The first piece of that kind in the strip, board or shop offers (null json when none).
  static json Strip(const json& d, const std::string& type, int level = -1) {
    for (const json& p : d["inventory"])
      if (p["Type"] == type && (level < 0 || p["Level"] == level)) return p;
    return nullptr;
  }
  static json OnBoard(const json& d, const std::string& type, int level = -1) {
    for (const json& p : d["board"]["pieces"])
      if (p["Type"] == type && (level < 0 || p["Level"] == level)) return p;
    return nullptr;
  }
  static int OfferSlot(const json& d, const std::string& type) {
    for (const json& o : d["shop"]["offers"])
      if (!o.is_null() && o["Type"] == type) return o["slot"].get<int>();
    return -1;
  }
  static bool Shown(const json& d, const std::string& button) {
    for (const json& b : d["buttons"])
      if (b["name"] == button) return true;
    return false;
  }
  static Point ButtonAt(const json& d, const std::string& button) {
    for (const json& b : d["buttons"])
      if (b["name"] == button) return At(b["world"]);
    ADD_FAILURE() << button << " is not shown";
    return {};
  }
  static int Coins(const json& d) { return d["battle"]["Coins"].get<int>(); }

  // ---- Writing script lines.
  static std::string DragLine(Point from, Point to, float seconds = 0.25f) {
    return fmt::format("drag {} {} {} {} {}\nwait 0.6", from.x, from.y, to.x, to.y, seconds);
  }
  static std::string DragLine(const json& piece, Point to) {
    return DragLine(At(piece["world"]), to);
  }

  // Buys the offer of that kind through the shop: the shop button, the offer, its buy button.
  // Rerolls first while no such offer is shown and the coins allow a reroll and more; false
  // when it could not be bought.
  bool Buy(const std::string& type, int rerolls = 6) {
    Play("click ShopButton\nwait 1");
    for (int i = 0;; ++i) {
      json d = Dump();
      const int slot = OfferSlot(d, type);
      const json offer = slot >= 0 ? d["shop"]["offers"][size_t(slot)] : json();
      if (slot >= 0 && offer["Cost"].get<int>() <= Coins(d)) {
        Play(fmt::format("click ShopItem{}\nwait 0.5\nclick BuyButton\nwait 1", slot));
        return Strip(Dump(), type) != nullptr;
      }
      if (i >= rerolls || Coins(d) < 2) break;
      Play("click RerollButton\nwait 0.5");
    }
    Play("click CloseShopButton\nwait 0.6");
    return false;
  }

  // The fleet wins its fight now: every enemy on the sea dies at once, as if shot (the registry
  // lets them go after the frame, and the driver then sees the wave cleared).
  static void DefeatWave() {
    if (!EnemyManager::s_Instance) return;
    std::vector<Enemy*> wave = EnemyManager::s_Instance->Enemies;
    for (Enemy* e : wave) e->TakeDamage(1e9f, DamageType::None);
  }

  // Plays on, half a second at a time, while the launched wave is fought for real: until the
  // next build phase has opened or the game-over screen is up. Returns the game seconds it
  // took, or -1 when the fight was still going after `limit` seconds.
  float FightOut(float limit = 90) {
    const int wave = Dump()["battle"]["Wave"].get<int>();
    for (float t = 0; t <= limit; t += 0.5f) {
      const json d = Dump();
      if (d["gameOver"]["open"] == true) return t;
      if (d["battle"]["State"] == "Buy" && d["battle"]["Wave"].get<int>() != wave) return t;
      Play("wait 0.5");
    }
    return -1;
  }

  // The Battle button, the wave's formation won at once, then the between-wave payout, until
  // the next build phase has opened (or the stage has ended).
  void FightWave() {
    Play("click BattleButton\nwait 0.1");
    DefeatWave();
    Play("wait 3.5");
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  std::vector<json> dumps;  // what the script's "dump" lines wrote
  static constexpr int k_maxFrames = 30 * 120;
};

}  // namespace playthrough
