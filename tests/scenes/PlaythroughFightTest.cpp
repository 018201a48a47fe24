// Whole stages fought through the automation script on the real game, its waves' formations
// switched on: before every wave the
// player buys what the shop offers and the coins allow and sets it on the board, then the fleet
// fights the stage's formations to the end. Won and lost from a fresh and from an upgraded
// profile, and the same stage played twice with the same seed ends the same way, wave by wave.
#include <algorithm>
#include <set>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Managers/EnemyManager.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;

namespace {

const std::set<std::string> k_ships = {"basic_ship_1", "basic_ship_2", "defense_ship", "gold_ship",
                                       "sniper_ship",  "stealth_ship", "ammo_ship"};
const std::set<std::string> k_units = {"Swordman", "Rifleman", "Bomber",  "Cannon",
                                       "Harpoon",  "Sawblade", "Ammo1x1", "Food2x1"};

class Fight : public PlaythroughRun {
 protected:
  // The battle, on a returning player's profile at `stage`; `profile` sets
  // further keys before the game loads.
  void StartFighting(int stage, std::function<void()> profile = nullptr) {
    beforeLoading = [profile] {
      if (profile) profile();
    };
    Start(PlaythroughRun::Profile::Returning, stage, /*seed=*/7);
  }

  // What one wave looked like when it was launched and how it ended.
  struct WaveLog {
    int wave = 0;
    std::vector<std::string> kinds;  // the formation's enemies, in spawn order
    int ammoAtLaunch = 0;
    int coinsBefore = 0, coinsAfter = 0;
    bool operator==(const WaveLog&) const = default;
  };
  struct StageLog {
    std::vector<WaveLog> waves;
    bool win = false;
    int endWave = -1;
    int reward = 0;
    bool operator==(const StageLog&) const = default;
  };

  // Drags the strip's ships to free ship places and its crew and weapons onto free deck places.
  void PlaceWhatFits() {
    const Vector2Int anchors[] = {{2, 3}, {5, 0}, {0, 0}, {5, 5}, {0, 5}, {3, 0}};
    for (int round = 0; round < 8; ++round) {
      json d = Dump();
      bool moved = false;
      for (const json& p : d["inventory"]) {
        const std::string type = p["Type"];
        if (k_ships.count(type)) {
          for (Vector2Int a : anchors) {
            const int before = int(Dump()["board"]["pieces"].size());
            Play(DragLine(p, Cell(d, a.x, a.y)));
            if (int(Dump()["board"]["pieces"].size()) > before) {
              moved = true;
              break;
            }
          }
        } else if (k_units.count(type)) {
          std::set<std::pair<int, int>> taken;
          for (const json& q : d["board"]["pieces"])
            taken.insert({q["Coords"][0].get<int>(), q["Coords"][1].get<int>()});
          for (const json& c : d["board"]["connectionCells"]) {
            const int x = c[0].get<int>(), y = c[1].get<int>();
            if (taken.count({x, y})) continue;
            const size_t before = Dump()["inventory"].size();
            Play(DragLine(p, Cell(d, x, y)));
            if (Dump()["inventory"].size() < before) {
              moved = true;
              break;
            }
          }
        }
        if (moved) break;
      }
      if (!moved) return;
    }
  }

  // The player's pieces for the stage, handed to the strip before the first wave (the shop's
  // offers come from the shuffle generator, which outlives a test's world, so a stage played
  // twice in one process would shop differently).
  void Grant(const std::vector<std::pair<PieceType, int>>& pieces) {
    Inventory* strip = Inventory::s_Instance;
    ASSERT_NE(strip, nullptr);
    for (auto [type, level] : pieces) {
      PieceData data = *PieceData::Find(type);
      data.Level = level;
      if (Piece* piece = strip->CreatePiece(data)) strip->AddPiece(piece);
      Play("wait 0.3");
      PlaceWhatFits();
    }
  }

  // Plays the stage to its game-over screen.
  StageLog PlayStage(const std::vector<std::pair<PieceType, int>>& fleet) {
    StageLog log;
    json d = Dump();
    Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
    Grant(fleet);
    for (int step = 0; step < 40; ++step) {
      d = Dump();
      if (d["gameOver"]["open"] == true) break;
      if (d["battle"]["State"] != "Buy" || !Shown(d, "BattleButton")) {
        Play("wait 0.5");
        continue;
      }
      PlaceWhatFits();
      WaveLog w;
      w.wave = Dump()["battle"]["Wave"].get<int>();
      Play("click BattleButton\nwait 0.1");
      w.coinsBefore = Coins(Dump());
      const json launched = Dump();
      w.ammoAtLaunch = launched["battle"]["Ammo"].get<int>();
      // Three every wave, plus each ammunition crate on the board.
      int ammo = 3;
      for (const json& q : launched["board"]["pieces"])
        if (q["Type"] == "Ammo1x1") {
          PieceData crate = *PieceData::Find(PieceType::Ammo1x1);
          crate.Level = q["Level"].get<int>();
          ammo += crate.AmmoGen();
        }
      EXPECT_EQ(w.ammoAtLaunch, ammo) << "wave " << w.wave;
      for (const json& e : launched["enemies"]) w.kinds.push_back(e["kind"]);
      EXPECT_FALSE(w.kinds.empty()) << "wave " << w.wave << " has its formation";
      // The fight, to its end (a cleared wave pays out and opens the next build phase).
      for (int t = 0; t < 240; ++t) {
        Play("wait 0.5");
        d = Dump();
        if (d["battle"]["State"] == "Buy" || d["gameOver"]["open"] == true) break;
      }
      w.coinsAfter = Coins(Dump());
      log.waves.push_back(w);
    }
    Play("wait 1.2");
    d = Dump();
    EXPECT_EQ(d["gameOver"]["open"], true) << "the stage ended";
    log.win = d["gameOver"]["win"].get<bool>();
    log.endWave = d["battle"]["Wave"].get<int>();
    log.reward = d["gameOver"]["reward"].get<int>();
    return log;
  }
};

struct Trial {
  const char* name;
  int stage;
  int attack, health, pieceLevels;  // upgrade-tree steps and collection levels before the stage
  std::vector<std::pair<PieceType, int>> fleet;  // besides the free ship
  bool expectWin;
};

const std::vector<std::pair<PieceType, int>> k_strongFleet = {
    {PieceType::basic_ship_2, 2}, {PieceType::basic_ship_2, 2}, {PieceType::defense_ship, 2},
    {PieceType::Cannon, 3},       {PieceType::Cannon, 3},       {PieceType::Swordman, 3},
    {PieceType::Rifleman, 3},     {PieceType::Bomber, 3},       {PieceType::Sawblade, 3},
    {PieceType::Harpoon, 3},      {PieceType::Swordman, 3},     {PieceType::Rifleman, 3},
    {PieceType::Ammo1x1, 2},      {PieceType::Ammo1x1, 2},      {PieceType::Food2x1, 2}};

TEST_F(Fight, WholeStagesAreWonAndLostByFightingAndEndTheSameWayTwice) {
  const Trial profiles[] = {
      {"a fresh profile's first stage, one Swordman aboard",
       0,
       0,
       0,
       0,
       {{PieceType::Swordman, 0}},
       false},
      {"an upgraded profile's first stage", 0, 10, 10, 4, k_strongFleet, true},
      {"an upgraded profile's boss stage", 4, 10, 10, 4, k_strongFleet, true},
  };
  for (const Trial& p : profiles) {
    SCOPED_TRACE(p.name);
    StageLog runs[2];
    for (StageLog& run : runs) {
      StartFighting(p.stage, [p] {
        Player::SetAttackIncrement(p.attack);
        Player::SetHealthIncrement(p.health);
        for (int t = 0; t < EnumCount<PieceType>(); ++t)
          if (p.pieceLevels > 0) Player::SetPieceLevel(PieceType(t), p.pieceLevels);
      });
      ASSERT_EQ(Dump()["scene"], "Game");
      run = PlayStage(p.fleet);
      TearDown();  // a fresh runtime and a fresh profile for the next run
    }
    EXPECT_EQ(runs[0].win, p.expectWin);
    const int waves = StageData::Stages().front().EasyWaves +
                      StageData::Stages().front().MediumWaves +
                      StageData::Stages().front().HardWaves + ((p.stage + 1) % 5 == 0 ? 1 : 0);
    if (p.expectWin) {
      EXPECT_EQ(runs[0].endWave, waves - 1);
      ASSERT_EQ(int(runs[0].waves.size()), waves);
      if ((p.stage + 1) % 5 == 0) {
        EXPECT_EQ(runs[0].waves.back().kinds, std::vector<std::string>{"CreatureBoss"});
      }
    }
    // Every cleared wave but the last pays its ten coins (no gold ship sails).
    for (size_t i = 0; i < runs[0].waves.size(); ++i) {
      const WaveLog& w = runs[0].waves[i];
      SCOPED_TRACE(testing::Message() << "wave " << w.wave);
      EXPECT_EQ(w.wave, int(i));
      if (i + 1 < runs[0].waves.size()) {
        EXPECT_EQ(w.coinsAfter - w.coinsBefore, 10);
      }
    }
    EXPECT_EQ(runs[0].reward, Player::GetStageReward(p.stage, waves, runs[0].endWave, runs[0].win));
    EXPECT_TRUE(runs[0] == runs[1]) << "the same seed plays the same stage";
  }
}

// The dump's "enemies": every enemy of the wave with its kind, family, health and state, and the
// id of the fighter it attacks, which is a ship's or a unit's id of the same dump.
TEST_F(Fight, TheDumpNamesEveryEnemyAndTheFighterItAttacks) {
  StartFighting(0);
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
  Grant({{PieceType::Swordman, 2}});
  Play("click BattleButton\nwait 0.5");
  d = Dump();
  ASSERT_EQ(d["enemies"].size(), 2u) << "an easy wave: two base enemies";
  for (const json& e : d["enemies"]) {
    EXPECT_EQ(e["state"], "Spawn");
    EXPECT_EQ(e["family"], "Creature");
    EXPECT_EQ(e["kind"], "CreatureBase");
    EXPECT_EQ(e["boss"], false);
    EXPECT_FLOAT_EQ(e["health"].get<float>(), 4.5f);
    EXPECT_EQ(e["health"], e["maxHealth"]);
    EXPECT_LT(e["world"][0].get<float>(), 4.0f);
  }
  EXPECT_NE(d["enemies"][0]["id"], d["enemies"][1]["id"]);
  Play("wait 1.5");
  d = Dump();
  std::set<int> units;
  for (const json& t : d["troops"]) units.insert(t["id"].get<int>());
  ASSERT_EQ(units.size(), 1u);
  for (const json& e : d["enemies"]) {
    EXPECT_EQ(e["state"], "Attack");
    ASSERT_FALSE(e["target"].is_null());
    EXPECT_TRUE(units.count(e["target"].get<int>())) << "the ship's crew is attacked first";
  }
}

}  // namespace
