// The data folder with real copies of the game: one copy per folder (a second one is turned away
// before it writes anything, a closed or killed first copy frees the folder, the tools that play
// by themselves go on in folders of their own), and store files that could hang or flood the
// start (a pipe, a device, a folder, a file far too large) refused with the code of an
// unreadable file, never opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "GameRun.h"
#include "engine/store/SettingsStore.h"
#include "store/StoreTestUtil.h"

using nlohmann::json;

namespace {

constexpr const char* k_inUse = "is in use by another copy of the game";

void WriteReturningPlayer(const std::string& data, int gems) {
  engine::SettingsStore store(data + "/settings.db");
  store.SetInt("NEWUSER", 1);
  store.SetInt("NEWUSERMENU", 1);
  store.SetInt("Player_Gems", gems);
}

// The copy's state right now, or null when it does not answer.
json Dump(gamerun::Session& game) {
  if (!game.Send("dump")) return json();
  std::string line = game.ReadLine();
  return line.empty() ? json() : json::parse(line);
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    files[e.path().filename().string()] = storetest::ReadFile(e.path().string());
  return files;
}

TEST(DataFolder, ASecondCopyOnTheSameFolderIsTurnedAwayAndWritesNothing) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the window copy's message box finds no display
  storetest::TempDir dir;
  const std::string data = dir.File("data"), other = dir.File("other");
  WriteReturningPlayer(data, 70);
  gamerun::Session first({"--headless", "--script", "-", "--data-dir", data, "--seed", "1"},
                         dir.File("first.err"));
  first.Send("wait 2");  // into the menu
  json d = Dump(first);
  ASSERT_FALSE(d.is_null()) << storetest::ReadFile(dir.File("first.err"));
  ASSERT_EQ(d["profile"]["Player_Gems"], 70);
  const auto before = Files(data);

  // A second game, headless or in a window (no display here: only its message box fails), and
  // the automated player, each on the folder in use.
  const std::vector<std::vector<std::string>> seconds = {
      {"--headless", "--script", "-", "--data-dir", data},
      {"--data-dir", data},
      {"--dump-data", "--data-dir", data},
      {"autoplay", "--data-dir", data}};
  for (const auto& args : seconds) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    gamerun::Result r = gamerun::Run(args, "wait 1\ndump\nquit\n");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("the progress in " + data + " " + k_inUse), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "it played nothing";
  }
  EXPECT_EQ(Files(data), before) << "the turned-away copies wrote nothing";

  // The tools that play by themselves go on beside it, in folders of their own.
  gamerun::Result tool = gamerun::Run({"autoplay", "--data-dir", other});
  EXPECT_EQ(tool.code, 0) << tool.err;
  EXPECT_EQ(gamerun::Run({"--monkey", "300", "--seed", "3", "--record", dir.File("m.ffrec")}).code,
            0);
  EXPECT_EQ(
      gamerun::Run({"simulate", "--stages", "0", "--runs", "1", "--jobs", "1", "--quiet"}).code, 0);

  // The first copy still plays and saves, and its end frees the folder.
  first.Send("click UpgradeTab\nwait 0.3");
  d = Dump(first);
  ASSERT_FALSE(d.is_null()) << storetest::ReadFile(dir.File("first.err"));
  EXPECT_EQ(d["menu"]["page"], "Upgrade");
  EXPECT_EQ(d["saving"], true);
  first.Send("quit");
  EXPECT_EQ(first.Finish(), 0);
  gamerun::Result after =
      gamerun::Run({"--headless", "--script", "-", "--data-dir", data}, "wait 1\ndump\nquit\n");
  EXPECT_EQ(after.code, 0) << after.err;
  EXPECT_NE(after.out.find("\"Player_Gems\":70"), std::string::npos);
}

TEST(DataFolder, AKilledCopyLeavesTheFolderFree) {
  storetest::TempDir dir;
  const std::string data = dir.File("data");
  WriteReturningPlayer(data, 5);
  {
    gamerun::Session first({"--headless", "--script", "-", "--data-dir", data},
                           dir.File("first.err"));
    ASSERT_FALSE(Dump(first).is_null());
    EXPECT_EQ(gamerun::Run({"--headless", "--frames", "1", "--data-dir", data}).code, 1);
    first.Kill();
  }
  gamerun::Result r = gamerun::Run({"--headless", "--frames", "1", "--data-dir", data});
  EXPECT_EQ(r.code, 0) << r.err;
}

// Store files the game must never open: each start ends at once, with exit code 4 and a line
// naming the file and what is wrong with it, and leaves the file as it was.
TEST(DataFolder, StoreFilesThatCouldHangOrFloodTheStartAreRefused) {
  struct Case {
    const char* name;
    std::function<void(const std::string& store)> make;
    const char* file;  // the file named
    const char* why;
  };
  const Case cases[] = {
      {"a named pipe as the store", [](const std::string& s) { mkfifo(s.c_str(), 0644); },
       "settings.db", "is a named pipe"},
      {"a named pipe as its -wal",
       [](const std::string& s) {
         WriteReturningPlayer(std::filesystem::path(s).parent_path().string(), 3);
         mkfifo((s + "-wal").c_str(), 0644);
       },
       "settings.db-wal", "is a named pipe"},
      {"an endless device as the store",
       [](const std::string& s) { std::filesystem::create_symlink("/dev/zero", s); }, "settings.db",
       "is a device"},
      {"an endless device as its -wal",
       [](const std::string& s) { std::filesystem::create_symlink("/dev/urandom", s + "-wal"); },
       "settings.db-wal", "is a device"},
      {"a folder as the store", [](const std::string& s) { std::filesystem::create_directory(s); },
       "settings.db", "is a folder"},
      {"a store far too large",
       [](const std::string& s) {
         storetest::WriteFile(s, "SQLite format 3");
         std::filesystem::resize_file(s, 65LL << 20);  // sparse: takes no room
       },
       "settings.db", "is 65 MiB; a file of saved progress is read up to 64 MiB"},
      {"a -wal far too large",
       [](const std::string& s) {
         WriteReturningPlayer(std::filesystem::path(s).parent_path().string(), 3);
         storetest::WriteFile(s + "-wal", "");
         std::filesystem::resize_file(s + "-wal", 100LL << 20);
       },
       "settings.db-wal", "is 100 MiB; a file of saved progress is read up to 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storetest::TempDir dir;
    const std::string data = dir.File("data"), store = data + "/settings.db";
    std::filesystem::create_directories(data);
    c.make(store);
    const auto type = std::filesystem::symlink_status(data + "/" + c.file).type();
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--headless", "--script", "-", "--data-dir", data},
                                               {"autoplay", "--data-dir", data}}) {
      gamerun::Result r = gamerun::Run(args, "wait 1\ndump\nquit\n");
      EXPECT_EQ(r.code, 4) << r.err;
      EXPECT_NE(r.err.find("cannot read the saved progress: " + data + "/" + c.file + " " + c.why),
                std::string::npos)
          << r.err;
      EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(std::filesystem::symlink_status(data + "/" + c.file).type(), type);
    EXPECT_FALSE(std::filesystem::exists(store + ".damaged-1"));
  }
}

}  // namespace
