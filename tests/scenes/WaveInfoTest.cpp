// The battle's two wave panels, played through the script language and read from the dump:
// the build phase's preview names the enemies the wave then brings, and the report of a cleared
// wave gives each unit the damage it dealt (all the enemies' health, which they lost to it) and
// took (what its health lost), then goes by itself or at a tap.
#include <cmath>
#include <map>
#include <string>

#include "Game/Inventory.h"
#include "PlaythroughRun.h"
#include "UI/WaveInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

using playthrough::json;

namespace {

class WaveInfoTest : public playthrough::PlaythroughRun {
 protected:
  // A returning player whose Swordman and old boat are strong enough to clear the first wave.
  void StartStrong() {
    beforeLoading = [] {
      Player::SetPieceLevel(PieceType::Swordman, 15);
      Player::SetPieceLevel(PieceType::basic_ship_1, 15);
    };
    Start(Profile::Returning);
    json d = Dump();
    ASSERT_EQ(d["scene"], "Game");
    Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
    ASSERT_TRUE(Buy("Swordman"));
    d = Dump();
    Play(DragLine(Strip(d, "Swordman"), Cell(d, 2, 4)));
  }
  static std::map<std::string, int> Counts(const json& enemies) {
    std::map<std::string, int> counts;
    for (const json& e : enemies)
      counts[e["kind"].get<std::string>()] += e.contains("count") ? e["count"].get<int>() : 1;
    return counts;
  }
};

TEST_F(WaveInfoTest, ThePreviewNamesTheWaveAndTheReportAddsUpToItsFight) {
  StartStrong();
  json d = Dump();
  ASSERT_TRUE(d["wavePreview"]["shown"]);
  const std::map<std::string, int> previewed = Counts(d["wavePreview"]["enemies"]);
  EXPECT_FALSE(d["waveReport"]["shown"]);

  Play("click BattleButton\nwait 1.5");
  d = Dump();
  EXPECT_FALSE(d["wavePreview"]["shown"]) << "not during the fight";
  EXPECT_EQ(Counts(d["enemies"]), previewed);
  // Every enemy's full health, by id, as the wave goes on (summons included).
  std::map<int, float> enemyHealth;
  for (int i = 0; i < 600 && d["battle"]["State"] == "Combat"; ++i) {
    for (const json& e : d["enemies"])
      enemyHealth[e["id"].get<int>()] = e["maxHealth"].get<float>();
    Play("wait 0.1");
    d = Dump();
  }
  ASSERT_EQ(d["battle"]["Wave"], 0);
  ASSERT_FALSE(d["battle"]["State"] == "Combat") << "the wave was not cleared";
  ASSERT_FALSE(d["gameOver"]["open"]);

  const json report = d["waveReport"];
  ASSERT_TRUE(report["shown"]);
  EXPECT_EQ(report["wave"], 0);
  float dealt = 0, total = 0;
  for (const auto& [id, health] : enemyHealth) total += health;
  std::map<std::string, float> taken;
  for (const json& u : report["units"]) {
    dealt += u["dealt"].get<float>();
    taken[u["Type"].get<std::string>()] = u["taken"].get<float>();
  }
  EXPECT_NEAR(dealt, total, 0.01f) << "the fleet took all the enemies' health";
  // No food aboard: what each fighter's health lost is what it took.
  ASSERT_EQ(taken.size(), 2u) << report.dump();
  for (const json& t : d["troops"])
    EXPECT_NEAR(taken[t["Type"].get<std::string>()],
                t["maxHealth"].get<float>() - t["Health"].get<float>(), 0.01f);
  for (const json& s : d["ships"])
    EXPECT_NEAR(taken[s["Type"].get<std::string>()],
                s["maxHealth"].get<float>() - s["Health"].get<float>(), 0.01f);

  // A tap sends it away; the next build phase previews the next wave.
  Play("click WaveReport\nwait 0.1");
  EXPECT_FALSE(Dump()["waveReport"]["shown"]);
  Play("wait 4");
  d = Dump();
  EXPECT_EQ(d["battle"]["State"], "Buy");
  EXPECT_EQ(d["battle"]["Wave"], 1);
  EXPECT_TRUE(d["wavePreview"]["shown"]);
}

TEST_F(WaveInfoTest, AnUntouchedReportGoesByItselfAsTheBuildPhaseComesBack) {
  StartStrong();
  Play("click BattleButton\nwait 1");
  json d = Dump();
  for (int i = 0; i < 600 && d["battle"]["State"] == "Combat"; ++i) {
    Play("wait 0.1");
    d = Dump();
  }
  ASSERT_TRUE(d["waveReport"]["shown"]);
  for (int i = 0; i < 100 && d["battle"]["State"] != "Buy"; ++i) {
    EXPECT_TRUE(d["waveReport"]["shown"]) << "up through the payout";
    Play("wait 0.1");
    d = Dump();
  }
  Play("wait 0.5");
  EXPECT_FALSE(Dump()["waveReport"]["shown"]);
}

// The next wave's preview comes with the strip and the shop button it stands beside, not over
// the board while that scales back in.
TEST_F(WaveInfoTest, ThePreviewWaitsForTheStripToComeBack) {
  StartStrong();
  Play("click BattleButton\nwait 1");
  json d = Dump();
  for (int i = 0; i < 600 && d["battle"]["State"] != "Buy"; ++i) {
    Play("wait 0.1");
    d = Dump();
  }
  ASSERT_EQ(d["battle"]["Wave"], 1);
  ASSERT_NE(Inventory::s_Instance, nullptr);
  int early = 0;
  for (; early < 100 && !Inventory::s_Instance->BuildPhaseOpen(); ++early) {
    EXPECT_FALSE(d["wavePreview"]["shown"]) << "over the board as it comes back";
    Play("wait 0.05");
    d = Dump();
  }
  EXPECT_GT(early, 0) << "the board took no time to come back";
  Play("wait 0.4");  // the strip's slide up
  EXPECT_TRUE(Dump()["wavePreview"]["shown"]);
}

// The next wave's preview comes with the strip and the shop button it stands beside: not over
// the board while that scales back in, and not while the strip still slides up (it would stand
// at its place before the button is there). Watched frame by frame at the stage's first build
// phase and as the strip comes back after a cleared wave.
TEST_F(WaveInfoTest, ThePreviewWaitsForTheStripToComeToRest) {
  // Every frame until the preview has shown a while: it shows only beside a strip at rest.
  auto watch = [&](const char* when, bool slides) {
    SCOPED_TRACE(when);
    std::vector<WavePreview*> previews;
    world->FindComponents(previews, true);
    ASSERT_EQ(previews.size(), 1u);
    const WavePreview* preview = previews.front();
    int sliding = 0, shown = 0;
    for (int frame = 0; frame < 150 && shown < 5; ++frame) {
      Play(fmt::format("wait {}", engine::Time::kFrameTime));
      const Inventory* strip = Inventory::s_Instance;
      ASSERT_NE(strip, nullptr);
      const float y = strip->GetObject()->localPosition.y;
      const bool atRest = std::abs(y - Inventory::s_PositionY) < 1e-4f;
      if (strip->BuildPhaseOpen() && !atRest) ++sliding;
      if (!Dump()["wavePreview"]["shown"]) continue;
      ++shown;
      EXPECT_TRUE(atRest) << "frame " << frame << ": the strip is at " << y << ", not yet at "
                          << Inventory::s_PositionY;
      // Beside the shop button: level with its middle.
      engine::Rect panel{}, shop{};
      ASSERT_TRUE(preview->Panel->ScreenRect(panel));
      ASSERT_TRUE(preview->ShopButton->ScreenRect(shop));
      EXPECT_NEAR(panel.Center().y, shop.Center().y, 1) << "frame " << frame;
    }
    if (slides) {
      EXPECT_GT(sliding, 2) << "the strip's slide was seen frame by frame";
    }
    EXPECT_EQ(shown, 5) << "the preview came";
  };

  Start(Profile::Menu);
  Play("click FightButton");
  watch("the stage's first build phase (the strip starts in place)", false);

  Play("wait 1");
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
  ASSERT_TRUE(Buy("Swordman"));
  d = Dump();
  Play(DragLine(Strip(d, "Swordman"), Cell(d, 2, 4)));
  Play("click BattleButton\nwait 0.1");
  DefeatWave();
  for (int i = 0; i < 100 && Dump()["battle"]["State"] != "Buy"; ++i) Play("wait 0.1");
  ASSERT_EQ(Dump()["battle"]["Wave"], 1);
  watch("after a cleared wave", true);
}

}  // namespace
