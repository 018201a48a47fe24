// The unit stats panel: opened by a tap on a unit or a ship during a wave, closed by a tap on the
// open sea, by its close button and by the end of the wave; read through the automation dump.
// Also the panel's number texts and which groups its operations leave shown.
#include <string>

#include "BattleFixture.h"
#include "Game/Stats.h"
#include "Game/StatsTap.h"
#include "Game/Troop.h"
#include "engine/automation/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"

namespace {

using nlohmann::json;

class StatsPanelTest : public BattleFixture {
 protected:
  // One enemy placed by hand keeps the wave open; the launch takes the formation off the sea.
  void SetUp() override {
    BattleFixture::SetUp();
    engine::EventSystem::Reset();
    engine::EventSystem::Install(*world);
    scenes::InstallBattleDump();
  }
  void TearDown() override {
    BattleFixture::TearDown();
    engine::EventSystem::Reset();
  }

  json Stats() { return engine::StateDump::Build(*world)["stats"]; }

  // A finger down and up on the screen point of a world position.
  void TapWorld(engine::Vec3 world) { TapScreen(camera->WorldToScreenPoint(world)); }
  void TapScreen(engine::Vec2 screen) {
    engine::Input::QueuePress(screen);
    Frames(1);
    engine::Input::QueueRelease(screen);
    Frames(1);
  }
};

TEST_F(StatsPanelTest, ATapOnAUnitOrAShipDuringAWaveOpensItsStatsAndTheSeaOrCloseButtonCloseIt) {
  Build();
  Place(PieceType::basic_ship_2, {2, 2});
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman, 1), nullptr);
  HoldWave();
  EXPECT_EQ(Stats()["shown"], false);
  LaunchHandPlaced();
  Seconds(1.3f);
  ASSERT_EQ(TroopManager::s_Instance->Troops.size(), 1u);
  Troop* unit = TroopManager::s_Instance->Troops.front();
  CombatShip* ship = Ships().front();

  TapWorld(unit->GetObject()->Position());
  json s = Stats();
  EXPECT_EQ(s["group"], "unit");
  EXPECT_EQ(s["name"], "Swordman");
  EXPECT_EQ(s["attack"], Stats::General(unit->Attack));
  EXPECT_EQ(s["cooldown"], Stats::TwoDigits(unit->PieceData.GetShotCooldown()));
  EXPECT_EQ(s["cooldown"], "2.8");  // a level-1 swordsman

  // The hull away from the unit: the ship's view replaces the unit's.
  const engine::Vec3 hull = ship->GetObject()->Position() + engine::Vec3{-0.6f, -0.3f, 0};
  ASSERT_EQ(StatsTap::UnitAt(hull), nullptr);
  TapWorld(hull);
  s = Stats();
  EXPECT_EQ(s["group"], "ship");
  EXPECT_EQ(s["name"], "Fishing boat");
  EXPECT_EQ(s["health"], Stats::General(ship->Health));

  TapWorld({2.5f, 3.5f, 0});  // open sea, above the panel
  EXPECT_EQ(Stats()["shown"], false);

  TapWorld(unit->GetObject()->Position());
  ASSERT_EQ(Stats()["group"], "unit");
  engine::Button* close = engine::Button::Find("StatsCloseButton");
  ASSERT_NE(close, nullptr);
  TapScreen(close->ScreenCenter());
  EXPECT_EQ(Stats()["shown"], false);

  // The fleet button on the open panel shows the totals.
  TapWorld(unit->GetObject()->Position());
  TapScreen(engine::Button::Find("StatsFleetButton")->ScreenCenter());
  s = Stats();
  EXPECT_EQ(s["group"], "general");
  EXPECT_EQ(s["health"], Stats::General(ship->Health));
  EXPECT_EQ(s["attack"], Stats::General(unit->Attack + ship->GetAttack()));

  // The wave ends: the panel closes, and taps in the build phase open nothing.
  for (Enemy* e : EnemyManager::s_Instance->Enemies) e->TakeDamage(1e6f, DamageType::None);
  Seconds(0.5f);
  ASSERT_NE(gm->State, GameState::Combat);
  EXPECT_EQ(Stats()["shown"], false);
}

TEST_F(StatsPanelTest, NumbersReadAsTheirShortestFormAndCooldownsWithTwoDigits) {
  Build();
  ::Stats* stats = Stats::s_Instance;
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->_statUnitAttack->text, "0");  // blank at creation
  EXPECT_EQ(stats->_statUnitName->text, "");

  struct Case {
    float attack, cooldown;
    const char* attackText;
    const char* cooldownText;
  };
  for (Case c : {Case{12.5f, 0.456f, "12.5", "0.46"}, Case{3, 12.3f, "3", "12"},
                 Case{2.5f, 3, "2.5", "3"}}) {
    stats->ShowUnit(c.attack, c.cooldown, "Swordman");
    EXPECT_EQ(stats->_statUnitAttack->text, c.attackText);
    EXPECT_EQ(stats->_statUnitCooldown->text, c.cooldownText);
    EXPECT_EQ(stats->_statUnitName->text, "Swordman");
  }
  // Show operations other than the totals hide only the totals group.
  stats->ShowGeneral();
  stats->ShowShip(6, "Old boat");
  EXPECT_FALSE(stats->_generalGO->ActiveSelf());
  EXPECT_TRUE(stats->_shipGO->ActiveSelf());
  stats->ShowUnit(1, 1, "");
  EXPECT_TRUE(stats->_shipGO->ActiveSelf());
  EXPECT_TRUE(stats->_unitGO->ActiveSelf());
  EXPECT_EQ(stats->_statUnitName->text, "");
  stats->ShowGeneral();
  EXPECT_FALSE(stats->_shipGO->ActiveSelf());
  EXPECT_FALSE(stats->_unitGO->ActiveSelf());
  stats->HideAll();
  EXPECT_FALSE(stats->IsShown());
  EXPECT_FALSE(stats->Panel->ActiveSelf());
}

}  // namespace
