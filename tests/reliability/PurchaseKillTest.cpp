// A menu purchase killed at each of its writes: the game in a child process buys one thing
// through the menu's buttons, and its store's file layer kills it before its first, second, ...
// write or sync (every commit point, and every page of each), then at the store's close. After
// every kill the file holds exactly the progress before the purchase or all of it: never gems
// paid for nothing, never a level, a slot or its bonus for free.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "KillingVfs.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"
#include "store/StoreTestUtil.h"

using nlohmann::json;

namespace {

struct Purchase {
  const char* test;  // the test's name
  const char* name;
  // The profile on disk before the game starts: a returning player unless `menuTutorial`.
  int stage, gems;
  const char* upgrades;  // Player_Upgrades, or null for none
  bool menuTutorial;
  const char* before;    // script lines up to the purchase (from the menu)
  const char* purchase;  // the tap that buys, and a moment for what it starts
  // What the whole purchase changes, at least (key -> value after it).
  std::map<std::string, json> bought;
};

const std::vector<Purchase> k_purchases = {
    {"CollectionLevel",
     "a collection level",
     0,
     30,
     nullptr,
     false,
     "click UpgradeTab\nclick Card_basic_ship_1\nwait 0.3",
     "click UpgradeButton\nwait 0.6",
     {{"Player_Gems", 18}, {"Player_basic_ship_1Level", 1}}},
    {"CollectionLevelInTutorial",
     "a collection level in the menu tutorial, with the tutorial's step",
     1,
     12,
     nullptr,
     true,
     "click UpgradeTab\nwait 0.3\nclick Card_basic_ship_1\nwait 0.3",
     "click UpgradeButton\nwait 0.7",
     {{"Player_Gems", 0}, {"Player_basic_ship_1Level", 1}, {"MENU_TUTORIAL_STEP", 3}}},
    {"TreeSlot",
     "a tree slot of attack",
     0,
     25,
     nullptr,
     false,
     "click UpgradeTab\nclick UpgradeTreeButton\nwait 0.3",
     "click TreeSlot0\nwait 0.3",
     {{"Player_Gems", 5}, {"Player_Upgrades", "1,0,0,0,0,0,0"}, {"Player_AttackIncrement", 1}}},
    {"ShipAbilitySlot",
     "the ship ability's slot, which opens the chest",
     0,
     40,
     "1,1,1,1,0,0,0",
     false,
     "click UpgradeTab\nclick UpgradeTreeButton\nwait 0.3",
     "click TreeSlot4\nwait 1",
     {{"Player_Gems", 10}, {"Player_Upgrades", "1,1,1,1,1,0,0"}}},
    {"SeventhSlotAndTreeLevel",
     "the seventh slot: attack and health, and the next tree level",
     0,
     300,
     "9,9,9,9,9,9,8",
     false,
     "click UpgradeTab\nclick UpgradeTreeButton\nwait 0.3",
     "click TreeSlot6\nwait 0.5",
     {{"Player_Gems", 50},
      {"Player_Upgrades", "9,9,9,9,9,9,9"},
      {"Player_AttackIncrement", 2},
      {"Player_HealthIncrement", 2}}},
};

void WriteProfile(const std::string& path, const Purchase& p) {
  engine::SettingsStore store(path);
  store.SetInt("NEWUSER", 1);
  if (!p.menuTutorial) store.SetInt("NEWUSERMENU", 1);
  store.SetInt("Player_Stage", p.stage);
  store.SetInt("Player_StageRewardCollected", p.stage);
  store.SetInt("Player_Gems", p.gems);
  if (p.upgrades) store.SetString("Player_Upgrades", p.upgrades);
}

// Every key and value of a store.
json Snapshot(const engine::SettingsStore& store) {
  json all = json::object();
  for (const std::string& key : store.Keys())
    all[key] = store.IsInt(key) ? json(store.GetInt(key)) : json(store.GetString(key));
  return all;
}

bool Play(engine::Runtime& rt, const std::string& lines) {
  std::istringstream in(lines);
  engine::ScriptRunner runner(in, "purchase", rt);
  return runner.RunToEnd(30 * 60) == engine::ScriptRunner::Status::Finished;
}

void Say(int fd, const json& line) {
  std::string text = line.dump() + "\n";
  if (write(fd, text.data(), text.size()) != ssize_t(text.size())) _exit(3);
}

// The game in this (forked) process: to the menu, up to the purchase, then the purchase with
// the file layer armed to kill at write `killAt` (0: never), then closed. Says on `fd` the
// progress before the purchase, and when it lives to the end the progress after it and how many
// writes it made.
[[noreturn]] void PlayInChild(const Purchase& p, const std::string& path, long killAt, int fd) {
  killvfs::Install();
  auto rt = scenes::MakeGameRuntime({.seed = 1, .storePath = path, .paintSprites = false});
  StartGame(*rt);
  if (!Play(*rt, std::string("wait 2\n") + p.before)) _exit(4);
  Say(fd, Snapshot(engine::SettingsStore::Get()));
  killvfs::Arm(killAt);
  if (!Play(*rt, p.purchase)) _exit(5);
  json after = Snapshot(engine::SettingsStore::Get());
  rt.reset();  // the store closes: the last writes
  Say(fd, {{"after", after}, {"points", killvfs::Points()}});
  _exit(0);
}

struct ChildRun {
  int status = -1;
  std::vector<json> said;
};

ChildRun RunPurchase(const Purchase& p, const std::string& path, long killAt) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    PlayInChild(p, path, killAt, fds[1]);
  }
  close(fds[1]);
  std::string text;
  char buf[65536];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  close(fds[0]);
  ChildRun r;
  waitpid(pid, &r.status, 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) r.said.push_back(json::parse(line));
  return r;
}

class PurchaseKill : public ::testing::TestWithParam<size_t> {};

TEST_P(PurchaseKill, IsKeptWholeOrNotAtAllWhereverItIsKilled) {
  const Purchase& p = k_purchases[GetParam()];
  SCOPED_TRACE(p.name);
  storetest::TempDir dir;
  const std::string path = dir.File("settings.db");

  // Once to its end: the progress before and after, and the number of writes between.
  WriteProfile(path, p);
  ChildRun whole = RunPurchase(p, path, 0);
  ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << whole.status;
  ASSERT_EQ(whole.said.size(), 2u);
  const json before = whole.said[0], after = whole.said[1]["after"];
  const long points = whole.said[1]["points"];
  for (const auto& [key, value] : p.bought) EXPECT_EQ(after[key], value) << key;
  EXPECT_EQ(Snapshot(engine::SettingsStore(path)), after) << "the purchase is on disk";
  ASSERT_GT(points, 0);

  int keptNone = 0, keptWhole = 0;
  for (long killAt = 1; killAt <= points; ++killAt) {
    SCOPED_TRACE("killed before write " + std::to_string(killAt) + " of " + std::to_string(points));
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    WriteProfile(path, p);
    ChildRun killed = RunPurchase(p, path, killAt);
    ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << killed.status;
    ASSERT_EQ(killed.said.size(), 1u);
    ASSERT_EQ(killed.said[0], before) << "the same game up to the purchase";
    engine::SettingsStore store(path);
    EXPECT_FALSE(store.DamagedFileKeptAs());
    const json found = Snapshot(store);
    keptNone += found == before;
    keptWhole += found == after;
    if (found != before && found != after) {
      ADD_FAILURE() << "neither before nor after the purchase:\n  before " << before
                    << "\n  after  " << after << "\n  found  " << found;
    }
  }
  // Both sides of the one commit were reached.
  EXPECT_GT(keptNone, 0);
  EXPECT_GT(keptWhole, 0);
  std::printf("%s: %ld writes, %d kills kept nothing, %d kept the whole purchase\n", p.name, points,
              keptNone, keptWhole);
}

// One test per purchase, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseKill, ::testing::Range(size_t(0), k_purchases.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(k_purchases[info.param].test);
                         });

}  // namespace
