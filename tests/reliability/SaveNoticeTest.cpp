// The game itself with a store it cannot write: the player's real progress shows, the notice that
// progress cannot be saved is up (the dump's "saving" is false), and with the obstacle gone the
// next run saves again.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameRun.h"
#include "engine/store/SettingsStore.h"
#include "store/StoreTestUtil.h"

using nlohmann::json;

namespace {

json LastDump(const std::string& out) {
  std::istringstream lines(out);
  json last;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') last = json::parse(line);
  return last;
}

TEST(SaveNotice, AStoreThatCannotBeWrittenShowsTheRealProgressAndSaysItIsNotSaved) {
  storetest::TempDir dir;
  std::string data = dir.File("data"), path = data + "/settings.db";
  {
    engine::SettingsStore store(path);
    store.SetInt("NEWUSER", 1);
    store.SetInt("NEWUSERMENU", 1);
    store.SetInt("Player_Gems", 1234);
    store.SetInt("Player_Stage", 3);
  }
  std::filesystem::create_directory(path + "-wal");  // SQLite cannot make its log there
  gamerun::Result r =
      gamerun::Run({"--headless", "--script", "-", "--data-dir", data}, "wait 3\ndump\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  json d = LastDump(r.out);
  EXPECT_EQ(d["scene"], "Menu");
  EXPECT_EQ(d["profile"]["Player_Gems"], 1234);
  EXPECT_EQ(d["profile"]["Player_Stage"], 3);
  EXPECT_EQ(d["saving"], false);
  EXPECT_NE(r.err.find("cannot write to " + path), std::string::npos) << r.err;

  std::filesystem::remove(path + "-wal");
  r = gamerun::Run({"--headless", "--script", "-", "--data-dir", data}, "wait 3\ndump\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  d = LastDump(r.out);
  EXPECT_EQ(d["saving"], true);
  EXPECT_EQ(d["profile"]["Player_Gems"], 1234);
}

}  // namespace
