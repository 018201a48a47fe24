// The fleet's side of a fought wave on real frames: units choosing their enemy and firing on
// their cadence, weapons spending the battle's ammunition, projectiles striking (a harpoon twice,
// a saw blade from enemy to enemy), nets holding a ship, food healing up to full, and a shot
// that never strikes a later enemy reusing its target's pooled object. Read through the
// automation dump wherever it says what a player or a script would see.
#include <algorithm>
#include <map>
#include <set>

#include "BattleFixture.h"
#include "Game/Projectile.h"
#include "Game/Troop.h"
#include "engine/automation/StateDump.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using nlohmann::json;

class FleetCombatTest : public BattleFixture {
 protected:
  // The enemies are placed by hand where each case needs them; the launch takes the wave's
  // formation off the sea.
  void SetUp() override {
    BattleFixture::SetUp();
    scenes::InstallBattleDump();
  }
  void TearDown() override { BattleFixture::TearDown(); }

  json Dump() { return engine::StateDump::Build(*world); }

  // An enemy standing at a world point with plenty of health, so it outlives the shots.
  Enemy* EnemyAt(engine::Vec3 where, float health = 1000) {
    Enemy* e = HoldWave();
    e->GetObject()->SetPosition(where);
    e->Health = health;
    return e;
  }

  // The launched fleet's units have appeared (ship arrival 0.95 s, unit pop 0.25 s).
  void LaunchAndArrive() {
    LaunchHandPlaced();
    Seconds(1.3f);
  }

  Troop* Unit(PieceType type) {
    for (Troop* t : TroopManager::s_Instance->Troops)
      if (t->PieceData.Type == type) return t;
    ADD_FAILURE() << "no unit of type " << int(type);
    return nullptr;
  }

  static json ById(const json& list, int id) {
    for (const json& x : list)
      if (x["id"] == id) return x;
    return nullptr;
  }

  // Steps frames and notes every projectile that starts flying: its frame's time (seconds from
  // the call) and the projectile.
  struct Shot {
    float time;
    Projectile* projectile;
    Targetable* target;
    ProjectileType type;
  };
  std::vector<Shot> StepNotingShots(float seconds) {
    std::vector<Shot> shots;
    std::set<Projectile*> flying;
    for (Projectile* p : ProjectileManager::s_Instance->Projectiles)
      if (p->IsActive) flying.insert(p);
    const int frames = int(seconds / engine::Time::kFrameTime + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      Frames(1);
      std::set<Projectile*> now;
      for (Projectile* p : ProjectileManager::s_Instance->Projectiles) {
        if (!p->IsActive) continue;
        now.insert(p);
        if (!flying.count(p))
          shots.push_back({i * engine::Time::kFrameTime, p, p->LiveTarget(), p->Data()->Type});
      }
      flying = std::move(now);
    }
    return shots;
  }
};

TEST_F(FleetCombatTest, ACrewUnitFirstAttacksAfterHalfItsPeriodThenEveryPeriod) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  EnemyAt({2, 0, 0});
  LaunchHandPlaced();
  // Step until the swordsman has appeared and is active, then time its shots.
  for (int i = 0; i < 60 && TroopManager::s_Instance->Troops.empty(); ++i) Frames(1);
  ASSERT_EQ(TroopManager::s_Instance->Troops.size(), 1u);
  Troop* unit = TroopManager::s_Instance->Troops.front();
  ASSERT_TRUE(unit->IsActive);
  EXPECT_FLOAT_EQ(unit->Cooldown(), 3);
  const std::vector<Shot> shots = StepNotingShots(8);
  ASSERT_EQ(shots.size(), 3u);
  // The attack starts once strictly more than 1.5 s have gathered; the sword leaves 0.13 s in.
  const float frame = engine::Time::kFrameTime;
  EXPECT_NEAR(shots[0].time, 1.5f + 0.13f, 2 * frame);
  EXPECT_NEAR(shots[1].time - shots[0].time, 3, 1.5f * frame);
  EXPECT_NEAR(shots[2].time - shots[1].time, 3, 1.5f * frame);
  EXPECT_EQ(gm->Ammo, 3);  // crew never spend ammunition
}

TEST_F(FleetCombatTest, WeaponsStopAtZeroAmmunitionAndStartAgainWhenItReturns) {
  Build();
  Place(PieceType::basic_ship_2, {2, 2});
  ASSERT_NE(PlaceAnywhere(PieceType::Sawblade), nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::basic_ship_1), nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::Sawblade, 1), nullptr);
  EnemyAt({2, 0, 0});
  LaunchAndArrive();
  ASSERT_EQ(TroopManager::s_Instance->Troops.size(), 3u);
  // Two weapons took a charge each from the stock of 3 as soon as they stood on deck.
  EXPECT_EQ(gm->Ammo, 1);

  // Over 12 s each blade would fire twice; the stock allows three charges in all.
  std::vector<Shot> shots = StepNotingShots(12);
  auto weaponShots = [](const std::vector<Shot>& list) {
    return std::count_if(list.begin(), list.end(),
                         [](const Shot& s) { return s.type == ProjectileType::sawblade; });
  };
  EXPECT_EQ(weaponShots(shots), 3);
  EXPECT_GT(shots.size(), 3u);  // the swordsman went on throwing
  EXPECT_EQ(gm->Ammo, 0);
  json d = Dump();
  EXPECT_EQ(d["battle"]["Ammo"], 0);
  int empty = 0;
  for (const json& t : d["troops"]) {
    if (t["Type"] == "Swordman") {
      EXPECT_TRUE(t["hasAmmo"]);
      continue;
    }
    if (!t["hasAmmo"].get<bool>()) ++empty;
  }
  EXPECT_EQ(empty, 2);
  for (Troop* t : TroopManager::s_Instance->Troops) {
    if (!t->IsWeapon() || t->HasAmmo()) continue;
    EXPECT_TRUE(t->NoAmmo->ActiveSelf());
    EXPECT_EQ(t->Body->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  }

  // Stock of 2 arrives: both blades hold a charge within a frame, the stock is spent at once.
  gm->UpdateAmmo(2);
  Frames(1);
  EXPECT_EQ(gm->Ammo, 0);
  d = Dump();
  for (const json& t : d["troops"]) EXPECT_TRUE(t["hasAmmo"]) << t["Type"];
  for (Troop* t : TroopManager::s_Instance->Troops) {
    EXPECT_FALSE(t->NoAmmo->ActiveSelf());
    EXPECT_EQ(t->Body->color, engine::Color::White());
  }
  // Each fires its one charge when its period is full, then waits empty again.
  shots = StepNotingShots(6);
  EXPECT_EQ(weaponShots(shots), 2);
  EXPECT_EQ(gm->Ammo, 0);
  for (Troop* t : TroopManager::s_Instance->Troops) EXPECT_EQ(t->HasAmmo(), t->IsCrew());
}

// A harpoon strikes its target 1 + Penetration times, Penetration = 1 + level, on consecutive
// updates; an enemy's health shows each strike.
TEST_F(FleetCombatTest, AHarpoonStrikesItsTargetOnceMoreThanItsPenetration) {
  struct Case {
    int level;
    int strikes;
  };
  for (Case c : {Case{0, 2}, Case{1, 3}, Case{2, 4}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    Build();
    Place(PieceType::basic_ship_2, {2, 2});
    ASSERT_NE(PlaceAnywhere(PieceType::Harpoon, c.level), nullptr);
    Enemy* target = EnemyAt({2, 0, 0});
    LaunchAndArrive();
    Troop* harpoon = Unit(PieceType::Harpoon);
    ASSERT_NE(harpoon, nullptr);

    std::vector<float> drops;
    Projectile* shot = nullptr;
    float last = target->Health;
    for (int i = 0; i < 30 * 6; ++i) {
      Frames(1);
      if (!shot)
        for (Projectile* p : ProjectileManager::s_Instance->Projectiles)
          if (p->IsActive) shot = p;
      if (target->Health < last) drops.push_back(last - target->Health);
      last = target->Health;
      if (shot && !shot->IsActive) break;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->IsActive);
    ASSERT_EQ(int(drops.size()), c.strikes);
    for (float d : drops) EXPECT_NEAR(d, drops.front(), 1e-3);
    EXPECT_EQ(harpoon->ProjectileInfo().Penetration, 1 + c.level);
  }
}

// Four enemies laid out so that the nearest-not-yet-struck chain (A, C, D, B) differs from the
// order of distance to the unit (A, C, B, D): a saw blade of Hits h strikes the first h + 1 of
// the chain, one strike each, then dies.
TEST_F(FleetCombatTest, ASawBladeStrikesHitsPlusOneDifferentEnemiesEachTheNearestNotYetStruck) {
  struct Case {
    int level;
    std::vector<char> chain;
  };
  for (const Case& c : {Case{0, {'A', 'C', 'D'}}, Case{1, {'A', 'C', 'D', 'B'}}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    Build();
    Place(PieceType::basic_ship_1, {2, 2});
    ASSERT_NE(PlaceAnywhere(PieceType::Sawblade, c.level), nullptr);
    // Positions are set once the blade stands on its ship; enemies wait in the box till then.
    std::map<char, Enemy*> enemies;
    for (char name : {'A', 'B', 'C', 'D'}) enemies[name] = EnemyAt({3, 5, 0});
    LaunchHandPlaced();
    gm->UpdateAmmo(1 - gm->Ammo);  // one charge: one blade
    Seconds(1.3f);
    Troop* blade = Unit(PieceType::Sawblade);
    ASSERT_NE(blade, nullptr);
    const engine::Vec3 u = blade->GetObject()->Position();
    const engine::Vec3 a{0.5f, u.y, 0};
    enemies['A']->GetObject()->SetPosition(a);
    enemies['C']->GetObject()->SetPosition(a + engine::Vec3{0.5f, -0.8f, 0});
    enemies['D']->GetObject()->SetPosition(a + engine::Vec3{3.0f, 0, 0});
    enemies['B']->GetObject()->SetPosition(a + engine::Vec3{0, 2.5f, 0});

    std::vector<char> struck;
    std::map<char, int> strikes;
    std::map<char, float> last;
    for (auto& [name, e] : enemies) last[name] = e->Health;
    Projectile* shot = nullptr;
    for (int i = 0; i < 30 * 8; ++i) {
      Frames(1);
      if (!shot)
        for (Projectile* p : ProjectileManager::s_Instance->Projectiles)
          if (p->IsActive) shot = p;
      for (auto& [name, e] : enemies) {
        if (e->Health < last[name]) {
          if (!strikes[name]++) struck.push_back(name);
        }
        last[name] = e->Health;
      }
      if (shot && !shot->IsActive) break;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->IsActive);
    EXPECT_EQ(struck, c.chain);
    for (char name : c.chain) EXPECT_EQ(strikes[name], 1) << name;
    EXPECT_EQ(gm->Ammo, 0);
  }
}

TEST_F(FleetCombatTest, ASawBladeWithOneEnemyStrikesItOnceAndDies) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  ASSERT_NE(PlaceAnywhere(PieceType::Sawblade), nullptr);
  Enemy* only = EnemyAt({2, 0, 0});
  LaunchHandPlaced();
  gm->UpdateAmmo(1 - gm->Ammo);
  Seconds(1.3f);
  const float full = only->Health;
  const std::vector<Shot> shots = StepNotingShots(4);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FALSE(shots[0].projectile->IsActive);
  EXPECT_TRUE(ProjectileManager::s_Instance->Projectiles.empty());
  EXPECT_LT(only->Health, full);
  EXPECT_EQ(shots[0].projectile->DoneTargets().size(), 1u);
}

// Units on a sniper ship aim at the enemy farthest from them; any other unit at the nearest.
TEST_F(FleetCombatTest, SniperShipUnitsAimAtTheFarthestEnemyOthersAtTheNearest) {
  for (PieceType ship : {PieceType::sniper_ship, PieceType::basic_ship_1}) {
    SCOPED_TRACE(int(ship));
    TearDown();
    SetUp();
    Build();
    Place(ship, {2, 2});
    ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
    Enemy* near = EnemyAt({0.5f, 0, 0});
    Enemy* far = EnemyAt({3.5f, 2, 0});
    Enemy* middle = EnemyAt({2, -1, 0});
    LaunchAndArrive();
    json d;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      d = Dump();
      if (!d["projectiles"].empty()) break;
    }
    ASSERT_EQ(d["projectiles"].size(), 1u);
    const Enemy* expected = ship == PieceType::sniper_ship ? far : near;
    EXPECT_EQ(d["projectiles"][0]["target"], expected->Id);
    EXPECT_NE(d["projectiles"][0]["target"], middle->Id);
    EXPECT_EQ(d["projectiles"][0]["Type"], "swordsman");
    EXPECT_EQ(d["troops"][0]["target"], expected->Id);
  }
}

TEST_F(FleetCombatTest, ANetHoldsItsShipAndItsUnitsForThreeSecondsWithoutDamage) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  Enemy* thrower = EnemyAt({2, 0, 0});
  LaunchAndArrive();
  CombatShip* ship = Ships().front();
  Troop* unit = Unit(PieceType::Swordman);
  ASSERT_NE(unit, nullptr);
  const float health = ship->Health;

  const ProjectileData* net = nullptr;
  for (const EnemyData& boss : EnemyData::Bosses())
    if (boss.SpecialProjectileData && boss.SpecialProjectileData->Type == ProjectileType::net)
      net = boss.SpecialProjectileData;
  ASSERT_NE(net, nullptr);
  ProjectileManager::s_Instance->Spawn(net, thrower->GetObject()->Position(), ship, 0);
  for (int i = 0; i < 60 && ship->NetTimer <= 0; ++i) Frames(1);
  ASSERT_GT(ship->NetTimer, 0);
  json d = Dump();
  EXPECT_EQ(d["ships"][0]["netted"], true);
  EXPECT_EQ(d["troops"][0]["HasNet"], true);
  EXPECT_FLOAT_EQ(ship->Health, health);
  EXPECT_TRUE(ship->Net->ActiveSelf());

  // Held: the unit gathers no time toward its next attack and throws nothing.
  const float delay = unit->AttackDelay();
  const std::vector<Shot> held = StepNotingShots(2.8f);
  for (const Shot& s : held) EXPECT_NE(s.type, ProjectileType::swordsman);
  EXPECT_FLOAT_EQ(unit->AttackDelay(), delay);
  EXPECT_EQ(Dump()["ships"][0]["netted"], true);

  Seconds(0.3f);
  d = Dump();
  EXPECT_EQ(d["ships"][0]["netted"], false);
  EXPECT_EQ(d["troops"][0]["HasNet"], false);
  EXPECT_FALSE(ship->Net->ActiveSelf());
  EXPECT_FLOAT_EQ(ship->Health, health);
  Seconds(0.2f);
  EXPECT_NE(unit->AttackDelay(), delay);  // counting again (it may have thrown already)
}

// Food heals its share of the maximum every period, but never past full health.
TEST_F(FleetCombatTest, FoodHealsUpToFullHealthAndNoFurther) {
  Build();
  Place(PieceType::basic_ship_2, {2, 2});
  Piece* food = PlaceAnywhere(PieceType::Food2x1, 2);
  ASSERT_NE(food, nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  EnemyAt({3, 5, 0});
  LaunchAndArrive();
  CombatShip* ship = Ships().front();
  Troop* unit = Unit(PieceType::Swordman);
  ASSERT_NE(unit, nullptr);
  const float shipMax = ship->GetHealth();
  const float share = gm->FoodHealAmount() / 100;
  ASSERT_GT(share * shipMax, 0.5f);
  ship->TakeDamage(0.5f, DamageType::None);   // less than one heal: topped up to full
  unit->TakeDamage(0, DamageType::None);      // at full: stays at full
  Seconds(food->Data.GetShotCooldown() * 2);  // two heals
  json d = Dump();
  const json s = d["ships"][0];
  EXPECT_FLOAT_EQ(s["Health"].get<float>(), s["maxHealth"].get<float>());
  EXPECT_FLOAT_EQ(ship->Health, shipMax);
  const json t = d["troops"][0];
  EXPECT_FLOAT_EQ(t["Health"].get<float>(), t["maxHealth"].get<float>());
  EXPECT_FLOAT_EQ(unit->Health, unit->MaxHealth());
}

// A shot in flight at an enemy that dies and whose pooled object is handed to a new enemy
// before the shot lands: the new enemy is not its target, is not followed and is not struck.
TEST_F(FleetCombatTest, AShotNeverStrikesALaterEnemyReusingItsTargetsObject) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  EnemyAt({3, 3, 0});  // keeps the wave open while the other one dies
  Enemy* first = EnemyAt({3, 0, 0});
  LaunchHandPlaced();
  Seconds(1.2f);
  ProjectileData slow;
  slow.Speed = 0.5f;
  slow.LifeTime = 5;
  slow.Damage = 1;
  Projectile* shot = ProjectileManager::s_Instance->Spawn(&slow, {-1, 0, 0}, first, 0);
  ASSERT_TRUE(shot->IsActive);
  const int firstId = first->Id;
  EXPECT_EQ(Dump()["projectiles"][0]["target"], firstId);

  first->TakeDamage(1e6f, DamageType::None);
  for (int i = 0; i < 30 && first->GetObject()->ActiveInHierarchy(); ++i) Frames(1);
  ASSERT_FALSE(first->GetObject()->ActiveInHierarchy());
  Enemy* next = HoldWave();  // the pool's first free object: the one that served `first`
  ASSERT_EQ(gm->State, GameState::Combat);
  ASSERT_EQ(next, first);
  EXPECT_NE(next->Id, firstId);
  next->GetObject()->SetPosition({-0.6f, 0, 0});  // right in the old shot's path
  const float full = next->Health;
  EXPECT_EQ(Dump()["projectiles"][0]["target"], nullptr);

  for (int i = 0; i < 30 * 6 && shot->IsActive; ++i) Frames(1);
  EXPECT_FALSE(shot->IsActive);
  EXPECT_EQ(gm->State, GameState::Combat);
  EXPECT_FLOAT_EQ(next->Health, full);
}

TEST_F(FleetCombatTest, TheDumpNamesEveryUnitItsShipAndEveryFlyingShot) {
  Build();
  Place(PieceType::basic_ship_2, {2, 2}, 1);
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman, 2), nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::Sawblade), nullptr);
  EnemyAt({2, 0, 0});
  LaunchAndArrive();
  json d = Dump();
  ASSERT_EQ(d["ships"].size(), 1u);
  const json ship = d["ships"][0];
  EXPECT_EQ(ship["id"], Ships().front()->Id);
  EXPECT_FLOAT_EQ(ship["maxHealth"].get<float>(), Ships().front()->GetHealth());
  EXPECT_EQ(ship["netted"], false);
  ASSERT_EQ(d["troops"].size(), 2u);
  std::set<int> ids{ship["id"].get<int>()};
  for (const json& t : d["troops"]) {
    SCOPED_TRACE(t.dump());
    for (const char* key : {"id", "Type", "Level", "ship", "Health", "maxHealth", "IsActive",
                            "hasAmmo", "HasNet", "target", "world"})
      EXPECT_TRUE(t.contains(key)) << key;
    EXPECT_EQ(t["ship"], ship["id"]);
    EXPECT_TRUE(ids.insert(t["id"].get<int>()).second);  // ids are unique among fighters
    EXPECT_EQ(t["target"], nullptr);                     // nothing fired yet
  }
  const json sword = d["troops"][0]["Type"] == "Swordman" ? d["troops"][0] : d["troops"][1];
  EXPECT_EQ(sword["Level"], 2);
  EXPECT_TRUE(d["projectiles"].empty());

  for (int i = 0; i < 90 && Dump()["projectiles"].empty(); ++i) Frames(1);
  d = Dump();
  ASSERT_FALSE(d["projectiles"].empty());
  const json p = d["projectiles"][0];
  for (const char* key : {"Type", "Level", "target", "hits", "world"})
    EXPECT_TRUE(p.contains(key)) << key;
  EXPECT_EQ(p["target"], EnemyManager::s_Instance->Enemies.front()->Id);
}

}  // namespace
