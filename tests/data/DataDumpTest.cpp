/*
 * Pins the JSON that the game's data and profile dumps produce. Tests set up a fresh profile
 * through Player, call DumpGameData or DumpProfile, and compare the result with a stored
 * catalogue, with literal numbers or with the game's own formulas run on the same profile. The
 * profile must be set before the dump, because the derived values are worked out from it. Floats
 * are compared through their printed text, since the document holds their short decimal form and
 * not the widened float.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "FreshProfile.h"
#include "Game/EnemyData.h"
#include "Game/PieceData.h"
#include "Managers/Player.h"
#include "devtools/DataDump.h"
#include "engine/store/SettingsStore.h"

using nlohmann::json;

namespace {

using DataDump = FreshProfile;

// The float a JSON number's printed text reads back as.
float Reparsed(const json& number) { return std::strtof(number.dump().c_str(), nullptr); }

// Finds a piece by its Type text and returns a reference into doc, which must outlive it. A
// missing type is reported as a failure, and doc itself is returned only because a reference is
// required.
const json& PieceEntry(const json& doc, const char* type) {
  for (const json& p : doc.at("pieces")) {
    if (p.at("Type") == type) return p;
  }
  ADD_FAILURE() << type;
  return doc;
}

}  // namespace

// Every catalogue record and every value derived from it, on a fresh profile, as the designed
// game has them: any change of a table or a formula shows here, field by field. After a change
// that is meant, write the file anew with
//   fleetforge --dump-data --data-dir "$(mktemp -d)" > tests/data/catalogue.json
// and read its diff before committing it. The build's version is left out.
TEST_F(DataDump, TheCatalogueAndItsDerivedValuesAreAsDesigned) {
  std::ifstream file(FF_CATALOGUE_JSON);
  // Stops here if the file cannot be opened, since parsing an unreadable stream would throw and
  // hide the path.
  ASSERT_TRUE(file) << FF_CATALOGUE_JSON;
  json designed = json::parse(file);
  json now = DumpGameData();
  designed.erase("version");
  now.erase("version");
  // The diff is a JSON Patch array, one operation for each step that turns the designed document
  // into the present one. At most 20 are printed, while the last check gives the full count.
  const json changes = json::diff(designed, now);
  for (size_t i = 0; i < changes.size() && i < 20; ++i) ADD_FAILURE() << changes[i].dump();
  EXPECT_TRUE(changes.empty()) << changes.size() << " changes from tests/data/catalogue.json";
}

TEST(FloatJson, PrintsTheFloatsOwnDigits) {
  const float values[] = {0.1f,  1.3f,          0.956f, 2.6f, 1.0f / 3.0f, 5.0f / 7.0f, 6.02418041f,
                          1e-7f, 3.4028235e38f, -0.3f,  0};
  for (float v : values) {
    const json j = FloatJson(v);
    EXPECT_EQ(Reparsed(j), v) << j.dump();
    EXPECT_LE(j.dump().size(), 16u) << j.dump();  // never the widened double's 17 digits
  }
  EXPECT_EQ(FloatJson(0.1f).dump(), "0.1");
  EXPECT_EQ(FloatJson(2.5f).dump(), "2.5");
  // JSON has no number for infinity, so it becomes null.
  EXPECT_TRUE(FloatJson(std::numeric_limits<float>::infinity()).is_null());
  // Through a whole document too.
  const json doc = {{"x", FloatJson(0.1f)}};
  EXPECT_EQ(doc.dump(), R"({"x":0.1})");
}

TEST_F(DataDump, ProfileListsEveryKeyWithItsCurrentValue) {
  Player::SetStage(4);
  Player::SetGems(90);
  Player::Upgrade(6);
  Player::SetPieceLevel(PieceType::Harpoon, 2);
  Player::SetNewUser(false);
  const json p = DumpProfile();
  std::set<std::string> keys;
  // Comparing whole sets of keys catches an extra key as well as a missing one.
  for (const auto& [key, value] : p.items()) keys.insert(key);
  std::set<std::string> expected = {"Player_Stage",
                                    "Player_Gems",
                                    "Player_StageRewardCollected",
                                    "Player_Upgrades",
                                    "Player_AttackIncrement",
                                    "Player_HealthIncrement",
                                    "Player_GemIncrement",
                                    "Player_LuckIncrement",
                                    "MaxMerge",
                                    "NEWUSER",
                                    "NEWUSERMENU",
                                    "SaveDataVersion"};
  // Each piece type adds its own level key, so a new type needs no change to the list above.
  for (int i = 0; i < EnumCount<PieceType>(); ++i) {
    expected.insert(Player::PieceLevelKey(static_cast<PieceType>(i)));
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(p["Player_Stage"], 4);
  EXPECT_EQ(p["Player_Gems"], 90);
  // Upgrade(6) raised the last of the seven counts, and the other six keep their default of 0.
  EXPECT_EQ(p["Player_Upgrades"], json::array({0, 0, 0, 0, 0, 0, 1}));
  // The key is spelled out here because the loop above takes its names from PieceLevelKey and
  // would follow a change of spelling.
  EXPECT_EQ(p["Player_HarpoonLevel"], 2);
  // As the game reads them: the first battle is done, the menu tutorial is not.
  EXPECT_EQ(p["NEWUSER"], false);
  EXPECT_EQ(p["NEWUSERMENU"], true);
  // Dumping stores nothing, not even the version text.
  EXPECT_FALSE(engine::SettingsStore::Get().HasKey("SaveDataVersion"));
  // This key was in the dump with its default value, so reading a default must not write it to the
  // store.
  EXPECT_FALSE(engine::SettingsStore::Get().HasKey("Player_LuckIncrement"));
}

TEST_F(DataDump, PiecesCarryTheirRecordsAndDerivedValuesByMergeLevel) {
  Player::SetAttackIncrement(2);
  Player::SetPieceLevel(PieceType::Swordman, 3);
  const json doc = DumpGameData();
  ASSERT_EQ(doc.at("pieces").size(), PieceData::PieceList().size());
  EXPECT_EQ(doc["pieces"][0]["Type"], "Swordman");
  EXPECT_EQ(doc["pieces"][14]["Type"], "Food2x1");

  const json& sword = PieceEntry(doc, "Swordman");
  EXPECT_EQ(sword["Name"], "Swordman");
  EXPECT_EQ(sword["SuperType"], "Crew");
  EXPECT_EQ(sword["FootprintData"], json::parse("[[0,0]]"));
  EXPECT_TRUE(sword["ConnectionData"].is_null());
  EXPECT_EQ(sword["ProjectileData"]["Type"], "swordsman");
  // Read back as a float first: the document's 1.3 is a double, and 1.3f widened is a slightly
  // different number.
  EXPECT_EQ(Reparsed(sword["_attackUpgrade"]), 1.3f);
  ASSERT_EQ(sword["levels"].size(), 6u);
  const int prices[] = {3, 5, 8, 12, 20, 31};
  for (int level = 0; level <= 5; ++level) {
    const json& l = sword["levels"][level];
    // A copy is used because Level belongs to the piece and the catalogue's record must stay as it
    // is. The prices are literals, while the other figures come from the same methods under the
    // same profile.
    PieceData copy(*PieceData::Find(PieceType::Swordman));
    copy.Level = level;
    EXPECT_EQ(l["Level"], level);
    EXPECT_EQ(l["Price"], prices[level]);
    EXPECT_EQ(l["Value"], copy.Value());
    EXPECT_EQ(Reparsed(l["GetAttack"]), copy.GetAttack(-1));
    EXPECT_EQ(Reparsed(l["GetHealth"]), copy.GetHealth(-1));
    EXPECT_EQ(Reparsed(l["GetShotCooldown"]), copy.GetShotCooldown());
    EXPECT_EQ(l["ShopHeight"], 1);
  }
  // Level 2 with two tree steps and collection level 3: 1.5 x 2.56 x 1.2 + 0.125 x 3.
  EXPECT_EQ(Reparsed(sword["levels"][2]["GetAttack"]), 4.98300028f);

  const json& sub = PieceEntry(doc, "stealth_ship");
  EXPECT_EQ(sub["Height"], 2);
  EXPECT_EQ(sub["Width"], 3);
  EXPECT_EQ(sub["ConnectionData"][3], json::array({0, -2}));
  // A piece with no projectile has null here, whereas an empty text stays an empty text.
  EXPECT_TRUE(sub["ProjectileData"].is_null());
  EXPECT_EQ(sub["ExtraSprite"], "");
  EXPECT_EQ(PieceEntry(doc, "gold_ship")["levels"][5]["GoldCoinGen"], 17);
  EXPECT_EQ(PieceEntry(doc, "Ammo1x1")["levels"][3]["AmmoGen"], 24);
  EXPECT_EQ(PieceEntry(doc, "Sawblade")["ProjectileData"]["Hits"], 2);
  EXPECT_EQ(doc["MergeUnlock"], json::array({0, 0, 0, 0, 0}));
}

TEST_F(DataDump, EnemiesCostsRewardsAndTablesFollowTheProfile) {
  Player::SetStage(10);
  Player::SetUpgrades({0, 0, 0, 0, 0, 0, 1});
  const json doc = DumpGameData();
  EXPECT_EQ(doc["stage"], 10);
  // This is 1.0296 to the 10th power in single precision. It scales the creature's base health of
  // 4.5 to the 6.02418041 checked below.
  EXPECT_EQ(Reparsed(doc["stageFactor"]), 1.33870673f);
  ASSERT_EQ(doc["enemies"].size(), 6u);
  ASSERT_EQ(doc["bosses"].size(), 3u);
  const json& creature = doc["enemies"][0];
  EXPECT_EQ(creature["InternalName"], "CreatureBase");
  EXPECT_EQ(Reparsed(creature["TotalHealth"]), 6.02418041f);
  EXPECT_EQ(Reparsed(creature["Power"]), EnemyData::Enemies()[0].Power());
  EXPECT_EQ(Reparsed(doc["bosses"][0]["TotalSpecialAttack"]), 7 * 1.33870673f);
  EXPECT_EQ(doc["bosses"][1]["SpecialProjectileData"]["Type"], "net");
  EXPECT_TRUE(doc["bosses"][0]["SpecialProjectileData"].is_null());

  EXPECT_EQ(doc["upgradeCosts"], json::array({30, 30, 30, 30, 45, 45, 75}));
  ASSERT_EQ(doc["collectionCosts"].size(), 21u);
  EXPECT_EQ(doc["collectionCosts"][9], 44);
  EXPECT_EQ(doc["collectionCosts"][20], 274);

  // Every stage 0-50 on 7- and 8-wave stages: one win and a loss at each wave 0..maxWave.
  const json& rewards = doc["stageRewards"];
  // Each stage has 1 win and 8 losses for 7 waves, then 1 win and 9 losses for 8 waves: 19 rows,
  // or 969 over 51 stages.
  EXPECT_EQ(rewards.size(), 51u * (1 + 8 + 1 + 9));
  std::set<std::tuple<int, int, int, bool>> seen;
  for (const json& r : rewards) {
    const int stage = r["stage"], maxWave = r["maxWave"], wave = r["wave"];
    const bool win = r["win"];
    EXPECT_EQ(r["reward"], Player::GetStageReward(stage, maxWave, wave, win));
    seen.insert({stage, maxWave, wave, win});
  }
  // The set drops repeated rows, so equal sizes mean that no combination occurs twice.
  EXPECT_EQ(seen.size(), rewards.size());
  EXPECT_TRUE(seen.count({50, 8, 8, true}));
  EXPECT_TRUE(seen.count({0, 7, 0, false}));
  for (const json& r : rewards) {
    // Stage 0 pays 12 for a win whether the stage has 7 waves or 8.
    if (r["stage"] == 0 && r["win"] == true) {
      EXPECT_EQ(r["reward"], 12);
    }
  }

  ASSERT_EQ(doc["stages"].size(), 5u);
  EXPECT_EQ(doc["stages"][1]["HardWaves"], 3);
  EXPECT_EQ(doc["stages"][0]["Waves"], 7);
  EXPECT_EQ(doc["easyLayouts"].size(), 4u);
  EXPECT_EQ(doc["mediumLayouts"].size(), 7u);
  EXPECT_EQ(doc["hardLayouts"].size(), 6u);
  EXPECT_EQ(doc["bossLayouts"][0]["Elements"][0]["Type"], "Boss");
  EXPECT_EQ(Reparsed(doc["bossLayouts"][0]["Elements"][0]["Pos"][1]), 3.0f / 7.0f);
  ASSERT_EQ(doc["upgradeLevels"].size(), 9u);
  EXPECT_EQ(doc["upgradeLevels"][0][4]["CurrentReward"], json::array({"basic_ship_1"}));
  // An empty list and null are distinct results: this entry has a list with nothing in it, the
  // next has no list at all.
  EXPECT_EQ(doc["upgradeLevels"][5][6]["CurrentReward"], json::array());
  EXPECT_TRUE(doc["upgradeLevels"][8][6]["CurrentReward"].is_null());
  // JSON object keys are text, so the upgrade's index is looked up as "6" while its dependencies
  // remain numbers.
  EXPECT_EQ(doc["upgradeDependencies"]["6"], json::array({4, 5}));

  // The whole document prints and parses back as one JSON value.
  EXPECT_EQ(json::parse(doc.dump()), doc);
}
