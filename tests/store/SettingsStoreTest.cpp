#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "StoreTestUtil.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
using storetest::RunInChild;
using storetest::TempDir;

namespace {

// The same rules hold for a memory store ("") and a file store.
class SettingsStoreValues : public testing::TestWithParam<bool> {
 protected:
  TempDir dir;
  std::string Path() const { return GetParam() ? dir.File("settings.db") : ""; }
};

TEST_P(SettingsStoreValues, DefaultsPresenceAndOneKeySpace) {
  SettingsStore store(Path());
  EXPECT_FALSE(store.HasKey("Player_Gems"));
  EXPECT_EQ(store.GetInt("Player_Gems"), 0);
  EXPECT_EQ(store.GetInt("Player_Gems", 7), 7);
  EXPECT_EQ(store.GetString("SaveDataVersion", "none"), "none");

  store.SetInt("Player_Gems", 0);  // a stored zero is present, unlike a missing key
  EXPECT_TRUE(store.HasKey("Player_Gems"));
  EXPECT_EQ(store.GetInt("Player_Gems", 7), 0);

  // An int and a string share one key: each Set replaces the other kind, and the getter of the
  // wrong kind returns its default while HasKey stays true (a string that is a plain number
  // reads as that int too).
  store.SetString("k", "twelve");
  EXPECT_EQ(store.GetString("k"), "twelve");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  store.SetString("k", "12");
  EXPECT_EQ(store.GetInt("k", -1), 12);
  EXPECT_TRUE(store.HasKey("k"));
  store.SetInt("k", 12);
  EXPECT_EQ(store.GetInt("k", -1), 12);
  EXPECT_EQ(store.GetString("k", "dflt"), "dflt");

  store.DeleteKey("k");
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", 5), 5);
  store.DeleteKey("never-set");  // deleting a missing key is harmless

  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("Player_Gems"));
  store.SetInt("a", 2);  // usable after DeleteAll
  EXPECT_EQ(store.GetInt("a"), 2);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, SettingsStoreValues, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// Keys and values that would break SQL built from text, and values at the edges of their types.
struct RoundTrip {
  std::string key;
  std::variant<int, std::string> value;
};
const std::vector<RoundTrip> k_roundTrips = {
    {"it's", std::string("O'Brien \"the\" sailor")},
    {"k'); DROP TABLE settings; --", 1},
    {"x' OR '1'='1", std::string("'; DELETE FROM settings; --")},
    {"", std::string("empty key")},
    {"empty value", std::string("")},
    {"Player_Upgrades", std::string("0,0,0,0,0,0,0")},
    {"unicode ⚓ key", std::string("Flotte ✓ Ünïcode")},
    {std::string("nul\0inside", 10), std::string("a\0b", 3)},
    {"long", std::string(100000, 'q')},
    {"%s%n?1:1@1$1", INT_MIN},
    {"max", INT_MAX},
    {"negative", -42},
};

void Store(SettingsStore& s, const RoundTrip& r) {
  if (auto* i = std::get_if<int>(&r.value))
    s.SetInt(r.key, *i);
  else
    s.SetString(r.key, std::get<std::string>(r.value));
}

void ExpectHolds(const SettingsStore& s, const RoundTrip& r) {
  SCOPED_TRACE("key \"" + r.key + "\"");
  ASSERT_TRUE(s.HasKey(r.key));
  if (auto* i = std::get_if<int>(&r.value))
    EXPECT_EQ(s.GetInt(r.key, 12345), *i);
  else
    EXPECT_EQ(s.GetString(r.key, "<default>"), std::get<std::string>(r.value));
}

TEST(SettingsStoreFile, TrickyKeysAndValuesRoundTripThroughTheFile) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  {
    SettingsStore store(path);
    store.SetInt("canary", 99);  // would vanish if any key or value were run as SQL
    for (const auto& r : k_roundTrips) Store(store, r);
    for (const auto& r : k_roundTrips) ExpectHolds(store, r);
  }
  SettingsStore reopened(path);
  EXPECT_FALSE(reopened.DamagedFileKeptAs());
  EXPECT_EQ(reopened.GetInt("canary"), 99);
  for (const auto& r : k_roundTrips) ExpectHolds(reopened, r);
  EXPECT_FALSE(reopened.HasKey("nul"));  // the key with a NUL byte is kept whole
}

TEST(SettingsStoreFile, ChangesSurviveReopenIncludingTypeSwapsAndDeletes) {
  TempDir dir;
  std::string path = dir.File("nested/deeper/settings.db");  // missing folders are created
  {
    SettingsStore store(path);
    EXPECT_EQ(store.Path(), path);
    EXPECT_FALSE(store.DamagedFileKeptAs());
    store.SetInt("Player_Stage", 3);
    store.SetInt("Player_Stage", 4);  // the last write wins
    store.SetString("swap", "text");
    store.SetInt("swap", 8);
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
  }
  EXPECT_TRUE(std::filesystem::exists(path));
  {
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("Player_Stage"), 4);
    EXPECT_EQ(store.GetInt("swap"), 8);
    EXPECT_EQ(store.GetString("swap", "d"), "d");
    EXPECT_FALSE(store.HasKey("gone"));
    store.DeleteAll();
    store.SetString("after", "reset");
  }
  SettingsStore store(path);
  EXPECT_FALSE(store.HasKey("Player_Stage"));
  EXPECT_FALSE(store.HasKey("swap"));
  EXPECT_EQ(store.GetString("after"), "reset");
}

// Another process sees what this one wrote, and the other way round; a second process reading
// while the first still has the file open sees every committed Set.
TEST(SettingsStoreFile, ValuesCrossProcesses) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  int code = RunInChild([&] {
    SettingsStore store(path);
    store.SetInt("Player_Gems", 250);
    store.SetString("Player_Upgrades", "1,0,2,0,0,0,0");
    return 0;
  });
  ASSERT_EQ(code, 0);
  {
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("Player_Gems"), 250);
    EXPECT_EQ(store.GetString("Player_Upgrades"), "1,0,2,0,0,0,0");
    store.SetInt("MUSIC_ON", 0);
    // The child opens while this store still has the file open.
    code = RunInChild([&] {
      SettingsStore other(path);
      return other.HasKey("MUSIC_ON") && other.GetInt("MUSIC_ON", 1) == 0 &&
                     other.GetInt("Player_Gems") == 250
                 ? 0
                 : 1;
    });
  }
  EXPECT_EQ(code, 0);
}

TEST(SettingsStoreFile, AnUnusablePathKeepsSettingsInMemory) {
  TempDir dir;
  storetest::WriteFile(dir.File("plain-file"), "not a folder");
  for (std::string path : {dir.File("plain-file/settings.db"), dir.Path().string()}) {
    SCOPED_TRACE(path);
    SettingsStore store(path);  // a file in place of the folder, or a folder in place of the file
    EXPECT_FALSE(store.DamagedFileKeptAs());
    store.SetInt("SOUND_ON", 0);
    EXPECT_EQ(store.GetInt("SOUND_ON", 1), 0);
  }
  EXPECT_EQ(storetest::ReadFile(dir.File("plain-file")), "not a folder");
}

TEST(SettingsStoreGlobal, OpenReplacesAndCloseReturnsToMemory) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  SettingsStore::Close();
  EXPECT_EQ(SettingsStore::Get().Path(), "");
  SettingsStore::Get().SetInt("memory-only", 1);

  SettingsStore::Open(path);
  EXPECT_EQ(SettingsStore::Get().Path(), path);
  EXPECT_FALSE(SettingsStore::Get().HasKey("memory-only"));
  SettingsStore::Get().SetInt("VIBRATION_ON", 0);

  SettingsStore::Open(path);  // reopening the same file closes the old store first
  EXPECT_EQ(SettingsStore::Get().GetInt("VIBRATION_ON", 1), 0);

  SettingsStore::Close();
  EXPECT_EQ(SettingsStore::Get().Path(), "");
  EXPECT_FALSE(SettingsStore::Get().HasKey("VIBRATION_ON"));
  SettingsStore::Get().SetInt("VIBRATION_ON", 1);  // memory only: the file keeps its value
  SettingsStore::Open(path);
  EXPECT_EQ(SettingsStore::Get().GetInt("VIBRATION_ON", 1), 0);
  SettingsStore::Close();
}

}  // namespace
