// A combat ship on real frames: its set-up from the piece and arrival, its units, the last-ship
// rule, nets, the defense ship's taunt, sinking and the clean-up of the next build phase.
#include <cmath>

#include "BattleFixture.h"
#include "Game/Combat.h"
#include "Game/CombatPools.h"
#include "Game/PieceData.h"
#include "Game/Projectile.h"
#include "Game/Troop.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "engine/automation/StateDump.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Follows combat ships from launch to clean-up on real frames. The tests place pieces, hold the
// wave open with an enemy, launch, and step time past the arrival, which takes about 0.95 s; those
// that check the state at launch leave that wait out. A ship's own object, its picture and its
// units are separate: the picture carries the units and does the dropping, rocking and sinking,
// while the ship's object stays in place. Many tests add a second ship so that the rule for a last
// ship without units does not sink the one being examined.
class CombatShipTest : public BattleFixture {
 protected:
  // EXPECT does not end the test, so with no ship this returns null for the caller to assert on;
  // with several it records a failure and returns the first.
  CombatShip* Only() {
    EXPECT_EQ(Ships().size(), 1u);
    return Ships().empty() ? nullptr : Ships().front();
  }
  engine::Object* Picture(CombatShip* s) { return s->ShipRenderer->GetObject(); }
};

TEST_F(CombatShipTest, AShipTakesItsPiecesPicturesAndArrivesBeforeItFights) {
  Build();
  Piece* piece = Place(PieceType::basic_ship_2, {2, 2}, 3);
  ASSERT_NE(PlaceAnywhere(PieceType::Cannon), nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  HoldWave();
  LaunchHandPlaced();
  CombatShip* ship = Only();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->Piece, piece);
  EXPECT_EQ(piece->GetCombatShip(), ship);
  EXPECT_EQ(ship->GetObject()->Parent(), battle.combat->GetObject());
  EXPECT_EQ(ship->ShipRenderer->sprite->name, "basicship2_03_00");
  EXPECT_EQ(ship->ExtraPart->sprite->name, "basicship2_03_01");
  EXPECT_FLOAT_EQ(ship->Health, piece->Data.GetHealth(-1));
  EXPECT_FALSE(ship->IsActive);
  // The bar stays hidden while the ship has yet to arrive.
  EXPECT_FALSE(ship->_lifebar->ActiveSelf());
  const float y = ship->GetObject()->Position().y;
  // Ships lower on the screen get a higher order: y = 1 gives 400 and y = -1 gives 600. Rounding
  // down differs from a plain cast once the value is negative, which happens for y above 5.
  EXPECT_EQ(ship->SortingGroup->sortingOrder, int(std::floor(-100 * y + 500)));

  // One unit per crew or weapon kind on the deck, each at its family's first slot.
  ASSERT_EQ(ship->Troops.size(), 2u);
  for (Troop* t : ship->Troops) {
    EXPECT_EQ(t->ParentShip, ship);
    EXPECT_EQ(t->GetObject()->Parent(), Picture(ship));
    // Crew and weapons have separate slot lists, so the first of each kind takes the front slot of
    // its own list. The slots are positions relative to the ship's picture, the units' parent.
    const auto& slots = t->IsCrew() ? ship->_basicShip2Troops : ship->_basicShip2Weapon;
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(t->GetObject()->localPosition, slots.front());
  }

  Seconds(0.5f);
  EXPECT_FALSE(ship->IsActive);  // still dropping into the water
  EXPECT_GT(Picture(ship)->localPosition.y, 0.0f);
  // One second has now passed in all, just beyond the arrival.
  Seconds(0.5f);
  EXPECT_TRUE(ship->IsActive);
  EXPECT_NEAR(Picture(ship)->localScale.x, CombatShip::k_scale, 1e-4);
  EXPECT_NEAR(Picture(ship)->localPosition.y, 0, 1e-4);
  EXPECT_NEAR(ship->Water->GetObject()->localScale.x, 2, 1e-4);  // the ring has opened
  EXPECT_TRUE(ship->Water->GetObject()->ActiveInHierarchy());
  ASSERT_NE(ship->Water->sprite, nullptr);
  EXPECT_EQ(ship->Water->sprite->name, "circle_soft");
  // The tilt changes over time, so just its bound is checked, with a little room for rounding.
  EXPECT_LE(std::fabs(Picture(ship)->localRotation), 4.01f);  // rocking now
  // Units are listed twice, by their ship and by the troop manager, and both must agree.
  EXPECT_EQ(TroopManager::s_Instance->Troops.size(), 2u);
  for (Troop* t : ship->Troops) EXPECT_TRUE(t->IsActive);
}

// The last ship with no unit alive sinks on any hit; with two ships in the wave it does not.
TEST_F(CombatShipTest, TheLastShipRule) {
  struct Case {
    const char* name;
    int ships;
    bool sinkOther;
    bool withCrew;
    float hit;
    bool sinks;
  };
  // The third case shows that the rule counts the ships of the wave and not those still afloat: a
  // sunk ship keeps its place in the count. A negative hit is a heal.
  const Case cases[] = {
      {"single ship, no units: a scratch sinks it", 1, false, false, 0.1f, true},
      {"single ship with a live unit holds", 1, false, true, 0.1f, false},
      {"two ships, the other sunk: still counted", 2, true, false, 0.1f, false},
      {"a heal never sinks it", 1, false, false, -5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework calls SetUp and TearDown once per test, not per loop pass. Calling them
    // here gives each case a fresh battle; the last one is torn down by the framework.
    TearDown();
    SetUp();
    Build();
    Piece* first = Place(PieceType::basic_ship_1, {1, 1});
    Piece* second = c.ships > 1 ? Place(PieceType::basic_ship_1, {4, 5}) : nullptr;
    if (c.withCrew) {
      ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
    }
    HoldWave();
    LaunchHandPlaced();
    Seconds(1.2f);
    // second is null unless the case asks for two ships, so a case with sinkOther must have ships
    // above 1.
    if (c.sinkOther) second->GetCombatShip()->TakeDamage(1e6f, DamageType::None);
    CombatShip* ship = first->GetCombatShip();
    const float before = ship->Health;
    const bool died = ship->TakeDamage(c.hit, DamageType::Slash);
    EXPECT_EQ(died, c.sinks);
    EXPECT_EQ(ship->IsDead(), c.sinks);
    if (!c.sinks) {
      // For the heal of -5 this reads before + 5, so the same check covers both directions.
      EXPECT_FLOAT_EQ(ship->Health, before - c.hit);
    }
  }
}

TEST_F(CombatShipTest, AHealCanRaiseHealthAboveTheMaximumAndHitsOnTheDeadAreIgnored) {
  Build();
  Place(PieceType::basic_ship_1, {1, 1});
  // The second ship keeps the last-ship rule out of this test.
  Place(PieceType::basic_ship_1, {4, 5});
  HoldWave();
  LaunchHandPlaced();
  CombatShip* ship = Ships().front();
  const float max = ship->GetHealth();
  EXPECT_FALSE(ship->TakeDamage(-3, DamageType::None));
  EXPECT_FLOAT_EQ(ship->Health, max + 3);
  // No time has been stepped since the launch, so this also shows that a ship can be sunk before
  // it has arrived.
  EXPECT_TRUE(ship->TakeDamage(1e6f, DamageType::None));
  // Health stops at 0 however large the hit is.
  EXPECT_FLOAT_EQ(ship->Health, 0);
  EXPECT_FALSE(ship->TakeDamage(1, DamageType::None));  // already dead: not "killed by it"
  // A heal does not bring a sunk ship back.
  EXPECT_FALSE(ship->TakeDamage(-5, DamageType::None));
  EXPECT_FLOAT_EQ(ship->Health, 0);
}

TEST_F(CombatShipTest, TheHealthBarShowsTheDamageDone) {
  Build();
  Place(PieceType::basic_ship_1, {1, 1});
  Place(PieceType::basic_ship_1, {4, 5});
  HoldWave();
  LaunchHandPlaced();
  Seconds(1.2f);
  CombatShip* ship = Ships().front();
  ship->TakeDamage(ship->GetHealth() * 0.25f, DamageType::None);
  EXPECT_TRUE(ship->_lifebar->ActiveSelf());
  // Gives the bar's animation and the hit flash time to end.
  Seconds(0.9f);
  // The clip value is the share of health lost, not the share left: a quarter of the health gone
  // gives 0.25. The feedback bar ends at the same value.
  EXPECT_NEAR(ship->_lifebarGreen->GetFloat(engine::SpriteRenderer::k_clipUvRight), 0.25f, 1e-4);
  EXPECT_NEAR(ship->_lifebarFeedback->GetFloat(engine::SpriteRenderer::k_clipUvRight), 0.25f, 1e-4);
  EXPECT_NEAR(ship->ShipRenderer->GetFloat(engine::SpriteRenderer::k_hitEffectBlend), 0, 1e-6);
}

TEST_F(CombatShipTest, ANewNetRestartsTheCountAndHoldsTheShipAndItsUnits) {
  Build();
  // A defense ship is used because its ability count runs by itself, which makes it visible
  // whether the ship is being updated.
  Place(PieceType::defense_ship, {2, 2});
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  HoldWave();
  LaunchHandPlaced();
  Seconds(1.5f);
  CombatShip* ship = Only();
  ship->SetOnNet(3);
  EXPECT_TRUE(ship->Net->ActiveSelf());
  for (Troop* t : ship->Troops) EXPECT_TRUE(t->HasNet);
  const float ability = ship->AttackCooldownElapsed();
  Seconds(2);
  // Two of the three seconds are gone; the tolerance covers frame steps.
  EXPECT_NEAR(ship->NetTimer, 1, 0.05f);
  EXPECT_FLOAT_EQ(ship->AttackCooldownElapsed(), ability);  // a netted ship skips its update
  ship->SetOnNet(3);
  // The new net sets the timer to 3 and does not add to the second that was left, which would give
  // 4.
  EXPECT_FLOAT_EQ(ship->NetTimer, 3);
  // 2.9 s and then 0.2 s more lie on either side of the net's 3 s.
  Seconds(2.9f);
  EXPECT_TRUE(ship->Net->ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(ship->Net->ActiveSelf());
  EXPECT_FLOAT_EQ(ship->NetTimer, 0);
  for (Troop* t : ship->Troops) EXPECT_FALSE(t->HasNet);
}

TEST_F(CombatShipTest, ALevelTwoDefenseShipTauntsEveryFourPointFourSeconds) {
  Build();
  Place(PieceType::defense_ship, {2, 2}, 2);
  Enemy* enemy = HoldWave();
  LaunchHandPlaced();
  CombatShip* ship = Only();
  Seconds(0.95f);  // the arrival: no ability yet
  ASSERT_TRUE(ship->IsActive);
  // The ability count starts from zero at the arrival, so the time spent arriving is not counted.
  EXPECT_FLOAT_EQ(ship->AttackCooldownElapsed(), 0);
  // After 4.3 s the taunt at 4.4 s is still to come; the next 0.2 s lead past it.
  Seconds(4.3f);
  EXPECT_FALSE(enemy->IsTaunted());
  Seconds(0.2f);
  EXPECT_TRUE(enemy->IsTaunted());
  // The count started again with the taunt: 4.5 - 4.4 leaves about 0.1 s.
  EXPECT_LT(ship->AttackCooldownElapsed(), 0.3f);
}

TEST_F(CombatShipTest, ASunkShipStaysListedUntilTheNextBuildPhaseCleansItAway) {
  Build();
  Piece* doomed = Place(PieceType::basic_ship_1, {1, 1});
  Place(PieceType::basic_ship_1, {4, 5});
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  Enemy* enemy = HoldWave();
  LaunchHandPlaced();
  Seconds(1.5f);
  CombatShip* ship = doomed->GetCombatShip();
  // A copy, so the units can still be checked after the clean-up, whatever happens to the ship's
  // own list.
  std::vector<Troop*> units = ship->Troops;
  ship->TakeDamage(1e6f, DamageType::None);
  EXPECT_FALSE(ship->IsActive);
  EXPECT_FALSE(ship->_lifebar->ActiveSelf());
  for (Troop* t : units) EXPECT_FALSE(t->IsActive);
  Seconds(1.5f);
  EXPECT_TRUE(Picture(ship)->ActiveSelf());  // still going down
  EXPECT_LT(Picture(ship)->localPosition.y, -1.0f);
  Seconds(0.2f);
  // The picture disappears between 1.5 s and 1.7 s after the sinking.
  EXPECT_FALSE(Picture(ship)->ActiveSelf());
  // The ship's object stays active although its picture is hidden. The pool treats inactive
  // instances as free, so switching it off now could hand out a ship that is still listed.
  EXPECT_TRUE(ship->GetObject()->ActiveSelf());
  EXPECT_EQ(Ships().size(), 2u);  // dead ships stay in the registry during the wave

  // With its one enemy dead the wave ends, and the following seconds lead back to the buying
  // phase.
  enemy->TakeDamage(1e6f, DamageType::None);
  Seconds(5);
  ASSERT_EQ(gm->State, GameState::Buy);
  ShipManager::s_Instance->Clean();  // what the strip does when the build phase opens
  TroopManager::s_Instance->Clean();
  EXPECT_TRUE(Ships().empty());
  EXPECT_FALSE(ship->GetObject()->ActiveSelf());
  // Cleaning returns the ship to its pool as a child, undoing the move to the combat object made
  // at launch.
  EXPECT_EQ(ship->GetObject()->Parent(), battle.shipManager->Pool->GetObject());
  for (Troop* t : units) {
    EXPECT_FALSE(t->GetObject()->ActiveSelf());
    EXPECT_EQ(t->GetObject()->Parent(), battle.troopManager->Pool->GetObject());
  }
  // The pooled ship comes back whole for the next wave.
  Launch();
  EXPECT_EQ(Ships().size(), 2u);
  for (CombatShip* s : Ships()) {
    // The relaunched ships may be the pooled ones that were sunk, so health and picture must have
    // been restored.
    EXPECT_GT(s->Health, 0);
    EXPECT_TRUE(Picture(s)->ActiveSelf());
  }
}

// The upgrade tree's ship ability: "Now your ship comes with a lateral cannon".
TEST_F(CombatShipTest, TheShipAbilityGivesEveryLaunchedShipASideCannonThatNeedsNoAmmunition) {
  for (const bool bought : {false, true}) {
    SCOPED_TRACE(bought ? "ability bought" : "no ability");
    TearDown();
    SetUp();
    // The upgrade has to come after SetUp, which starts a new runtime, and before Build and the
    // launch, where the ships get their cannon.
    if (bought) Player::Upgrade(4);  // the first tree level's slot 4
    ASSERT_EQ(Player::HasCannonShipUpgrade(), bought);
    Build();
    Place(PieceType::basic_ship_1, {2, 2});
    Place(PieceType::basic_ship_1, {5, 2});
    Enemy* target = HoldWave();
    target->Health = 1e6f;  // it outlives every shot
    LaunchHandPlaced();
    // UpdateAmmo takes a change and not a new total, so subtracting the current amount leaves
    // exactly zero.
    gm->UpdateAmmo(-gm->Ammo);  // no ammunition at all
    ASSERT_EQ(Ships().size(), 2u);
    for (CombatShip* ship : Ships()) {
      EXPECT_EQ(ship->HasSideCannon(), bought);
      // The renderer may be null when the ability was not bought; the test for it comes first so
      // that it is not dereferenced.
      EXPECT_EQ(ship->SideCannonRenderer && ship->SideCannonRenderer->GetObject()->ActiveSelf(),
                bought);
    }
    // Nothing aboard but the hulls: only a side cannon can still hurt the enemy.
    EXPECT_EQ(gm->FleetCanStillDealDamage(), bought);

    // Half a Cannon period after the arrival (0.95 s), then every period: 4 s, then 8 s.
    const PieceData& cannon = *PieceData::Find(PieceType::Cannon);
    const float period = cannon.GetShotCooldown();
    // With a period T the first shot falls at 0.95 + T / 2 and the second at 0.95 + 1.5 T. The
    // extra 0.2 s makes this step, and the later one of a full period, end shortly after a shot.
    Seconds(0.95f + 0.5f * period + 0.2f);
    for (CombatShip* ship : Ships()) EXPECT_EQ(ship->SideCannonShots(), bought ? 1 : 0);
    if (bought) {
      ASSERT_FALSE(ProjectileManager::s_Instance->Projectiles.empty());
      // The shot was fired about 0.2 s ago, so it is still listed, at the end.
      const Projectile* shot = ProjectileManager::s_Instance->Projectiles.back();
      ASSERT_TRUE(shot->HasData());
      EXPECT_EQ(shot->Data()->Type, cannon.ProjectileData->Type);
      EXPECT_FLOAT_EQ(shot->Data()->Damage, cannon.GetAttack(-1)) << "the Cannon's level-0 shot";
    }
    // A netted ship's cannon holds its fire; the free one goes on.
    Ships().front()->SetOnNet(2 * period);
    // The net lasts two periods and this wait one, so it cannot come off before the counts are
    // compared.
    Seconds(period);
    EXPECT_EQ(Ships().front()->SideCannonShots(), bought ? 1 : 0);
    EXPECT_EQ(Ships().back()->SideCannonShots(), bought ? 2 : 0);
    EXPECT_EQ(gm->Ammo, 0) << "it takes no ammunition";
  }
}

TEST_F(CombatShipTest, TheAutomationDumpListsTheBattleAndItsShips) {
  scenes::InstallBattleDump();
  Build();
  Place(PieceType::gold_ship, {2, 2}, 1);
  HoldWave();
  LaunchHandPlaced();
  nlohmann::json dump = engine::StateDump::Build(*world);
  // Checked before indexing, because reading a missing key below would quietly yield null.
  ASSERT_TRUE(dump.contains("battle"));
  EXPECT_EQ(dump["battle"]["State"], "Combat");
  EXPECT_EQ(dump["battle"]["Wave"], 0);
  EXPECT_EQ(dump["battle"]["Waves"], gm->CurrentStageData.Waves());
  EXPECT_EQ(dump["battle"]["Coins"], 10);
  EXPECT_EQ(dump["battle"]["Ammo"], 3);
  EXPECT_EQ(dump["battle"]["onboardingPhase"], "MoveShip");
  ASSERT_EQ(dump["ships"].size(), 1u);
  EXPECT_EQ(dump["ships"][0]["Type"], "gold_ship");
  EXPECT_EQ(dump["ships"][0]["Level"], 1);
  // The dump was built right after the launch with no time stepped, so the ship is listed but has
  // not arrived yet.
  EXPECT_EQ(dump["ships"][0]["IsActive"], false);
  EXPECT_FLOAT_EQ(dump["ships"][0]["Health"].get<float>(), Ships().front()->Health);
  // The position is dumped with two numbers, without the depth.
  EXPECT_EQ(dump["ships"][0]["world"].size(), 2u);
}

}  // namespace
