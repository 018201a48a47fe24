// A settings file that is not ours or is broken is kept aside for inspection and the game starts
// with defaults; a file that is merely empty is used as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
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

// The nine values of a player's profile, as the game stores them.
const std::map<std::string, std::variant<int, std::string>> k_profile = {
    {"Player_Stage", 17},
    {"Player_Gems", 4321},
    {"Player_StageRewardCollected", 16},
    {"Player_Upgrades", std::string("3,2,2,1,1,0,2")},
    {"Player_AttackIncrement", 5},
    {"Player_HealthIncrement", 4},
    {"Player_GemIncrement", 2},
    {"Player_LuckIncrement", 1},
    {"MaxMerge", 6}};

std::string Filler(int i) { return "filler" + std::to_string(i); }

// A real settings file: the profile first (or last), and enough other rows to span many pages;
// closed cleanly (no WAL left).
void WriteProfileStore(const std::string& path, int fillers = 400, bool profileLast = false) {
  SettingsStore store(path);
  auto profile = [&] {
    for (const auto& [key, value] : k_profile) {
      if (auto* i = std::get_if<int>(&value))
        store.SetInt(key, *i);
      else
        store.SetString(key, std::get<std::string>(value));
    }
  };
  if (!profileLast) profile();
  for (int i = 0; i < fillers; ++i) store.SetString(Filler(i), std::string(100, 'v'));
  if (profileLast) profile();
}

// Puts the -wal of another database beside the file: a database of another program (in WAL
// mode, with a commit still in its -wal), made with pages of `pageSize` bytes.
void PutForeignWal(const std::string& path, int pageSize) {
  const std::string other = path + ".other";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  const std::string sql =
      "PRAGMA page_size=" + std::to_string(pageSize) +
      "; PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
      "INSERT INTO scores VALUES('Player_Gems', 99), ('MaxMerge', 1);";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_GT(std::filesystem::file_size(other + "-wal"), 32u);
  std::filesystem::copy_file(other + "-wal", path + "-wal");  // as a crash would leave it
  sqlite3_close(db);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(other + suffix);
}

void FlipBytes(const std::string& path, size_t at, size_t count) {
  std::string bytes = ReadFile(path);
  for (size_t i = at; i < at + count && i < bytes.size(); ++i) bytes[i] = char(bytes[i] ^ 0x5A);
  WriteFile(path, bytes);
}

// Builds a settings table of another shape holding the profile.
void WriteProfileAs(const std::string& path, const std::string& createTable) {
  std::string sql = createTable + ";";
  for (const auto& [key, value] : k_profile) {
    sql += "INSERT INTO settings(key, value) VALUES('" + key + "', ";
    if (auto* i = std::get_if<int>(&value))
      sql += std::to_string(*i) + ");";
    else
      sql += "'" + std::get<std::string>(value) + "');";
  }
  RawSql(path, sql);
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool keepsProfile;  // all nine profile values must still read; otherwise none may
  int minFillers;     // at least this many of the other rows must still read
};

const std::vector<DamageCase> k_damaged = {
    {"garbage bytes",
     [](const std::string& p) { WriteFile(p, std::string(5000, '\xA7') + "not a database"); },
     false, 0},
    {"text file", [](const std::string& p) { WriteFile(p, "Player_Gems=100\n"); }, false, 0},
    {"a database header cut short",
     [](const std::string& p) {
       WriteProfileStore(p);
       std::filesystem::resize_file(p, 60);
     },
     false, 0},
    {"cut to half its length",
     [](const std::string& p) {
       WriteProfileStore(p);
       std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     },
     true, 100},
    {"cut in the middle of a page",
     [](const std::string& p) {
       WriteProfileStore(p);
       std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2 + 1234);
     },
     true, 100},
    {"cut inside its last page, which holds the profile",
     [](const std::string& p) {
       WriteProfileStore(p, 100, true);
       std::filesystem::resize_file(p, std::filesystem::file_size(p) - 4096 + 1024);
     },
     true, 60},
    {"a -wal of another program's database beside it",
     [](const std::string& p) {
       WriteProfileStore(p);
       PutForeignWal(p, 4096);
     },
     true, 400},
    {"a -wal of a database with pages of another size beside it",
     [](const std::string& p) {
       WriteProfileStore(p);
       PutForeignWal(p, 1024);
     },
     true, 400},
    {"cut just past 16 KB",
     [](const std::string& p) {
       WriteProfileStore(p);
       std::filesystem::resize_file(p, 16 * 1024 + 100);
     },
     true, 0},
    {"bytes flipped at the start of a page in the middle",
     [](const std::string& p) {
       WriteProfileStore(p);
       FlipBytes(p, std::filesystem::file_size(p) / 4096 / 2 * 4096, 64);
     },
     true, 250},
    {"bytes flipped across many pages",
     [](const std::string& p) {
       WriteProfileStore(p);
       for (size_t at = 5 * 4096; at < std::filesystem::file_size(p); at += 3 * 4096)
         FlipBytes(p, at, 16);
     },
     true, 150},
    {"a bad page-size field",
     [](const std::string& p) {
       WriteProfileStore(p);
       FlipBytes(p, 16, 2);
     },
     true, 400},
    {"a broken header text",
     [](const std::string& p) {
       WriteProfileStore(p);
       FlipBytes(p, 0, 6);
     },
     true, 400},
    {"the first page blanked",
     [](const std::string& p) {
       WriteProfileStore(p);
       std::string bytes = ReadFile(p);
       std::fill(bytes.begin(), bytes.begin() + 4096, '\0');
       WriteFile(p, bytes);
     },
     true, 300},
    {"an extra column",
     [](const std::string& p) {
       WriteProfileAs(p, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value, changed)");
     },
     true, 0},
    {"a value column that turns numbers into text",
     [](const std::string& p) {
       WriteProfileAs(p, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT)");
     },
     true, 0},
    {"a settings table without a unique key",
     [](const std::string& p) { WriteProfileAs(p, "CREATE TABLE settings(key TEXT, value)"); },
     true, 0},
    {"another program's database",
     [](const std::string& p) {
       RawSql(p,
              "CREATE TABLE scores(key TEXT, value INTEGER); INSERT INTO scores "
              "VALUES('Player_Gems', 99)");
     },
     false, 0},
    {"settings table of another shape",
     [](const std::string& p) {
       RawSql(p,
              "CREATE TABLE settings(name TEXT, amount INTEGER); INSERT INTO settings "
              "VALUES('Player_Gems', 99)");
     },
     false, 0},
    {"settings as a view",
     [](const std::string& p) {
       RawSql(p, "CREATE VIEW settings AS SELECT 'Player_Gems' AS key, 99 AS value");
     },
     false, 0}};

// Each damaged file is kept aside byte for byte, only after what still reads of it is in the new
// file; a value either reads as it was stored or not at all, never as something else.
TEST(SettingsStoreDamage, WhatStillReadsIsCarriedIntoTheNewFileBeforeTheOldIsKeptAside) {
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
      EXPECT_TRUE(store.CanSave());
      store.SetInt("NEWUSER", 1);  // the new file works
    }
    SettingsStore reopened(path);  // what was carried over is in the file itself
    EXPECT_FALSE(reopened.DamagedFileKeptAs());
    EXPECT_EQ(reopened.GetInt("NEWUSER"), 1);
    for (const auto& [key, value] : k_profile) {
      SCOPED_TRACE(key);
      EXPECT_EQ(reopened.HasKey(key), c.keepsProfile);
      if (!reopened.HasKey(key)) continue;
      if (auto* i = std::get_if<int>(&value))
        EXPECT_EQ(reopened.GetInt(key, -1), *i);
      else
        EXPECT_EQ(reopened.GetString(key), std::get<std::string>(value));
    }
    int fillers = 0;
    for (int i = 0; i < 400; ++i) {
      if (!reopened.HasKey(Filler(i))) continue;
      ++fillers;
      EXPECT_EQ(reopened.GetString(Filler(i)), std::string(100, 'v')) << Filler(i);
    }
    EXPECT_GE(fillers, c.minFillers);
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
// -wal, which must be kept as it was (not folded into the damaged file, not deleted), and whose
// values are carried over like the file's own.
TEST(SettingsStoreDamage, TheWalOfADamagedFileIsKeptUntouched) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  WriteProfileStore(path, 2000);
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
  EXPECT_FALSE(std::filesystem::exists(crashed + "-wal") &&
               ReadFile(crashed + "-wal") == wal);  // never laid over the new file
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store.GetInt("late" + std::to_string(i), -1), i);
  EXPECT_EQ(store.GetInt("Player_Gems"), 4321);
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

  // Our table written by another tool, with text and huge values in the profile's int keys, a
  // fraction and a blob: the file is not damaged, every other value is kept, a number kept as
  // text reads as that number, and a value no int can hold reads as the key's default.
  std::string odd = dir.File("odd.db");
  RawSql(odd,
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"
         "INSERT INTO settings VALUES('Player_Gems', 40), ('SaveDataVersion', '1.2'),"
         "('Player_Stage', 9000000000), ('Player_LuckIncrement', 'lots'), ('MaxMerge', '7'),"
         "('Player_GemIncrement', '99999999999'), ('Player_HealthIncrement', -2147483649),"
         "('Player_AttackIncrement', 3.0), ('float', 1.5), ('blob', x'0102'),"
         "('Player_StageRewardCollected', '-12'), ('name', '007'), ('padded', ' 5')");
  SettingsStore store(odd);
  EXPECT_FALSE(store.DamagedFileKeptAs());
  EXPECT_EQ(store.GetInt("Player_Gems"), 40);
  EXPECT_EQ(store.GetString("SaveDataVersion"), "1.2");
  EXPECT_EQ(store.GetInt("Player_Stage", -1), -1);
  EXPECT_EQ(store.GetInt("Player_LuckIncrement", -1), -1);
  EXPECT_EQ(store.GetInt("MaxMerge", -1), 7);
  EXPECT_EQ(store.GetInt("Player_GemIncrement", -1), -1);
  EXPECT_EQ(store.GetInt("Player_HealthIncrement", -1), -1);
  EXPECT_EQ(store.GetInt("Player_AttackIncrement", -1), 3);
  EXPECT_EQ(store.GetInt("Player_StageRewardCollected", 0), -12);
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_EQ(store.GetString("name"), "007");
  EXPECT_EQ(store.GetInt("padded", -1), -1);
  EXPECT_FALSE(store.HasKey("float"));
  EXPECT_FALSE(store.HasKey("blob"));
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
