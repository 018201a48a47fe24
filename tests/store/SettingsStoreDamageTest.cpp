// A settings file that is not ours or is broken is kept aside for inspection and the game starts
// with defaults; a file that is merely empty is used as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StoreTestUtil.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
using storetest::ReadFile;
using storetest::TempDir;
using storetest::WriteFile;

namespace {

// Runs SQL on a file with a connection of its own (to build foreign or odd databases).
void RawSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real settings file with enough rows to span many pages, closed cleanly (no WAL left).
void WriteBigStore(const std::string& path) {
  SettingsStore store(path);
  for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

const std::vector<DamageCase> k_damaged = {
    {"garbage bytes",
     [](const std::string& p) { WriteFile(p, std::string(5000, '\xA7') + "not a database"); }},
    {"text file", [](const std::string& p) { WriteFile(p, "Player_Gems=100\n"); }},
    {"a database header cut short",
     [](const std::string& p) {
       WriteBigStore(p);
       std::filesystem::resize_file(p, 60);
     }},
    {"truncated database",
     [](const std::string& p) {
       WriteBigStore(p);
       std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     }},
    {"truncated mid-page",
     [](const std::string& p) {
       WriteBigStore(p);
       std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2 + 1234);
     }},
    {"another program's database",
     [](const std::string& p) { RawSql(p, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"settings table of another shape",
     [](const std::string& p) { RawSql(p, "CREATE TABLE settings(name TEXT, amount INTEGER)"); }},
    {"settings table without a unique key",
     [](const std::string& p) {
       RawSql(p, "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('a', 1)");
     }},
    {"settings as a view", [](const std::string& p) {
       RawSql(p, "CREATE VIEW settings AS SELECT 'k' AS key, 1 AS value");
     }}};

TEST(SettingsStoreDamage, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
  for (const auto& c : k_damaged) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.File("settings.db");
    c.make(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string original = ReadFile(path);
    {
      SettingsStore store(path);
      ASSERT_TRUE(store.DamagedFileKeptAs());
      EXPECT_EQ(*store.DamagedFileKeptAs(), path + ".damaged-1");
      EXPECT_EQ(ReadFile(*store.DamagedFileKeptAs()), original);  // kept byte for byte
      EXPECT_FALSE(store.HasKey("key1"));
      EXPECT_FALSE(store.HasKey("a"));
      EXPECT_EQ(store.GetInt("Player_Stage", 3), 3);
      store.SetInt("Player_Stage", 1);  // the fresh file works
    }
    SettingsStore reopened(path);
    EXPECT_FALSE(reopened.DamagedFileKeptAs());
    EXPECT_EQ(reopened.GetInt("Player_Stage"), 1);
  }
}

TEST(SettingsStoreDamage, EachDamagedFileGetsTheFirstFreeNameWithItsWalAndShm) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  WriteFile(path + ".damaged-1", "an earlier damaged copy");
  WriteFile(path + ".damaged-3", "a later one; 2 is still free");
  WriteFile(path, "garbage one");
  WriteFile(path + "-wal", "stale wal that must not be replayed into the new file");
  WriteFile(path + "-shm", "stale shm");
  {
    SettingsStore store(path);
    ASSERT_TRUE(store.DamagedFileKeptAs());
    EXPECT_EQ(*store.DamagedFileKeptAs(), path + ".damaged-2");
    EXPECT_EQ(ReadFile(path + ".damaged-2"), "garbage one");
    EXPECT_EQ(ReadFile(path + ".damaged-2-wal"),
              "stale wal that must not be replayed into the new file");
    EXPECT_EQ(ReadFile(path + ".damaged-2-shm"), "stale shm");
    EXPECT_EQ(ReadFile(path + ".damaged-1"), "an earlier damaged copy");
    EXPECT_EQ(ReadFile(path + ".damaged-3"), "a later one; 2 is still free");
  }
  WriteFile(path, "garbage two");
  SettingsStore store(path);
  ASSERT_TRUE(store.DamagedFileKeptAs());
  EXPECT_EQ(*store.DamagedFileKeptAs(), path + ".damaged-4");
  EXPECT_EQ(ReadFile(path + ".damaged-4"), "garbage two");
}

// A damaged file of a game that stopped without closing: its newest commits are still in the
// -wal, which must be kept as it was (not folded into the damaged file, not deleted).
TEST(SettingsStoreDamage, TheWalOfADamagedFileIsKeptUntouched) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  WriteBigStore(path);
  {
    SettingsStore store(path);
    for (int i = 0; i < 50; ++i) store.SetInt("late" + std::to_string(i), i);
    // Copy the files as a crash would leave them, while the store still holds them open.
    std::filesystem::copy_file(path, dir.File("crashed.db"));
    std::filesystem::copy_file(path + "-wal", dir.File("crashed.db-wal"));
  }
  std::string crashed = dir.File("crashed.db");
  std::filesystem::resize_file(crashed, std::filesystem::file_size(crashed) / 2);
  std::string main = ReadFile(crashed), wal = ReadFile(crashed + "-wal");
  ASSERT_GT(wal.size(), 0u);
  SettingsStore store(crashed);
  ASSERT_TRUE(store.DamagedFileKeptAs());
  EXPECT_EQ(ReadFile(*store.DamagedFileKeptAs()), main);
  EXPECT_EQ(ReadFile(*store.DamagedFileKeptAs() + "-wal"), wal);
  EXPECT_FALSE(store.HasKey("late1"));
}

// Files that are fine, though not written by the store itself: used as they are.
TEST(SettingsStoreDamage, EmptyAndHandWrittenFilesAreNotDamaged) {
  TempDir dir;
  std::string empty = dir.File("empty.db");
  WriteFile(empty, "");
  {
    SettingsStore store(empty);
    EXPECT_FALSE(store.DamagedFileKeptAs());
    store.SetInt("NEWUSER", 1);
  }
  EXPECT_EQ(SettingsStore(empty).GetInt("NEWUSER"), 1);

  // Our table written by another tool, with a row of a type the store does not hold (a float)
  // and an integer beyond the int range: both read as absent and the rest is kept.
  std::string odd = dir.File("odd.db");
  RawSql(odd,
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"
         "INSERT INTO settings VALUES('Player_Gems', 40), ('SaveDataVersion', '1.2'),"
         "('float', 1.5), ('huge', 9000000000)");
  SettingsStore store(odd);
  EXPECT_FALSE(store.DamagedFileKeptAs());
  EXPECT_EQ(store.GetInt("Player_Gems"), 40);
  EXPECT_EQ(store.GetString("SaveDataVersion"), "1.2");
  EXPECT_FALSE(store.HasKey("float"));
  EXPECT_EQ(store.GetInt("huge", -1), -1);
  store.SetInt("float", 2);  // replaces the odd row
  EXPECT_EQ(store.GetInt("float"), 2);
  EXPECT_FALSE(std::filesystem::exists(odd + ".damaged-1"));
}

// The file the store makes is in WAL mode (kept in the file itself), so a reader never blocks the
// writer and a killed write leaves the last commit intact.
TEST(SettingsStoreDamage, StoreFileIsInWalMode) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  { SettingsStore(path).SetInt("x", 1); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

}  // namespace
