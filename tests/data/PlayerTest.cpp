/*
 * Checks that player progress, cached by Player and kept in a key-value settings store, survives
 * odd input, and pins the cost and reward formulas to exact numbers. Most tests set values through
 * Player and read the raw store, or plant raw store values and read them back through Player.
 * Because Player keeps what it has read, a planted value shows up only after ClearCache or a
 * reload. The ProfileFile tests put the store in a real file and reopen it, to show that progress
 * passes from one run or process to the next.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BuildInfo.h"
#include "FreshProfile.h"
#include "Game/PieceData.h"
#include "Managers/Player.h"
#include "engine/store/SettingsStore.h"

namespace {

using Profile = FreshProfile;
using Counters = Player::UpgradeCounters;

// Direct access to the settings store, past Player's cache, so a test can see what was really
// written or plant a value that Player does not know about.
engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }

// A settings file in a fresh temporary folder, removed afterwards.
class ProfileFile : public FreshProfile {
 protected:
  void SetUp() override {
    FreshProfile::SetUp();
    // mkdtemp replaces the X characters in place with a unique suffix, so the template must be a
    // writable array and not a pointer to a literal.
    char tmpl[] = "/tmp/fleetforge-profile-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    _path = (_dir / "settings.db").string();
  }
  void TearDown() override {
    // The base teardown runs before the folder goes, so whatever it still does with the store
    // happens while the file's folder exists.
    FreshProfile::TearDown();
    std::filesystem::remove_all(_dir);
  }
  // Opens the file as a new run of the game would: a fresh store and an empty cache.
  void Reopen() {
    engine::SettingsStore::Open(_path);
    // Without this, Player could answer from values cached before the reopen, and a test would
    // pass without the file being read at all.
    Player::ClearCache();
  }
  std::filesystem::path _dir;
  std::string _path;
};

}  // namespace

TEST_F(Profile, FreshInstallReadsDefaults) {
  EXPECT_EQ(Player::Stage(), 0);
  EXPECT_EQ(Player::Gems(), 0);
  EXPECT_EQ(Player::StageRewardCollected(), 0);
  EXPECT_EQ(Player::AttackIncrement(), 0);
  EXPECT_EQ(Player::HealthIncrement(), 0);
  EXPECT_EQ(Player::GemIncrement(), 0);
  EXPECT_EQ(Player::LuckIncrement(), 0);
  EXPECT_EQ(Player::MaxMerge(), 0);
  EXPECT_EQ(Player::Upgrades(), Counters{});
  EXPECT_EQ(Player::UpgradeLevel(), 0);
  EXPECT_FALSE(Player::HasCannonShipUpgrade());
  EXPECT_TRUE(Player::NewUser());
  EXPECT_TRUE(Player::NewUserMenu());
  for (int i = 0; i < EnumCount<PieceType>(); ++i) {
    EXPECT_EQ(Player::GetPieceLevel(static_cast<PieceType>(i)), 0) << i;
  }
  EXPECT_EQ(Player::World(), 0);
  EXPECT_EQ(Player::WorldType(), 0);
  EXPECT_EQ(Player::MenuTutorialStage, 1);
  // Reading defaults stores nothing, except the version text, which the first read records.
  EXPECT_FALSE(Store().HasKey("Player_Stage"));
  EXPECT_FALSE(Store().HasKey("Player_Upgrades"));
  EXPECT_FALSE(Store().HasKey("Player_SwordmanLevel"));
  // This check must come before the BuildVersion call below, because that call creates the key.
  EXPECT_FALSE(Store().HasKey("SaveDataVersion"));
  EXPECT_EQ(Player::BuildVersion(), FLEETFORGE_VERSION);
  EXPECT_EQ(Store().GetString("SaveDataVersion"), FLEETFORGE_VERSION);
}

TEST_F(Profile, SettersWriteThroughUnderTheirKeys) {
  Player::SetStage(12);
  Player::SetGems(345);
  Player::SetStageRewardCollected(11);
  Player::SetAttackIncrement(3);
  Player::SetHealthIncrement(4);
  Player::SetGemIncrement(5);
  Player::SetLuckIncrement(6);
  Player::SetMaxMerge(4);
  Player::SetPieceLevel(PieceType::basic_ship_1, 7);
  Player::SetPieceLevel(PieceType::Swordman, 2);
  Player::SetUpgrades({1, 2, 3, 4, 5, 6, 7});
  Player::SetBuildVersion("0.0.9");
  const std::pair<const char*, int> ints[] = {
      {"Player_Stage", 12},
      {"Player_Gems", 345},
      {"Player_StageRewardCollected", 11},
      {"Player_AttackIncrement", 3},
      {"Player_HealthIncrement", 4},
      {"Player_GemIncrement", 5},
      {"Player_LuckIncrement", 6},
      {"MaxMerge", 4},
      {"Player_basic_ship_1Level", 7},
      {"Player_SwordmanLevel", 2},
  };
  // The fallback -99 is none of the expected values, so a missing or misspelt key fails here
  // instead of matching by chance.
  for (auto [key, value] : ints) EXPECT_EQ(Store().GetInt(key, -99), value) << key;
  EXPECT_EQ(Store().GetString("Player_Upgrades"), "1,2,3,4,5,6,7");
  EXPECT_EQ(Store().GetString("SaveDataVersion"), "0.0.9");
  // A world spans five stages: 12 / 5 gives world 2, and stage 17 below gives world 3. The type is
  // the world modulo three, so world 2 has type 2 and world 3 has type 0.
  EXPECT_EQ(Player::World(), 2);
  EXPECT_EQ(Player::WorldType(), 2);
  Player::SetStage(17);
  EXPECT_EQ(Player::WorldType(), 0);  // world 3 is the first enemy world again
}

TEST_F(Profile, ValuesAreCachedAfterTheFirstRead) {
  Store().SetInt("Player_Gems", 40);
  EXPECT_EQ(Player::Gems(), 40);
  Store().SetInt("Player_Gems", 41);  // behind the profile's back
  EXPECT_EQ(Player::Gems(), 40);
  Player::ClearCache();
  EXPECT_EQ(Player::Gems(), 41);
  // A stored negative number is read and cached as stored.
  Store().SetInt("Player_Gems", -5);
  Player::ClearCache();
  EXPECT_EQ(Player::Gems(), -5);
  // If a negative cached number were taken to mean "not read yet", this second write would show
  // through and Gems would return 8.
  Store().SetInt("Player_Gems", 8);
  EXPECT_EQ(Player::Gems(), -5);
}

TEST_F(Profile, UpgradeAddsOnePurchaseAndIgnoresOtherIndices) {
  Player::Upgrade(6);
  Player::Upgrade(4);
  Player::Upgrade(4);
  EXPECT_EQ(Player::Upgrades(), (Counters{0, 0, 0, 0, 2, 0, 1}));
  EXPECT_EQ(Store().GetString("Player_Upgrades"), "0,0,0,0,2,0,1");
  EXPECT_EQ(Player::UpgradeLevel(), 1);
  EXPECT_TRUE(Player::HasCannonShipUpgrade());
  // An index outside 0 to 6 must leave both the cached counters and the stored text as they were,
  // which the two checks below repeat.
  for (int bad : {7, -1, 100, INT_MIN}) Player::Upgrade(bad);
  EXPECT_EQ(Player::Upgrades(), (Counters{0, 0, 0, 0, 2, 0, 1}));
  EXPECT_EQ(Store().GetString("Player_Upgrades"), "0,0,0,0,2,0,1");
}

TEST_F(Profile, NewUserFlagsAreSetByAnyWrite) {
  Player::SetNewUser(false);
  // Passing false stores 1. The flag is read from whether its key was written, and each of the two
  // flags has its own key, so the menu flag stays true here.
  EXPECT_EQ(Store().GetInt("NEWUSER", -1), 1);
  EXPECT_FALSE(Player::NewUser());
  EXPECT_TRUE(Player::NewUserMenu());
  Player::SetNewUserMenu(true);  // the value does not matter: the key marks the tutorial done
  EXPECT_EQ(Store().GetInt("NEWUSERMENU", -1), 1);
  EXPECT_FALSE(Player::NewUserMenu());
}

TEST_F(Profile, BuildVersionKeepsAStoredVersion) {
  Store().SetString("SaveDataVersion", "0.0.1");
  EXPECT_EQ(Player::BuildVersion(), "0.0.1");
  EXPECT_EQ(Store().GetString("SaveDataVersion"), "0.0.1");
}

TEST_F(Profile, UpdatePieceLevelsReloadsFromTheStore) {
  EXPECT_EQ(Player::PieceLevelKey(PieceType::Swordman), "Player_SwordmanLevel");
  EXPECT_EQ(Player::PieceLevelKey(PieceType::basic_ship_1), "Player_basic_ship_1Level");
  EXPECT_EQ(Player::GetPieceLevel(PieceType::Swordman), 0);
  EXPECT_EQ(Player::GetPieceLevel(PieceType::ammo_ship), 0);
  // These writes go straight to the store after both levels were read, so Player keeps answering 0
  // until UpdatePieceLevels drops the old values.
  Store().SetInt("Player_SwordmanLevel", 4);
  Store().SetInt("Player_ammo_shipLevel", 2);
  EXPECT_EQ(Player::GetPieceLevel(PieceType::Swordman), 0);  // cached
  Player::UpdatePieceLevels();
  EXPECT_EQ(Player::GetPieceLevel(PieceType::Swordman), 4);
  // A kind still locked at this stage is not preloaded, but reads its key when asked.
  EXPECT_EQ(Player::GetPieceLevel(PieceType::ammo_ship), 2);
  // A number outside PieceType reads 0 and stores nothing.
  Player::SetPieceLevel(static_cast<PieceType>(40), 3);
  EXPECT_EQ(Player::GetPieceLevel(static_cast<PieceType>(40)), 0);
}

TEST_F(Profile, MalformedStoredValuesReadWithoutCrashing) {
  struct Case {
    const char* stored;
    Counters expected;
  };
  // Each part between commas is parsed alone as a decimal int. Spaces around it and a leading plus
  // or minus are accepted, but 99999999999 does not fit and 0x10 and 1.5 are not whole decimals,
  // so they read 0 without disturbing the 7 after them. A semicolon does not split, so "5;6;7" is
  // one bad part and every counter stays 0.
  const Case cases[] = {
      {"0,0,0,0,0,0,0", {}},
      {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5, 6, 7}},
      {"1,2", {1, 2, 0, 0, 0, 0, 0}},  // fewer parts: the rest read 0
      {"", {}},
      {"3,x,,5", {3, 0, 0, 5, 0, 0, 0}},
      {"1,2,3,4,5,6,7,8,9", {1, 2, 3, 4, 5, 6, 7}},  // extra parts are ignored
      {" 4 ,+2,-1,99999999999,0x10,1.5,7", {4, 2, -1, 0, 0, 0, 7}},
      {",,,,,,", {}},
      {"garbage", {}},
      {"5;6;7", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store().SetString("Player_Upgrades", c.stored);
    Player::ClearCache();
    EXPECT_EQ(Player::Upgrades(), c.expected);
    // The tree level is not stored separately: it is the seventh counter, index 6.
    EXPECT_EQ(Player::UpgradeLevel(), c.expected[6]);
    // Reading never rewrites the player's data.
    EXPECT_EQ(Store().GetString("Player_Upgrades"), c.stored);
  }
  // A purchase stores the list in its clean form.
  Store().SetString("Player_Upgrades", "3,x");
  Player::ClearCache();
  // The unreadable x counts as 0, so one purchase makes it 1, and the missing parts are written
  // out as zeros.
  Player::Upgrade(1);
  EXPECT_EQ(Store().GetString("Player_Upgrades"), "3,1,0,0,0,0,0");

  // Keys of the wrong type read as their defaults.
  Store().SetString("Player_Stage", "twelve");
  Store().SetInt("Player_Upgrades", 5);
  Store().SetString("Player_SwordmanLevel", "high");
  Player::ClearCache();
  EXPECT_EQ(Player::Stage(), 0);
  EXPECT_EQ(Player::Upgrades(), Counters{});
  EXPECT_EQ(Player::GetPieceLevel(PieceType::Swordman), 0);
}

TEST_F(Profile, AbsurdStoredValuesAreReadAsStoredAndFormulasStaySafe) {
  Store().SetInt("Player_Stage", -7);
  Store().SetInt("Player_GemIncrement", INT_MIN);
  Store().SetString("Player_Upgrades", "0,0,0,0,0,0,2147483647");
  Player::ClearCache();
  EXPECT_EQ(Player::Stage(), -7);
  // Division truncates toward zero, so -7 / 5 is world -1, not -2. A plain -1 % 3 would be -1 in
  // C++, so the type has to be wrapped back into 0 to 2, giving 2.
  EXPECT_EQ(Player::World(), -1);
  EXPECT_EQ(Player::WorldType(), 2);  // still one of the three enemy worlds
  EXPECT_EQ(Player::GemIncrement(), INT_MIN);
  EXPECT_EQ(Player::UpgradeLevel(), INT_MAX);
  // The cost 20 x (1 + 0.5 x 2147483647) is about 2.1e10, far beyond an int, so it stops at
  // INT_MAX.
  EXPECT_EQ(Player::GetUpgradeCost(0), INT_MAX);
  // A hugely negative gem bonus would make the reward negative; the floor of 1 still holds, even
  // for a win.
  EXPECT_EQ(Player::GetStageReward(Player::Stage(), 7, 3, true), 1);
  EXPECT_EQ(Store().GetInt("Player_Stage"), -7);
  Player::Upgrade(6);  // a purchase on top of an absurd count neither overflows nor wraps
  EXPECT_EQ(Player::UpgradeLevel(), INT_MAX);

  for (int stage : {-1, -2, INT_MIN, INT_MAX}) {
    for (bool win : {true, false}) {
      // The wave limits are absurd too: a negative wave count with the largest possible wave
      // reached must not break the floor of 1.
      const int reward = Player::GetStageReward(stage, INT_MIN, INT_MAX, win);
      EXPECT_GE(reward, 1) << stage;
    }
  }
  EXPECT_EQ(Player::GetCollectionUpgradeCost(INT_MAX), INT_MAX);
  EXPECT_EQ(Player::GetCollectionUpgradeCost(INT_MIN), 0);
}

TEST_F(Profile, UpgradeCostsByTreeLevel) {
  struct Case {
    int treeLevel;
    int costs[7];
  };
  // Each cost is its slot's base (20, 30 or 50) times 1 + 0.5 x tree level. At level 3 the factor
  // is 2.5, which gives 50, 75 and 125.
  const Case cases[] = {
      {0, {20, 20, 20, 20, 30, 30, 50}},
      {1, {30, 30, 30, 30, 45, 45, 75}},
      {3, {50, 50, 50, 50, 75, 75, 125}},
      {5, {70, 70, 70, 70, 105, 105, 175}},
  };
  for (const Case& c : cases) {
    // Only index 6 is set, as it alone drives the price; the purchases in the other slots stay at
    // zero.
    Player::SetUpgrades({0, 0, 0, 0, 0, 0, c.treeLevel});
    for (int slot = 0; slot < 7; ++slot) {
      EXPECT_EQ(Player::GetUpgradeCost(slot), c.costs[slot])
          << "level " << c.treeLevel << " slot " << slot;
    }
  }
  // Higher slots cost as the last slot.
  EXPECT_EQ(Player::GetUpgradeCost(9), Player::GetUpgradeCost(6));
  // ceiling of a fraction: base 30 at tree level 1 is 45, base 20 x 1.5 is 30.
  Player::SetUpgrades({0, 0, 0, 0, 0, 0, 1});
  EXPECT_EQ(Player::GetUpgradeCost(4), 45);
}

TEST_F(Profile, StageRewards) {
  // Wins with no gem bonus.
  const int wins[] = {12, 15, 18, 21, 25, 28, 33, 37, 43, 48, 55, 63, 71, 81, 91, 103, 117, 132};
  for (int stage = 0; stage < static_cast<int>(std::size(wins)); ++stage) {
    // A win pays by stage alone: 7 of 7 waves and 0 of 8 waves must give the same reward.
    EXPECT_EQ(Player::GetStageReward(stage, 7, 7, true), wins[stage]) << stage;
    EXPECT_EQ(Player::GetStageReward(stage, 8, 0, true), wins[stage]) << stage;
  }
  // Losses on stage 10 after each wave of seven.
  const int losses10[] = {1, 2, 6, 11, 17, 23, 31, 39};
  for (int wave = 0; wave <= 7; ++wave) {
    // Reaching the last wave and still losing pays less than winning: 39 here against 55 for a win
    // on stage 10.
    EXPECT_EQ(Player::GetStageReward(10, 7, wave, false), losses10[wave]) << wave;
  }
  EXPECT_EQ(Player::GetStageReward(0, 6, 3, false), 3);
  EXPECT_EQ(Player::GetStageReward(50, 8, 8, true), 6596);
  EXPECT_EQ(Player::GetStageReward(50, 8, 3, false), 1060);
  // maxWave 0 counts as 1; a wave beyond maxWave pays as for maxWave; below 0 as 0.
  EXPECT_EQ(Player::GetStageReward(5, 0, 1, false), Player::GetStageReward(5, 1, 1, false));
  EXPECT_EQ(Player::GetStageReward(5, 7, 12, false), Player::GetStageReward(5, 7, 7, false));
  EXPECT_EQ(Player::GetStageReward(5, 7, -3, false), 1);  // nothing earned still pays 1, not 0

  // The gem bonus: +5 % per step.
  Player::SetGemIncrement(3);
  // The bonus applies before the result becomes a whole number. Stage 4 pays 25 without it, and 25
  // x 1.15 = 28.75 would round to 29, yet 28 is expected. Truncating instead would not fit stage
  // 0, where 12 x 1.15 = 13.8 but 14 is paid.
  const int boosted[] = {14, 17, 21, 24, 28, 33, 37, 43, 49, 56, 63};
  for (int stage = 0; stage <= 10; ++stage) {
    EXPECT_EQ(Player::GetStageReward(stage, 7, 7, true), boosted[stage]) << stage;
  }
  Player::SetGemIncrement(2);
  const int losses30[] = {1, 21, 61, 111, 172, 240, 315, 397, 485};
  for (int wave = 0; wave <= 8; ++wave) {
    EXPECT_EQ(Player::GetStageReward(30, 8, wave, false), losses30[wave]) << wave;
  }
}

TEST_F(Profile, CollectionCostsAndDamageColours) {
  // The costs follow 10 x 1.18^level, rounded to the nearest whole number: level 4 gives 19.39, so
  // 19, and level 20 gives 273.9, so 274.
  const int costs[] = {10, 12, 14, 16,  19,  23,  27,  32,  38,  44, 52,
                       62, 73, 86, 101, 120, 141, 167, 197, 232, 274};
  for (int level = 0; level <= 20; ++level) {
    EXPECT_EQ(Player::GetCollectionUpgradeCost(level), costs[level]) << level;
  }
  EXPECT_EQ(Player::GetDamageColor(DamageType::Slash), engine::Color(0.956f, 0.27f, 0.89f, 1));
  EXPECT_EQ(Player::GetDamageColor(DamageType::Pierce), engine::Color(1.0f, 0.15f, 0.086f, 1));
  EXPECT_EQ(Player::GetDamageColor(DamageType::Explosive), engine::Color(0.87f, 0.733f, 0.086f, 1));
  EXPECT_EQ(Player::GetDamageColor(DamageType::None), engine::Color(1, 1, 1, 1));
  // A value outside the enum falls back to white, the same colour as None.
  EXPECT_EQ(Player::GetDamageColor(static_cast<DamageType>(17)), engine::Color(1, 1, 1, 1));
}

TEST(Arithmetic, RoundsHalfToEvenAndTruncatesTowardZero) {
  // Exact halves go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, while 1.5 gives 2 and
  // 3.5 gives 4. Values beyond the int range stop at its ends, since converting such a float
  // directly is undefined in C++.
  const std::pair<float, int> rounding[] = {
      {0.5f, 0},  {1.5f, 2},  {2.5f, 2},  {3.5f, 4},        {-2.5f, -2},      {2.49f, 2},
      {2.51f, 3}, {7.68f, 8}, {-0.5f, 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}};
  for (auto [value, expected] : rounding)
    EXPECT_EQ(Arith::RoundHalfToEven(value), expected) << value;
  EXPECT_EQ(Arith::Truncate(-2.9f), -2);
  EXPECT_EQ(Arith::Truncate(2.9f), 2);
  // NaN has no integer value and its direct conversion is undefined, so it is given a fixed result
  // of 0.
  EXPECT_EQ(Arith::Truncate(std::nanf("")), 0);
  EXPECT_EQ(Arith::Ceiling(1.0001f), 2);
  EXPECT_EQ(Arith::Ceiling(-1.5f), -1);
}

TEST_F(ProfileFile, ProgressWrittenInOneRunIsReadInTheNext) {
  Reopen();
  EXPECT_TRUE(Player::NewUser());
  Player::SetStage(6);
  Player::SetGems(120);
  Player::SetMaxMerge(3);
  Player::Upgrade(2);
  Player::Upgrade(6);
  Player::SetPieceLevel(PieceType::Cannon, 5);
  Player::SetNewUser(false);
  // Closing ends the first run; the Reopen that follows must then get every value from the file.
  engine::SettingsStore::Close();

  Reopen();
  EXPECT_EQ(Player::Stage(), 6);
  EXPECT_EQ(Player::Gems(), 120);
  EXPECT_EQ(Player::MaxMerge(), 3);
  EXPECT_EQ(Player::Upgrades(), (Counters{0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(Player::GetPieceLevel(PieceType::Cannon), 5);
  EXPECT_FALSE(Player::NewUser());
  EXPECT_TRUE(Player::NewUserMenu());
}

TEST_F(ProfileFile, ProgressWrittenByAnotherProcessIsReadBack) {
  // The child gets a copy of this process's memory, so nothing it sets in Player reaches the
  // parent that way. The values checked at the end can only have come through the file.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A separate run of the game that writes and then dies without closing anything.
    engine::SettingsStore::Open(_path);
    Player::ClearCache();
    Player::SetStage(9);
    Player::SetGems(77);
    Player::SetMaxMerge(4);
    Player::SetUpgrades({2, 2, 1, 1, 1, 0, 1});
    Player::SetPieceLevel(PieceType::basic_ship_1, 3);
    Player::SetNewUserMenu(false);
    // _exit skips destructors and exit handlers, so no late flush can help: each setter must
    // already have saved its value. It also keeps the child from running on into the rest of the
    // test program.
    _exit(0);
  }
  int status = 0;
  // Waiting first guarantees that the child has finished writing before the parent opens the file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  Reopen();
  EXPECT_EQ(Player::Stage(), 9);
  EXPECT_EQ(Player::Gems(), 77);
  EXPECT_EQ(Player::MaxMerge(), 4);
  EXPECT_EQ(Player::Upgrades(), (Counters{2, 2, 1, 1, 1, 0, 1}));
  EXPECT_EQ(Player::GetPieceLevel(PieceType::basic_ship_1), 3);
  // The child wrote only the menu flag, so this one must still read as new.
  EXPECT_TRUE(Player::NewUser());
  EXPECT_FALSE(Player::NewUserMenu());
}

// A stage's outcome on a profile at the top of the int range: the reward and the next stage
// stop at the end of the range instead of wrapping to a negative balance or stage.
TEST_F(Profile, TheRewardAndTheNextStageStopAtTheEndOfTheIntRange) {
  struct Case {
    int gems, reward, stage;
    int gemsAfter, stageAfter;
  };
  // The first case starts at the limit. In the second, INT_MAX - 5 + 12 would overflow and is held
  // at INT_MAX, while stage INT_MAX - 1 reaches the limit exactly. The third shows that ordinary
  // sums are untouched: 100 + 12 = 112, and stage 4 becomes 5.
  for (Case c : {Case{INT_MAX, 12, INT_MAX, INT_MAX, INT_MAX},
                 Case{INT_MAX - 5, 12, INT_MAX - 1, INT_MAX, INT_MAX}, Case{100, 12, 4, 112, 5}}) {
    SCOPED_TRACE(c.gems);
    Player::SetGems(c.gems);
    Player::SetStage(c.stage);
    Player::AddGems(c.reward);
    Player::AdvanceStage();
    EXPECT_EQ(Player::Gems(), c.gemsAfter);
    EXPECT_EQ(Player::Stage(), c.stageAfter);
  }
}
