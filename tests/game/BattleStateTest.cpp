// The battle state machine through real frames: coins, waves, ammunition, food healing, the
// between-wave payouts, endings and the camera.
#include <cmath>

#include "BattleFixture.h"
#include "Game/Troop.h"
#include "UI/BossBar.h"
#include "engine/automation/StateDump.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

class BattleStateTest : public BattleFixture {};

TEST_F(BattleStateTest, ReturningPlayerOpensTheFirstBuildPhase) {
  Build();
  EXPECT_EQ(gm->State, GameState::Buy);
  EXPECT_EQ(gm->Wave, 0);
  EXPECT_EQ(gm->Coins, 10);
  EXPECT_EQ(gm->Ammo, 3);
  EXPECT_EQ(battle.coinsText->text, "10");
  EXPECT_EQ(battle.ammoText->text, "3");
  EXPECT_EQ(battle.waveText->text, "Wave 1/" + std::to_string(gm->CurrentStageData.Waves()));
  EXPECT_EQ(board.grid->LengthX, gm->CurrentStageData.GridSize.x);
  EXPECT_TRUE(battle.topPanel->ActiveSelf());
  EXPECT_FALSE(battle.ammoParent->ActiveSelf());
  EXPECT_FALSE(battle.bossBar->GetObject()->ActiveSelf());
}

TEST_F(BattleStateTest, NewPlayerStartsWithThreeCoinsOnTheTutorialStage) {
  Build(/*newUser=*/true);
  EXPECT_EQ(gm->Coins, 3);
  EXPECT_EQ(gm->onboardingPhase, OnboardingPhases::MoveShip);
  EXPECT_EQ(gm->CurrentStageData.EasyWaves, 2);
  EXPECT_EQ(gm->CurrentStageData.MediumWaves + gm->CurrentStageData.HardWaves, 0);
  EXPECT_EQ(battle.waveText->text, "Wave 1/2");
  EXPECT_FALSE(battle.topPanel->ActiveSelf());
}

TEST_F(BattleStateTest, OnboardingStepsCountForANewPlayerOnly) {
  Build();
  for (int i = 0; i < 3; ++i) gm->ExecuteAndAdvanceOnboarding();
  EXPECT_EQ(gm->onboardingPhase, OnboardingPhases::MoveShip);  // a returning player: nothing

  TearDown();
  SetUp();
  Build(/*newUser=*/true);
  gm->AdvanceOnboarding();
  EXPECT_EQ(gm->onboardingPhase, OnboardingPhases::OpenShop);
  for (int i = 0; i < static_cast<int>(OnboardingPhases::end); ++i) gm->AdvanceOnboarding();
  EXPECT_GT(gm->onboardingPhase, OnboardingPhases::end);  // "end and later" all close the overlay
  scenes::InstallBattleDump();
  EXPECT_EQ(engine::StateDump::Build(*world)["battle"]["onboardingPhase"], "end");
}

TEST_F(BattleStateTest, AWaveIsClearedWhenItsLastEnemyDiesAndPaysTenCoins) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  gm->UpdateCoins(-4);  // coins left over carry into the next wave
  Launch();
  EXPECT_EQ(gm->State, GameState::Combat);
  EXPECT_FALSE(EnemyManager::s_Instance->Enemies.empty()) << "the wave's formation came up";
  Seconds(0.5f);
  EXPECT_EQ(gm->State, GameState::Combat);
  DefeatWave();
  Frames(2);
  EXPECT_TRUE(EnemyManager::s_Instance->Enemies.empty());
  EXPECT_EQ(gm->State, GameState::Gameover);  // cleared once the last enemy has left the list
  EXPECT_TRUE(gm->NextWaveSequence().IsActive());
  Seconds(1.1f);  // 0.8 s wait, then the payout flies; coins are added 0.4 s later
  EXPECT_EQ(gm->Coins, 6);
  EXPECT_GT(ResourcesManager::s_Instance->ActiveIcons(), 0);
  Seconds(0.7f);
  EXPECT_EQ(gm->Coins, 16);
  EXPECT_EQ(gm->State, GameState::Buy);
  EXPECT_EQ(gm->Wave, 1);
  EXPECT_EQ(gm->Ammo, 3);
  EXPECT_EQ(battle.waveText->text, "Wave 2/" + std::to_string(gm->CurrentStageData.Waves()));
  Seconds(0.4f);
  EXPECT_NEAR(battle.waveSlider->Value(), 1.0f / gm->CurrentStageData.Waves(), 1e-4);
}

// Gold ships afloat at the end of a wave pay their GoldCoinGen on top of the wave's 10 coins.
TEST_F(BattleStateTest, GoldShipsPayBetweenWavesUnlessSunk) {
  struct Case {
    const char* name;
    int goldLevel;  // -1: no gold ship
    bool sinkGold;
    int expectedPay;
  };
  const Case cases[] = {
      {"no gold ship", -1, false, 10},
      {"gold ship level 0 pays 1", 0, false, 11},
      {"gold ship level 2 pays 5", 2, false, 15},
      {"sunk gold ship pays nothing", 2, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build();
    Place(PieceType::basic_ship_1, {0, 0});
    if (c.goldLevel >= 0) Place(PieceType::gold_ship, {3, 4}, c.goldLevel);
    gm->InitCombat();
    for (Piece* ship : board.grid->ShipPieces) ship->InstantiateCombatShip();
    if (c.sinkGold)
      for (CombatShip* s : Ships())
        if (s->Type() == PieceType::gold_ship) s->TakeDamage(1e6f, DamageType::None);
    DefeatWave();
    const int before = gm->Coins;
    Seconds(5);
    EXPECT_EQ(gm->State, GameState::Buy);
    EXPECT_EQ(gm->Coins - before, c.expectedPay);
  }
}

TEST_F(BattleStateTest, AmmunitionIsThreePlusTheAmmoPiecesAndResetsEachBuildPhase) {
  Build();
  Place(PieceType::basic_ship_2, {2, 2});
  // Two ammunition crates on the ship's deck places.
  std::vector<Vector2Int> deck = board.grid->ConnectionCells;
  ASSERT_GE(deck.size(), 2u);
  Place(PieceType::Ammo1x1, deck[0]);
  Place(PieceType::Ammo1x1, deck[1], 1);
  const int gen = PieceData::Find(PieceType::Ammo1x1)->AmmoGen();
  PieceData levelOne = *PieceData::Find(PieceType::Ammo1x1);
  levelOne.Level = 1;
  HoldWave();
  LaunchHandPlaced();
  EXPECT_EQ(gm->Ammo, 3 + gen + levelOne.AmmoGen());
  EXPECT_TRUE(battle.ammoParent->ActiveSelf());
  EXPECT_NE(battle.ammoText->text, std::to_string(gm->Ammo));  // the counter counts up
  Seconds(0.6f);
  EXPECT_EQ(battle.ammoText->text, std::to_string(gm->Ammo));
  EXPECT_EQ(battle.ammoText->color, (engine::Color{1, 1, 1, 1}));

  gm->UpdateAmmo(-gm->Ammo);  // the weapons use it all up
  EXPECT_EQ(gm->Ammo, 0);
  EXPECT_EQ(battle.ammoText->color, (engine::Color{1, 0, 0, 1}));
  Seconds(0.6f);
  EXPECT_EQ(battle.ammoText->text, "0");

  EnemyManager::s_Instance->Enemies.front()->TakeDamage(1e6f, DamageType::None);
  Seconds(5);
  EXPECT_EQ(gm->State, GameState::Buy);
  EXPECT_EQ(gm->Ammo, 3);
  EXPECT_FALSE(battle.ammoParent->ActiveSelf());
  EXPECT_EQ(battle.ammoText->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(BattleStateTest, FoodHealsUnitsAndShipsEveryPeriodOfTheFirstFoodPiece) {
  Build();
  Place(PieceType::basic_ship_2, {2, 2});
  Piece* food = PlaceAnywhere(PieceType::Food2x1, 1);
  ASSERT_NE(food, nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  HoldWave();
  LaunchHandPlaced();
  EXPECT_TRUE(battle.foodParent->ActiveSelf());
  EXPECT_EQ(gm->FoodLevels(), 2);  // level 1 counts twice
  const float percent = float(food->Data.EffectValue) * 2;
  EXPECT_FLOAT_EQ(gm->FoodHealAmount(), percent);

  Seconds(1);
  CombatShip* ship = Ships().front();
  ASSERT_EQ(TroopManager::s_Instance->Troops.size(), 1u);
  Troop* unit = TroopManager::s_Instance->Troops.front();
  const float shipMax = ship->GetHealth(), unitMax = unit->MaxHealth();
  ship->TakeDamage(2, DamageType::None);
  unit->TakeDamage(1, DamageType::None);
  const float period = food->Data.GetShotCooldown();
  Seconds(period - 1.2f);
  EXPECT_FLOAT_EQ(ship->Health, shipMax - 2);
  EXPECT_GT(battle.foodFill->fillAmount, 0.5f);
  Seconds(0.4f);
  EXPECT_NEAR(ship->Health, shipMax - 2 + percent / 100 * shipMax, 1e-4);
  EXPECT_NEAR(unit->Health, unitMax - 1 + percent / 100 * unitMax, 1e-4);
}

// Food heals only a fleet that can still hurt the enemy: with nothing aboard able to deal
// damage any more, a wave the food keeps alive would never end.
TEST_F(BattleStateTest, FoodStopsHealingAFleetThatCanNoLongerDealDamage) {
  struct Case {
    const char* name;
    PieceType unit;
    bool chargeLoaded;  // the weapon takes its charge before the stock runs out
    bool fightsOn;
  };
  const Case cases[] = {
      {"weapons only, no ammunition", PieceType::Sawblade, false, false},
      {"a living crew unit", PieceType::Swordman, false, true},
      {"a weapon with a charge left", PieceType::Sawblade, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build();
    Place(PieceType::basic_ship_2, {2, 2});
    ASSERT_NE(PlaceAnywhere(PieceType::Food2x1), nullptr);
    ASSERT_NE(PlaceAnywhere(c.unit), nullptr);
    HoldWave();
    LaunchHandPlaced();
    CombatShip* ship = Ships().front();
    ship->SetOnNet(60);              // nobody shoots: the charge stays where it is
    if (c.chargeLoaded) Seconds(1);  // the unit has come aboard and loaded a charge
    gm->UpdateAmmo(-gm->Ammo);
    Seconds(1.5f);
    ASSERT_EQ(ship->Troops.size(), 1u);
    EXPECT_EQ(ship->Troops.front()->HasAmmo(), c.unit == PieceType::Swordman || c.chargeLoaded);
    EXPECT_EQ(gm->FleetCanStillDealDamage(), c.fightsOn);

    ship->TakeDamage(2, DamageType::None);
    const float hurt = ship->Health;
    Seconds(5);  // past the food's first tick
    EXPECT_EQ(ship->Health > hurt, c.fightsOn) << "healed";
    EXPECT_EQ(gm->FoodTween().IsActive(), c.fightsOn);
    EXPECT_EQ(battle.foodParent->ActiveSelf(), c.fightsOn);
    ASSERT_EQ(gm->State, GameState::Combat);
    if (!c.fightsOn) {
      // What the enemy takes now stays taken, and the loss comes as for any sunk fleet.
      ship->TakeDamage(ship->Health, DamageType::None);
      Seconds(1.5f);
      EXPECT_EQ(gm->State, GameState::Gameover);
      EXPECT_TRUE(gm->StageEnded());
      EXPECT_FALSE(gm->StageWon());
    }
  }
}

TEST_F(BattleStateTest, WithoutFoodNothingIsHealedAndTheTimerStaysHidden) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  Place(PieceType::basic_ship_1, {5, 2});  // not the last ship: a hit does not sink it
  HoldWave();
  LaunchHandPlaced();
  EXPECT_FALSE(battle.foodParent->ActiveSelf());
  EXPECT_FALSE(gm->FoodTween().IsActive());
  Seconds(1);
  CombatShip* ship = Ships().front();
  ship->TakeDamage(1, DamageType::None);
  const float health = ship->Health;
  ASSERT_GT(health, 0);
  Seconds(6);
  ASSERT_EQ(gm->State, GameState::Combat);
  EXPECT_FLOAT_EQ(ship->Health, health);
}

TEST_F(BattleStateTest, LosingTheLastShipOpensTheLossScreenOneSecondLater) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  Enemy* enemy = HoldWave();
  LaunchHandPlaced();
  Seconds(1);
  EXPECT_EQ(gm->State, GameState::Combat);
  Ships().front()->TakeDamage(1e6f, DamageType::None);
  Frames(1);
  EXPECT_EQ(gm->State, GameState::Gameover);
  EXPECT_TRUE(gm->StageEnded());
  EXPECT_FALSE(gm->StageWon());
  EXPECT_FALSE(enemy->IsDead());  // enemies remain: still a loss, not a cleared wave
  EXPECT_FALSE(gm->NextWaveSequence().IsActive());
  PauseStatus::Pause();  // the end's delay runs on real time
  Seconds(0.9f);
  EXPECT_FALSE(gameover.gameover->IsOpen());
  EXPECT_FALSE(gameover.screen->ActiveSelf());
  Seconds(0.2f);
  ASSERT_TRUE(gameover.gameover->IsOpen());
  EXPECT_TRUE(gameover.screen->ActiveSelf());
  EXPECT_FALSE(gameover.gameover->Won());
  EXPECT_EQ(gameover.gameover->Reward(),
            Player::GetStageReward(0, gm->CurrentStageData.Waves(), 0, false));
  EXPECT_EQ(Player::Stage(), 0) << "a loss keeps the stage";
  EXPECT_EQ(world->ActiveScene(), "") << "the screen stays until the player taps continue";
}

// A ship lost in the frame in which the last enemy dies ends the stage once, as a loss.
TEST_F(BattleStateTest, ALossAndAClearInOneFrameEndOnlyAsALoss) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  Enemy* enemy = HoldWave();
  LaunchHandPlaced();
  Seconds(1.5f);
  const int coins = gm->Coins;
  enemy->TakeDamage(1e6f, DamageType::None);
  Ships().front()->TakeDamage(1e6f, DamageType::None);
  Seconds(0.5f);  // the enemy has left the registry by now
  EXPECT_TRUE(EnemyManager::s_Instance->Enemies.empty());
  EXPECT_TRUE(gm->StageEnded());
  EXPECT_FALSE(gm->StageWon());
  EXPECT_FALSE(gm->NextWaveSequence().IsActive());
  Seconds(0.4f);  // past the between-wave timeline's first payout, before the screen opens
  EXPECT_EQ(gm->Coins, coins);
  Seconds(1.6f);
  ASSERT_TRUE(gameover.gameover->IsOpen());
  EXPECT_FALSE(gameover.gameover->Won());
  EXPECT_EQ(Player::Stage(), 0);
  EXPECT_EQ(Player::Gems(), gameover.gameover->Reward()) << "paid once";
  EXPECT_EQ(gm->Coins, coins);
}

TEST_F(BattleStateTest, ClearingEveryWaveOpensTheWinScreenOneSecondLater) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  const int waves = gm->CurrentStageData.Waves();
  ASSERT_GT(waves, 1);
  for (int w = 0; w < waves - 1; ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(gm->Wave, w);
    Launch();
    ASSERT_FALSE(EnemyManager::s_Instance->Enemies.empty());
    DefeatWave();
    Seconds(3);
    ASSERT_EQ(gm->State, GameState::Buy);
    ShipManager::s_Instance->Clean();  // what the strip does when it opens
  }
  EXPECT_EQ(gm->Coins, 10 + 10 * (waves - 1));
  Launch();
  EXPECT_FALSE(gm->StageEnded()) << "the last wave is fought too";
  DefeatWave();
  Frames(2);
  EXPECT_TRUE(gm->StageEnded());
  EXPECT_TRUE(gm->StageWon());
  EXPECT_FALSE(gm->NextWaveSequence().IsActive());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(battle.waveSlider->Value(), 1);
  EXPECT_EQ(gm->Coins, 10 + 10 * (waves - 1));  // the last wave pays nothing
  EXPECT_FALSE(gameover.gameover->IsOpen());
  Seconds(0.6f);
  ASSERT_TRUE(gameover.gameover->IsOpen());
  EXPECT_TRUE(gameover.gameover->Won());
  EXPECT_TRUE(PauseStatus::IsPaused());
  EXPECT_EQ(Player::Stage(), 1);
  EXPECT_EQ(Player::Gems(), 12) << "a win of the first stage pays 12 gems";
}

TEST_F(BattleStateTest, OnlyTheLastWaveOfABossStageIsTheBossWave) {
  Player::SetStage(4);  // every fifth stage ends with a boss
  Build();
  const StageData& stage = gm->CurrentStageData;
  ASSERT_TRUE(stage.Boss());
  EXPECT_EQ(stage.Waves(), stage.EasyWaves + stage.MediumWaves + stage.HardWaves + 1);
  for (int w = -1; w <= stage.Waves(); ++w) {
    gm->Wave = w;
    EXPECT_EQ(gm->IsBossWave(), w >= stage.Waves() - 1) << w;
  }
  Player::SetStage(3);
  EXPECT_FALSE(gm->IsBossWave());
}

TEST_F(BattleStateTest, SmallFleetsZoomTheCameraInForCombat) {
  struct Case {
    int ships;
    float zoom;  // orthographic size minus the build phase's
  };
  for (Case c : {Case{1, -1}, Case{3, -1}, Case{4, 0}}) {
    SCOPED_TRACE(c.ships);
    TearDown();
    SetUp();
    Build();
    const float buildSize = gm->OrthoSize();
    EXPECT_FLOAT_EQ(camera->orthographicSize, buildSize);
    for (int i = 0; i < c.ships; ++i) ASSERT_NE(PlaceAnywhere(PieceType::basic_ship_1), nullptr);
    HoldWave();
    LaunchHandPlaced();
    EXPECT_FLOAT_EQ(camera->orthographicSize, buildSize + c.zoom);
    for (CombatShip* s : Ships()) s->TakeDamage(1e6f, DamageType::None);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, buildSize);
  }
}

TEST_F(BattleStateTest, CoinChangesShowOnTheCounter) {
  Build();
  gm->UpdateCoins(-7);
  EXPECT_EQ(gm->Coins, 3);
  gm->UpdateCoins(12);
  EXPECT_EQ(gm->Coins, 15);
  Seconds(0.6f);
  EXPECT_EQ(battle.coinsText->text, "15");
}

}  // namespace
