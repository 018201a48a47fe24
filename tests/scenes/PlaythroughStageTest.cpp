// A returning player's stage, played through the automation script on the real game: fleets of
// one to six ships launched by the Battle button into the slots their board places choose, and
// every wave of the stage cleared in turn, with its coins, ammunition and wave counter, until the
// stage's win screen hands back to the menu.
#include <cmath>

#include "Game/Combat.h"
#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/PieceData.h"
#include "Game/ShipManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIText.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;

namespace {

class Stage : public PlaythroughRun {
 protected:
  // Where the fleet's relative slot (u, v) lies in the world: the combat box's corners.
  static Point InBox(Point uv) {
    const engine::Vec3 min = Combat::s_Instance->MinSpawnPos->Position();
    const engine::Vec3 max = Combat::s_Instance->MaxSpawnPos->Position();
    return {min.x + (max.x - min.x) * uv.x, min.y + (max.y - min.y) * uv.y};
  }
};

}  // namespace

TEST_F(Stage, TheFleetOfOneToSixShipsTakesTheSlotsItsBoardPlacesChoose) {
  Start(Profile::Returning);
  ASSERT_NE(Combat::s_Instance, nullptr);
  // The free ship with a Swordman on its deck (the Battle button needs one), then a ship more
  // for every wave. The coins a longer run would have earned are granted up front.
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 0, 0)));
  ASSERT_TRUE(Buy("Swordman"));
  Play(DragLine(Strip(Dump(), "Swordman"), Cell(Dump(), 0, 1)));
  GameManager::s_Instance->UpdateCoins(100);

  // The slots themselves are the fleet layout's table (InventoryLaunchTest); here every ship of
  // the real game must stand on one of the slots its launch took, each slot holding one ship.
  struct Launch {
    Vector2Int added;        // board anchor of the ship bought for this launch
    float orthographicSize;  // the camera zooms in on fleets of three or fewer
  };
  const Launch launches[] = {
      {{0, 0}, 6}, {{5, 0}, 6}, {{0, 4}, 6}, {{5, 4}, 7}, {{3, 2}, 7}, {{2, 6}, 7},
  };
  bool first = true;
  size_t n = 0;
  for (const Launch& launch : launches) {
    ++n;
    SCOPED_TRACE(testing::Message() << n << " ships");
    if (!first) {
      ASSERT_TRUE(Buy("basic_ship_1"));
      d = Dump();
      Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, launch.added.x, launch.added.y)));
    }
    first = false;
    ASSERT_EQ(Dump()["board"]["pieces"].size(), n + 1) << "the ships and the Swordman";

    Play("click BattleButton\nwait 1.2");  // the arrival takes 0.95 s
    d = Dump();
    ASSERT_EQ(d["ships"].size(), n);
    const std::vector<engine::Vec2>& taken = Inventory::s_Instance->usedPositions;
    ASSERT_EQ(taken.size(), n);
    std::vector<bool> held(n, false);
    float scale = -1;
    for (size_t i = 0; i < n; ++i) {
      const json& ship = d["ships"][i];
      const Point at = At(ship["world"]);
      auto standsOn = [&](size_t k) {
        const Point want = InBox({taken[k].x, taken[k].y});
        return std::abs(want.x - at.x) < 0.01f && std::abs(want.y - at.y) < 0.01f;
      };
      size_t slot = 0;
      while (slot < n && (held[slot] || !standsOn(slot))) ++slot;
      EXPECT_LT(slot, n) << "ship " << i << " stands on no free slot of its launch";
      if (slot < n) held[slot] = true;
      EXPECT_TRUE(ship["IsActive"]);
      // Pooled ships come back wave after wave: each stays the size of the others.
      const float s = ShipManager::s_Instance->Ships[i]->GetObject()->LossyScale().x;
      if (scale < 0) scale = s;
      EXPECT_FLOAT_EQ(s, scale) << "ship " << i;
    }
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, launch.orthographicSize);
    // The board has gone below the view while the fleet sails.
    EXPECT_LT(Cell(d, 0, 7).y, -7);

    ASSERT_FALSE(d["enemies"].empty()) << "the wave's formation is on the sea";
    DefeatWave();
    Play("wait 2.4");
    d = Dump();
    EXPECT_EQ(d["battle"]["State"], "Buy");
    EXPECT_TRUE(d["ships"].empty()) << "the fleet is cleaned away for the build phase";
    EXPECT_NEAR(Cell(d, 0, 0).y, -1.33f, 0.01f) << "the board is back";
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 7);
  }
}

TEST_F(Stage, EveryWavePaysItsCoinsResetsTheAmmunitionAndTheLastEndsTheStageWithAWin) {
  // From the third stage on the first stock holds four offers, one of them an ammunition crate.
  Start(Profile::Returning, /*playerStage=*/2);
  json d = Dump();
  ASSERT_EQ(d["battle"]["Waves"], 7);
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));  // deck places (2,4) and (3,4)
  ASSERT_TRUE(Buy("Swordman", 0));
  ASSERT_TRUE(Buy("Ammo1x1", 0));
  d = Dump();
  Play(DragLine(Strip(d, "Swordman"), Cell(d, 2, 4)));
  Play(DragLine(Strip(Dump(), "Ammo1x1"), Cell(Dump(), 3, 4)));
  d = Dump();
  const int crate = PieceData::Find(PieceType::Ammo1x1)->AmmoGen();  // 3 at level 0
  ASSERT_EQ(d["board"]["pieces"].size(), 3u);
  EXPECT_EQ(d["board"]["ammoIncome"], 3 + crate);
  EXPECT_EQ(d["board"]["coinIncome"], 10);
  const int coinsAfterShopping = Coins(d);
  EXPECT_EQ(coinsAfterShopping, 10 - 3 - 3);

  GameManager* gm = GameManager::s_Instance;
  for (int wave = 0; wave < 7; ++wave) {
    SCOPED_TRACE(testing::Message() << "wave " << wave);
    d = Dump();
    EXPECT_EQ(d["battle"]["State"], "Buy");
    EXPECT_EQ(d["battle"]["Wave"], wave);
    EXPECT_EQ(d["battle"]["Ammo"], 3) << "every build phase starts with 3";
    EXPECT_EQ(Coins(d), coinsAfterShopping + 10 * wave) << "coins carry over and grow";
    EXPECT_EQ(gm->WaveText->text, fmt::format("Wave {}/7", wave + 1));
    EXPECT_NEAR(gm->WaveSlider->Value(), wave / 7.0f, 1e-4f);
    EXPECT_EQ(gm->CoinsText->text, std::to_string(Coins(d))) << "the counter has counted up";

    Play("click BattleButton\nwait 0.1");
    d = Dump();
    EXPECT_EQ(d["battle"]["Ammo"], 3 + crate) << "the crate's ammunition joins the wave's";
    EXPECT_EQ(d["battle"]["State"], "Combat") << "the wave's formation holds the fight open";
    DefeatWave();
    Play("wait 0.1");
    EXPECT_EQ(Dump()["battle"]["State"], "Gameover") << "the wave is cleared when it is won";
    if (wave < 6) {
      Play("wait 3.4");
    } else {
      Play("wait 0.5");
      EXPECT_NEAR(gm->WaveSlider->Value(), 1, 1e-4f) << "the last wave fills the slider";
      EXPECT_EQ(Coins(Dump()), coinsAfterShopping + 10 * 6) << "the last wave pays nothing";
    }
  }
  Play("wait 1");
  d = Dump();
  EXPECT_EQ(d["scene"], "Game");
  EXPECT_EQ(d["gameOver"]["open"], true);
  EXPECT_EQ(d["gameOver"]["win"], true);
  const int reward = Player::GetStageReward(2, 7, 6, true);
  EXPECT_EQ(d["gameOver"]["reward"], reward);
  EXPECT_EQ(d["profile"]["Player_Stage"], 3);
  EXPECT_EQ(d["profile"]["Player_Gems"], reward);
  Play("wait 0.5\nclick ContinueButton\nwait 0.5");
  d = Dump();
  EXPECT_EQ(d["scene"], "Menu");
  EXPECT_TRUE(d["battle"].is_null());
  EXPECT_EQ(d["paused"], false);
}
