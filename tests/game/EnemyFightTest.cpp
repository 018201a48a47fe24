// Enemies in real battles of the battle scene, stepped frame by frame: formations from the
// stage's generator, whom they aim at, the rhythm of their attacks, the bosses' specials, their
// damage and death, and the spawn box on every screen shape.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "BattleFixture.h"
#include "Game/EnemyTentacle.h"
#include "Game/Projectile.h"
#include "Game/Troop.h"
#include "UI/BossBar.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

class EnemyFight : public BattleFixture {
 protected:
  void TearDown() override {
    BattleFixture::TearDown();
    engine::Screen::SetSize(540, 960);
  }

  static const EnemyData& Row(EnemyType type) { return *EnemyData::Find(type); }

  // What the Battle button does, but the field is cleared of the drawn wave so that the test's
  // own enemies fight alone; they must be spawned before the next frame, or the wave counts as
  // cleared.
  void LaunchAlone() {
    gm->InitCombat();
    for (Enemy* e : EnemyManager::s_Instance->Enemies) {
      e->IsActive = false;
      e->GetObject()->SetActive(false);
    }
    EnemyManager::s_Instance->Enemies.clear();
    for (Piece* ship : board.grid->ShipPieces) ship->InstantiateCombatShip();
  }

  // Two sturdy ships: a lone ship with no unit sinks on its first hit.
  void Fleet() {
    Place(PieceType::basic_ship_1, {0, 0}, 4);
    Place(PieceType::basic_ship_1, {5, 0}, 4);
  }

  Enemy* Spawn(EnemyType type, engine::Vec2 at) {
    EnemyManager::s_Instance->SpawnFromBoss(Row(type), at);
    return EnemyManager::s_Instance->Enemies.back();
  }

  std::vector<Enemy*>& Enemies() { return EnemyManager::s_Instance->Enemies; }
  size_t Shots() { return ProjectileManager::s_Instance->Projectiles.size(); }

  // Steps frame by frame up to `seconds`, noting the frame of every new projectile.
  std::vector<int> ShotFrames(float seconds) {
    std::vector<int> frames;
    size_t before = Shots();
    const int n = int(seconds * 30 + 0.5f);
    for (int f = 1; f <= n; ++f) {
      Frames(1);
      if (Shots() > before) frames.push_back(f);
      before = Shots();
    }
    return frames;
  }

  // The kinds and places of a stage's waves, each wave drawn in turn as the battle would.
  std::vector<std::tuple<int, std::string, float, float>> DrawStage(int stage) {
    if (stage > 0) Player::SetStage(stage);
    Build();
    std::vector<std::tuple<int, std::string, float, float>> out;
    for (int w = 0; w < gm->CurrentStageData.Waves(); ++w) {
      gm->Wave = w;
      EnemyManager::s_Instance->GenerateWave();
      for (Enemy* e : Enemies()) {
        engine::Vec3 p = e->GetObject()->Position();
        out.emplace_back(w, std::string(ToString(e->Data.Type)), p.x, p.y);
        e->IsActive = false;
        e->GetObject()->SetActive(false);
      }
      Enemies().clear();
    }
    return out;
  }
};

// ---- Waves.

TEST_F(EnemyFight, TheSameStageGivesTheSameFormationsAndKindsEveryPlay) {
  for (int stage : {0, 4, 7, 14}) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    TearDown();
    SetUp();
    const auto first = DrawStage(stage);
    TearDown();
    SetUp();
    const auto second = DrawStage(stage);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    const int waves = StageData::Stages().front().EasyWaves +
                      StageData::Stages().front().MediumWaves +
                      StageData::Stages().front().HardWaves + ((stage + 1) % 5 == 0 ? 1 : 0);
    std::set<int> seen;
    for (const auto& e : first) seen.insert(std::get<0>(e));
    EXPECT_EQ(int(seen.size()), waves) << "every wave has enemies";
    // The first two waves are easy ones: two base enemies each.
    for (int w : {0, 1})
      EXPECT_EQ(std::count_if(first.begin(), first.end(),
                              [w](const auto& e) { return std::get<0>(e) == w; }),
                2);
    if ((stage + 1) % 5 == 0) {
      // The boss wave: the world's boss alone at (0.8, 3/7) of the box.
      const auto& boss = first.back();
      const std::string want = stage == 4 ? "CreatureBoss" : "ZombieBoss";
      EXPECT_EQ(std::get<1>(boss), want);
      const engine::Vec3 min = EnemyManager::s_Instance->MinTransform->Position();
      EXPECT_NEAR(std::get<2>(boss), min.x + 0.8f * EnemyManager::s_Instance->SizeX(), 1e-4);
      EXPECT_NEAR(std::get<3>(boss), min.y + 3.0f / 7 * EnemyManager::s_Instance->SizeY(), 1e-4);
    }
  }
}

TEST_F(EnemyFight, WavesDrawBossesAndSpecialsFromTheWorldAndBasesFromEveryWorldSoFar) {
  // Stage 7 is world 1 (skeletons): specials are skeletons, bases creatures or skeletons.
  const auto drawn = DrawStage(7);
  std::set<std::string> kinds;
  for (const auto& e : drawn) kinds.insert(std::get<1>(e));
  for (const std::string& k : kinds) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(k == "CreatureBase" || k == "SkeletonBase" || k == "SkeletonSpecial");
  }
  EXPECT_TRUE(kinds.count("SkeletonSpecial"));
}

TEST_F(EnemyFight, ANewPlayersWavesAreOneEnemyInTheMiddleThenTwoAtTwoThirds) {
  Build(/*newUser=*/true);
  Seconds(0.5f);
  const engine::Vec3 min = EnemyManager::s_Instance->MinTransform->Position();
  const float w = EnemyManager::s_Instance->SizeX(), h = EnemyManager::s_Instance->SizeY();
  gm->onboardingPhase = OnboardingPhases::StartCombat;
  EnemyManager::s_Instance->GenerateWave();
  ASSERT_EQ(Enemies().size(), 1u);
  EXPECT_NEAR(Enemies()[0]->GetObject()->Position().x, min.x + 0.5f * w, 1e-4);
  EXPECT_NEAR(Enemies()[0]->GetObject()->Position().y, min.y + 0.5f * h, 1e-4);
  EXPECT_EQ(Enemies()[0]->Data.Archetype, EnemyArchetype::Base);
  Enemies().clear();
  gm->onboardingPhase = OnboardingPhases::RefreshShop;
  EnemyManager::s_Instance->GenerateWave();
  ASSERT_EQ(Enemies().size(), 2u);
  for (Enemy* e : Enemies()) EXPECT_NEAR(e->GetObject()->Position().x, min.x + w * 2 / 3, 1e-4);
  EXPECT_NEAR(Enemies()[1]->GetObject()->Position().y, min.y + 0.75f * h, 1e-4);
}

// Every formation's every place, on the screen shapes with and without the small-fleet
// zoom, is on screen and left of world x 4, where an enemy can be hit: a box past 4 would make
// a wave that can never be won.
TEST_F(EnemyFight, EveryEnemyStandsOnScreenWhereItCanBeHit) {
  struct Shape {
    int w, h;
  };
  for (Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{540, 1200}, Shape{720, 960}}) {
    for (bool zoom : {false, true}) {
      SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << (zoom ? " zoomed" : ""));
      TearDown();
      SetUp();
      engine::Screen::SetSize(shape.w, shape.h);
      Build();
      camera->orthographicSize = gm->OrthoSize() - (zoom ? 1 : 0);
      const float halfH = camera->orthographicSize, halfW = halfH * camera->Aspect();
      const engine::Vec3 eye = camera->GetObject()->Position();
      for (const auto* pool : {&StageData::EasyLayouts(), &StageData::MediumLayouts(),
                               &StageData::HardLayouts(), &StageData::BossLayouts()})
        for (const WaveLayout& layout : *pool)
          for (const WaveElement& element : layout.Elements) {
            const bool boss = element.Type == EnemyArchetype::Boss;
            Enemy* e = Spawn(boss ? EnemyType::CreatureBoss : EnemyType::CreatureBase, element.Pos);
            const engine::Vec3 p = e->GetObject()->Position();
            EXPECT_LT(p.x, Enemy::k_vulnerableX);
            EXPECT_TRUE(e->Vulnerable());
            // The picture's reach from the enemy's place: the kraken's arms, a squid's body.
            const float reachRight = boss ? 1.45f : 0.55f, reachUp = boss ? 2.3f : 0.9f;
            EXPECT_LT(p.x + reachRight, eye.x + halfW) << element.Pos.x << ", " << element.Pos.y;
            EXPECT_GT(p.y - 0.7f, eye.y - halfH);
            EXPECT_LT(p.y + reachUp, eye.y + halfH);
            // A hit lands at once: no arrival immunity once on screen.
            const float before = e->Health;
            e->TakeDamage(0.1f, DamageType::None);
            EXPECT_LT(e->Health, before);
          }
    }
  }
}

TEST_F(EnemyFight, AnEnemyRightOfXFourIgnoresHitsUntilItHasStoodLeftOfIt) {
  Build();
  Fleet();
  LaunchAlone();
  Enemy* e = Spawn(EnemyType::CreatureSpecial, {0.5f, 0.5f});
  e->GetObject()->SetPosition({4.5f, 0, 0});
  EXPECT_FALSE(e->TakeDamage(100, DamageType::None));
  EXPECT_FLOAT_EQ(e->Health, e->MaxHealth());
  e->GetObject()->SetPosition({3.9f, 0, 0});
  e->TakeDamage(1, DamageType::None);
  EXPECT_FLOAT_EQ(e->Health, e->MaxHealth() - 1);
  e->GetObject()->SetPosition({4.5f, 0, 0});  // once entered, it stays vulnerable
  e->TakeDamage(1, DamageType::None);
  EXPECT_FLOAT_EQ(e->Health, e->MaxHealth() - 2);
}

// ---- Targets.

TEST_F(EnemyFight, EnemiesAimAtTheDefenseShipsWeaponThenTheNearestShipAndTheStealthShipLast) {
  Build();
  Piece* stealth = Place(PieceType::stealth_ship, {0, 0}, 4);
  Piece* normal = Place(PieceType::basic_ship_1, {4, 4}, 4);
  Launch();
  Seconds(1.5f);
  ASSERT_FALSE(Enemies().empty());
  for (Enemy* e : Enemies()) EXPECT_EQ(e->Target(), normal->GetCombatShip());
  normal->GetCombatShip()->TakeDamage(1e6f, DamageType::None);
  Frames(2);
  for (Enemy* e : Enemies()) EXPECT_EQ(e->Target(), stealth->GetCombatShip());

  TearDown();
  SetUp();
  Build();
  Place(PieceType::basic_ship_1, {4, 0}, 4);
  Piece* taunter = Place(PieceType::defense_ship, {1, 4}, 4);
  ASSERT_NE(PlaceAnywhere(PieceType::Cannon), nullptr);
  LaunchAlone();
  HoldWave();
  Seconds(1.5f);  // every ship and unit has arrived
  Troop* weapon = nullptr;
  for (Troop* t : taunter->GetCombatShip()->Troops)
    if (t->IsWeapon()) weapon = t;
  ASSERT_NE(weapon, nullptr) << "the cannon stands on the defense ship";
  // However near the other ship, every enemy that sets up aims at the taunter's weapon.
  for (engine::Vec2 at : {engine::Vec2{0, 0}, engine::Vec2{1, 1}, engine::Vec2{0.5f, 0.5f}})
    EXPECT_EQ(Spawn(EnemyType::CreatureSpecial, at)->Target(), weapon);
}

// The units of a sunk ship are switched off with health left: an enemy aiming at one of them
// looks for a new target instead of shooting at a unit that is gone.
TEST_F(EnemyFight, AnEnemyAimingAtAUnitOfASunkShipTakesANewTarget) {
  Build();
  Piece* other = Place(PieceType::basic_ship_1, {4, 0}, 4);
  Piece* taunter = Place(PieceType::defense_ship, {1, 4}, 4);
  ASSERT_NE(PlaceAnywhere(PieceType::Cannon), nullptr);
  LaunchAlone();
  HoldWave();
  Seconds(1.5f);
  CombatShip* armed = taunter->GetCombatShip();
  ASSERT_FALSE(armed->Troops.empty());
  Troop* unit = armed->Troops.front();
  Enemy* e = Spawn(EnemyType::CreatureBase, {0.5f, 0.5f});
  Seconds(1.2f);
  ASSERT_EQ(e->Target(), unit);
  armed->TakeDamage(1e6f, DamageType::None);
  ASSERT_FALSE(unit->IsActive);
  ASSERT_FALSE(unit->IsDead()) << "the unit sinks with its ship, health left";
  Frames(2);
  EXPECT_EQ(e->Target(), other->GetCombatShip());
}

// ---- Rhythm and specials.

// A base creature (cooldown 3.1 s) starts its count at 0.65..0.75 of the cooldown once its
// arrival second is over, fires 0.2 s into its 0.4 s timeline, then every 3.1 + 0.4 s.
TEST_F(EnemyFight,
       ABaseCreatureFirstFiresAfterItsArrivalAndAThirdOfItsCooldownThenEveryThreeAndAHalfSeconds) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TearDown();
    SetUp();
    engine::Random::InitState(seed);
    Build();
    Fleet();
    LaunchAlone();
    Enemy* e = Spawn(EnemyType::CreatureBase, {0.5f, 0.5f});
    const float start = e->AttackElapsed();
    EXPECT_GE(start, 0.65f * 3.1f - 1e-4);
    EXPECT_LE(start, 0.75f * 3.1f + 1e-4);
    const std::vector<int> shots = ShotFrames(13);
    ASSERT_GE(shots.size(), 4u);
    const float frame = 1.0f / 30;
    const float first = float(shots[0]) * frame;
    const float expected = 1.0f + (3.1f - start) + 0.2f;
    EXPECT_NEAR(first, expected, 2.5f * frame);
    EXPECT_GE(first, 1.0f + 0.25f * 3.1f + 0.2f - 2 * frame);
    EXPECT_LE(first, 1.0f + 0.35f * 3.1f + 0.2f + 2 * frame);
    for (size_t i = 1; i < shots.size(); ++i)
      EXPECT_NEAR(float(shots[i] - shots[i - 1]) * frame, 3.5f, 1.5f * frame) << "shot " << i;
  }
}

TEST_F(EnemyFight, TheKrakensSixthAttackIsATentacleStrikeOnTwoShips) {
  Build();
  Place(PieceType::basic_ship_1, {0, 0}, 4);
  Place(PieceType::basic_ship_1, {5, 0}, 4);
  Place(PieceType::basic_ship_1, {0, 5}, 4);
  LaunchAlone();
  Enemy* boss = Spawn(EnemyType::CreatureBoss, {0.8f, 3.0f / 7});
  EXPECT_TRUE(battle.bossBar->GetObject()->ActiveSelf());
  int attacks = 0;
  std::vector<bool> fired;   // per attack: whether it fired a projectile
  std::vector<bool> struck;  // per attack: whether tentacles came up
  size_t shots = Shots();
  for (int f = 0; f < 30 * 30 && attacks < 8; ++f) {
    Frames(1);
    if (boss->AttacksMade() > attacks) {
      attacks = boss->AttacksMade();
      fired.push_back(false);
      struck.push_back(false);
    }
    if (Shots() > shots && !fired.empty()) fired.back() = true;
    shots = Shots();
    int up = 0;
    for (EnemyTentacle* t : boss->_bossTentacles) up += t->GetObject()->ActiveSelf();
    if (up && !struck.empty()) {
      struck.back() = true;
      EXPECT_EQ(up, 2);
    }
  }
  ASSERT_GE(attacks, 7);
  for (int i = 0; i < 7; ++i) {  // the eighth has only just begun
    SCOPED_TRACE(testing::Message() << "attack " << i + 1);
    const bool special = i == 5;
    EXPECT_EQ(struck[size_t(i)], special);
    EXPECT_EQ(fired[size_t(i)], !special);
  }
}

TEST_F(EnemyFight, ATentacleStrikeCostsEachStruckShipTheSpecialAttackAndPlaysTheHit) {
  Build();
  Place(PieceType::basic_ship_1, {0, 0}, 4);
  Place(PieceType::basic_ship_1, {5, 0}, 4);
  LaunchAlone();
  Enemy* boss = Spawn(EnemyType::CreatureBoss, {0.8f, 3.0f / 7});
  // Up to the start of the sixth attack.
  for (int f = 0; f < 30 * 30 && boss->AttacksMade() < 6; ++f) Frames(1);
  ASSERT_EQ(boss->AttacksMade(), 6);
  Seconds(0.2f);  // the dive; no ink is in flight any more
  std::vector<float> before;
  for (CombatShip* s : Ships()) before.push_back(s->Health);
  Seconds(0.4f);
  for (size_t i = 0; i < Ships().size(); ++i)
    EXPECT_NEAR(before[i] - Ships()[i]->Health, boss->SpecialAttack, 1e-3) << "ship " << i;
  for (EnemyTentacle* t : boss->_bossTentacles) EXPECT_TRUE(t->GetObject()->ActiveSelf());
  Seconds(1.0f);
  for (EnemyTentacle* t : boss->_bossTentacles) EXPECT_FALSE(t->GetObject()->ActiveSelf());
}

// A running attack ends with its enemy: no shot, no tentacle strike and no summons after death.
TEST_F(EnemyFight, ADeadEnemyNeitherFiresNorStrikesNorSummons) {
  struct Case {
    EnemyType type;
    int attackToCut;     // the attack during which the enemy dies (1-based)
    float intoTimeline;  // seconds into that attack's timeline
  };
  for (Case c : {Case{EnemyType::SkeletonBase, 1, 0.1f}, Case{EnemyType::CreatureBoss, 6, 0.3f},
                 Case{EnemyType::ZombieBoss, 6, 0.25f}}) {
    SCOPED_TRACE(ToString(c.type));
    TearDown();
    SetUp();
    Build();
    Place(PieceType::basic_ship_1, {0, 0}, 4);
    Place(PieceType::basic_ship_1, {5, 0}, 4);
    LaunchAlone();
    Enemy* e = Spawn(c.type, {0.8f, 3.0f / 7});
    HoldWave();  // keeps the wave open once the enemy is gone
    for (int f = 0; f < 30 * 30 && e->AttacksMade() < c.attackToCut; ++f) Frames(1);
    ASSERT_EQ(e->AttacksMade(), c.attackToCut);
    Seconds(c.intoTimeline);
    std::vector<float> health;
    for (CombatShip* s : Ships()) health.push_back(s->Health);
    const size_t enemies = Enemies().size();
    e->TakeDamage(1e6f, DamageType::None);
    EXPECT_TRUE(ShotFrames(1.5f).empty()) << "nothing was fired";
    EXPECT_LE(Enemies().size(), enemies - 1) << "no minions came";
    for (size_t i = 0; i < Ships().size(); ++i) EXPECT_FLOAT_EQ(Ships()[i]->Health, health[i]);
    for (EnemyTentacle* t : e->_bossTentacles) EXPECT_FALSE(t->GetObject()->ActiveSelf());
  }
}

TEST_F(EnemyFight, TheZombieCaptainTopsItsMinionsUpToTwo) {
  Build();
  for (Vector2Int at : {Vector2Int{0, 0}, Vector2Int{5, 0}, Vector2Int{0, 5}, Vector2Int{5, 5}})
    Place(PieceType::basic_ship_1, at, 4);
  LaunchAlone();
  Enemy* boss = Spawn(EnemyType::ZombieBoss, {0.8f, 3.0f / 7});
  auto minions = [&] {
    std::vector<Enemy*> out;
    for (Enemy* e : Enemies())
      if (!e->Data.IsBoss && e->IsActive) out.push_back(e);
    return out;
  };
  const engine::Vec3 min = EnemyManager::s_Instance->MinTransform->Position();
  const float upperY = min.y + 0.8333333f * EnemyManager::s_Instance->SizeY();
  const float lowerY = min.y + 0.16666667f * EnemyManager::s_Instance->SizeY();
  // The sixth attack: the horn, then two minions at the upper and lower places.
  for (int f = 0; f < 30 * 40 && boss->AttacksMade() < 6; ++f) Frames(1);
  ASSERT_EQ(boss->AttacksMade(), 6);
  EXPECT_TRUE(minions().empty());
  Seconds(0.5f);
  std::vector<Enemy*> two = minions();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0]->Data.Type, EnemyType::ZombieBase);
  EXPECT_NEAR(two[0]->GetObject()->Position().y, upperY, 1e-4);
  EXPECT_NEAR(two[1]->GetObject()->Position().y, lowerY, 1e-4);
  // The upper one dies: the next summons brings one to the upper place only.
  two[0]->TakeDamage(1e6f, DamageType::None);
  for (int f = 0; f < 30 * 40 && boss->AttacksMade() < 12; ++f) Frames(1);
  ASSERT_EQ(boss->AttacksMade(), 12);
  Seconds(0.5f);
  std::vector<Enemy*> now = minions();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0], two[1]);
  EXPECT_NEAR(now[1]->GetObject()->Position().y, upperY, 1e-4);
  // With two on the field the captain only blows its horn.
  for (int f = 0; f < 30 * 40 && boss->AttacksMade() < 18; ++f) Frames(1);
  Seconds(0.5f);
  EXPECT_EQ(minions().size(), 2u);
}

// ---- Damage and death.

TEST_F(EnemyFight, WeakAndResistantDamageTypesScaleTheHit) {
  struct Case {
    EnemyType type;
    DamageType hit;
    float costs;  // health lost to a hit of 10
  };
  const Case cases[] = {
      {EnemyType::CreatureSpecial, DamageType::Slash, 13},        // weak to slash
      {EnemyType::CreatureSpecial, DamageType::Explosive, 8.5f},  // resists explosions
      {EnemyType::CreatureSpecial, DamageType::Pierce, 10},
      {EnemyType::SkeletonSpecial, DamageType::Explosive, 13},
      {EnemyType::ZombieSpecial, DamageType::Slash, 8.5f},
      {EnemyType::ZombieSpecial, DamageType::None, 10},
  };
  Build();
  Fleet();
  LaunchAlone();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToString(c.type) << " " << ToString(c.hit));
    Enemy* e = Spawn(c.type, {0.5f, 0.5f});
    e->TakeDamage(10, c.hit);
    EXPECT_NEAR(e->MaxHealth() - e->Health, c.costs, 1e-3);
    EXPECT_TRUE(e->_lifebar->ActiveSelf());
  }
}

TEST_F(EnemyFight, ABurnTickDealsTenPercentOfTheMaximumButAtLeastTwo) {
  Build();
  Fleet();
  LaunchAlone();
  Enemy* e = Spawn(EnemyType::SkeletonSpecial, {0.5f, 0.5f});  // 14 health at stage 0
  Seconds(1.1f);
  e->SetOnFire();
  EXPECT_TRUE(e->_flameParticleSystem->GetObject()->ActiveSelf());
  Frames(1);  // the counter is spent: the first tick comes at once
  EXPECT_FLOAT_EQ(e->Health, 14 - 2);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(e->Health, 14 - 4);
}

TEST_F(EnemyFight, ABossKeepsTheBossBarAndAnOrdinaryEnemyItsOwnBar) {
  Build();
  Fleet();
  LaunchAlone();
  Enemy* boss = Spawn(EnemyType::SkeletonBoss, {0.8f, 3.0f / 7});
  ASSERT_TRUE(battle.bossBar->GetObject()->ActiveSelf());
  EXPECT_TRUE(battle.bossBar->BossHead[0]->GetObject()->ActiveSelf()) << "stage 0: world type 0";
  boss->TakeDamage(boss->MaxHealth() / 4, DamageType::None);
  EXPECT_NEAR(battle.bossBar->HealthSlider->Value(), 0.75f, 1e-4);
  EXPECT_EQ(battle.bossBar->HealthLabel->text,
            fmt::format("{:.0f}", boss->MaxHealth() * 0.75f * 10));
  EXPECT_FALSE(boss->_lifebar->ActiveSelf());
  EXPECT_FALSE(boss->_platform->GetObject()->ActiveSelf()) << "the captain sails his wreck";
  Enemy* minion = Spawn(EnemyType::SkeletonSpecial, {0.2f, 0.2f});
  EXPECT_TRUE(minion->_armL->GetObject()->ActiveSelf());
  EXPECT_TRUE(minion->_platform->GetObject()->ActiveSelf());
  EXPECT_FALSE(minion->_skin->GetObject()->ActiveSelf());
}

// A dead enemy fades, leaves the list after its death call, and its pooled object serves the
// next enemy with fresh health, number and state.
TEST_F(EnemyFight, ADeadEnemyLeavesTheListAndItsObjectComesBackFresh) {
  Build();
  Fleet();
  LaunchAlone();
  Enemy* e = Spawn(EnemyType::ZombieSpecial, {0.5f, 0.5f});
  HoldWave();
  const int id = e->Id;
  Seconds(1.2f);
  e->TakeDamage(1e6f, DamageType::Pierce);
  EXPECT_EQ(e->State(), Enemy::EnemyState::Die);
  EXPECT_FALSE(e->IsActive);
  Seconds(0.3f);
  EXPECT_FALSE(e->GetObject()->ActiveSelf());
  EXPECT_EQ(std::count(Enemies().begin(), Enemies().end(), e), 0);
  Enemy* again = Spawn(EnemyType::CreatureBase, {0.3f, 0.3f});
  EXPECT_EQ(again, e) << "the pool hands the free object out first";
  EXPECT_GT(again->Id, id);
  EXPECT_EQ(again->State(), Enemy::EnemyState::Spawn);
  EXPECT_FLOAT_EQ(again->Health, again->MaxHealth());
  EXPECT_FLOAT_EQ(again->_skin->GetFloat(engine::SpriteRenderer::k_alpha), 1);
  EXPECT_TRUE(again->_skin->GetObject()->ActiveSelf());
  EXPECT_FALSE(again->_body->GetObject()->ActiveSelf());
}

}  // namespace
