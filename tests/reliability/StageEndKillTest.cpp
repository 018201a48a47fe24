// The game killed at random moments while a stage ends: the game-over screen stores the outcome
// (the reward, the next stage, the best merge, the player no longer new) as one commit. After any
// kill the file holds the whole outcome or none of it, never damage, and an outcome the game had
// already shown in its dump (so committed) is always there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "GameRun.h"
#include "engine/store/SettingsStore.h"
#include "store/StoreTestUtil.h"

using nlohmann::json;

namespace {

constexpr int k_startGems = 100, k_startStage = 2;
constexpr int k_fightSteps = 1200;  // steps of 0.05 s: a minute of play for the whole fight

void WriteReturningPlayer(const std::string& path) {
  engine::SettingsStore store(path);
  store.SetInt("NEWUSER", 1);
  store.SetInt("NEWUSERMENU", 1);
  store.SetInt("Player_Gems", k_startGems);
  store.SetInt("Player_Stage", k_startStage);
  store.SetInt("Player_StageRewardCollected", k_startStage);  // its new pieces already shown
}

json Dump(gamerun::Session& game) {
  if (!game.Send("dump")) return json();
  std::string line = game.ReadLine();
  return line.empty() ? json() : json::parse(line);
}

bool Shown(const json& d, const std::string& name) {
  for (const json& b : d["buttons"])
    if (b["name"] == name) return true;
  return false;
}

// From the menu to the first build phase of a returning player's stage, ready to fight: the free
// ship on the board, a weapon bought and put on its deck. A fleet that small loses the stage's
// first wave. False when the game did not go as a player would see it.
bool PlayToTheFight(gamerun::Session& game, std::string& why) {
  game.Send("wait 2\nclick FightButton\nwait 2");
  json d = Dump(game);
  if (d.is_null() || d["scene"] != "Game")
    return why = "the battle did not open: " + (d.is_null() ? "" : d["buttons"].dump()), false;
  auto cell = [&](int x, int y) {
    for (const json& c : d["board"]["cells"])
      if (c["x"] == x && c["y"] == y) return c["world"];
    return json();
  };
  json ship = d["inventory"][0]["world"], deck = cell(2, 3), crew = cell(2, 4);
  game.Send("drag " + ship[0].dump() + " " + ship[1].dump() + " " + deck[0].dump() + " " +
            deck[1].dump() + "\nwait 0.6\nclick ShopButton\nwait 1");
  d = Dump(game);
  int slot = -1;
  for (const json& o : d["shop"]["offers"])
    if (!o.is_null() && o["Type"] != "Ammo1x1" && o["Type"] != "Food2x1" && slot < 0 &&
        o["Cost"].get<int>() <= d["battle"]["Coins"].get<int>())
      slot = o["slot"].get<int>();
  if (slot < 0) return why = "no weapon or crew offered: " + d["shop"].dump(), false;
  game.Send("click ShopItem" + std::to_string(slot) + "\nwait 0.5\nclick BuyButton\nwait 1");
  d = Dump(game);
  if (Shown(d, "CloseShopButton")) {
    game.Send("click CloseShopButton\nwait 0.6");
    d = Dump(game);
  }
  if (d["inventory"].empty()) return why = "nothing bought", false;
  json piece = d["inventory"][0]["world"];
  game.Send("drag " + piece[0].dump() + " " + piece[1].dump() + " " + crew[0].dump() + " " +
            crew[1].dump() + "\nwait 0.6");
  d = Dump(game);
  if (d.is_null()) return why = "the game stopped", false;
  if (d["battle"]["State"] != "Buy" || !Shown(d, "BattleButton"))
    return why = "the fleet cannot be launched: " + d["battle"].dump(), false;
  return true;
}

struct Outcome {
  int gems, stage;
  bool newUser;
};

Outcome Stored(const std::string& path) {
  engine::SettingsStore store(path);
  EXPECT_FALSE(store.DamagedFileKeptAs());
  return {store.GetInt("Player_Gems"), store.GetInt("Player_Stage"),
          store.GetInt("NEWUSER", -1) != 1};
}

TEST(StageEndKill, AKillWhileTheOutcomeIsStoredKeepsAllOfItOrNone) {
  storetest::TempDir dir;
  const std::string data = dir.File("data"), path = data + "/settings.db";
  const std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir",
                                         data,         "--seed",   "5"};

  // The stage played to its end once, for the outcome and how long its fight takes.
  WriteReturningPlayer(path);
  int rewardGems = 0;
  double fightMs = 0;
  {
    gamerun::Session game(args, dir.File("reference.err"));
    std::string why;
    ASSERT_TRUE(PlayToTheFight(game, why)) << why << "\n"
                                           << storetest::ReadFile(dir.File("reference.err"));
    auto start = std::chrono::steady_clock::now();
    game.Send("click BattleButton");
    json d;
    for (int i = 0; i < k_fightSteps; ++i) {
      game.Send("wait 0.05");
      d = Dump(game);
      if (d.is_null() || d["profile"]["Player_Gems"] != k_startGems) break;
    }
    fightMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(d.is_null());
    rewardGems = d["profile"]["Player_Gems"].get<int>() - k_startGems;
    ASSERT_GT(rewardGems, 0) << d["battle"].dump() << d["scene"] << d["frame"];
    EXPECT_EQ(d["gameOver"]["win"], false) << "the small fleet loses its first wave";
    EXPECT_EQ(d["profile"]["Player_Stage"], k_startStage) << "a lost stage is played again";
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
  }
  Outcome ended = Stored(path);
  ASSERT_EQ(ended.gems, k_startGems + rewardGems);
  ASSERT_EQ(ended.stage, k_startStage);

  // The same stage again and again, killed at a random moment of its fight and its end.
  std::mt19937 rng(20260);
  int keptWhole = 0, keptNone = 0;
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::filesystem::remove_all(data);
    WriteReturningPlayer(path);
    gamerun::Session game(args, dir.File("run.err"));
    std::string why;
    ASSERT_TRUE(PlayToTheFight(game, why)) << why;
    game.Send("click BattleButton");
    for (int i = 0; i < k_fightSteps; ++i) game.Send("wait 0.05\ndump");
    const auto killAt =
        std::chrono::steady_clock::now() +
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, int(fightMs * 1300))(rng));
    bool shownOutcome = false;
    while (std::chrono::steady_clock::now() < killAt) {
      std::string line = game.ReadLine(5);
      if (!line.empty() && json::parse(line)["profile"]["Player_Gems"] != k_startGems)
        shownOutcome = true;
    }
    game.Kill();

    Outcome o = Stored(path);
    const bool whole = o.gems == ended.gems && o.stage == ended.stage && o.newUser == ended.newUser;
    const bool none = o.gems == k_startGems && o.stage == k_startStage;
    EXPECT_TRUE(whole || none) << "gems " << o.gems << ", stage " << o.stage;
    if (shownOutcome) {
      EXPECT_TRUE(whole) << "the outcome had been shown, so it was committed";
    }
    keptWhole += whole;
    keptNone += none;
  }
  std::printf("kills: %d after the outcome was stored, %d before\n", keptWhole, keptNone);
}

}  // namespace
