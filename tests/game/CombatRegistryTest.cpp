// The registries and pools of the battle scene on real frames: pooled instances, deferred
// removal, the pause flag, projectiles and the enemies' choice of target.
#include "BattleFixture.h"
#include "Game/CombatPools.h"
#include "Game/Projectile.h"
#include "Game/Troop.h"

namespace {

// Drives the battle's managers through real frames and checks their pools, their lists and the
// choice of target. The battle tests share a path: Build, Place the ships, HoldWave for an enemy
// that keeps the wave open, LaunchHandPlaced, then time for the ships to arrive. Damage of 1e6
// serves as a sure kill. A dead enemy leaves its list on a later step, so those tests run frames
// between the kill and the check, while the target tests move or kill fighters and ask at once.
class CombatRegistryTest : public BattleFixture {};

template <class P>
void ExpectThirtyInactive(P* pool) {
  // A failed ASSERT in a helper leaves just the helper, so the calling test still goes on to its
  // next pool.
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->IsActive);
  ASSERT_EQ(pool->poolObjects.size(), 30u);
  for (size_t i = 0; i < pool->poolObjects.size(); ++i) {
    // An instance's name carries its index in the pool, and an unused one is a child of the pool's
    // object.
    EXPECT_EQ(pool->poolObjects[i]->GetObject()->Name(), "Object[" + std::to_string(i) + "]");
    EXPECT_FALSE(pool->poolObjects[i]->GetObject()->ActiveSelf());
    EXPECT_EQ(pool->poolObjects[i]->GetObject()->Parent(), pool->GetObject());
  }
}

TEST_F(CombatRegistryTest, EveryRegistryStartsWithThirtyInactiveInstances) {
  Build();
  ExpectThirtyInactive(battle.shipManager->Pool);
  ExpectThirtyInactive(battle.troopManager->Pool);
  ExpectThirtyInactive(battle.enemyManager->Pool);
  ExpectThirtyInactive(battle.projectileManager->Pool);
}

TEST_F(CombatRegistryTest, APoolHandsOutFreeInstancesInOrderAndGrowsWhenAllAreInUse) {
  Build();
  ShipPool* pool = battle.shipManager->Pool;
  std::vector<CombatShip*> taken;
  for (int i = 0; i < 30; ++i) {
    CombatShip* s = pool->Retrieve();
    ASSERT_EQ(s, pool->poolObjects[size_t(i)]);
    EXPECT_FALSE(s->GetObject()->ActiveSelf());  // the caller's set-up activates it
    // Being active is what marks an instance as in use. Retrieve does not set it, so without this
    // line the next call would return the same ship.
    s->GetObject()->SetActive(true);
    taken.push_back(s);
  }
  CombatShip* extra = pool->Retrieve();
  ASSERT_NE(extra, nullptr);
  // The pool grew by one instance, and the naming goes on from the last index.
  EXPECT_EQ(extra->GetObject()->Name(), "Object[30]");
  EXPECT_EQ(pool->poolObjects.size(), 31u);

  // Freed in the middle: the first free one comes back, also when only its parent hides it.
  taken[7]->GetObject()->SetActive(false);
  EXPECT_EQ(pool->Retrieve(), taken[7]);
  engine::Object* hidden = world->Create("Hidden");
  hidden->SetActive(false);
  taken[3]->GetObject()->SetParent(hidden);
  // Ship 3 is still active itself, but its parent is not, so the pool must judge by the whole
  // hierarchy. Ship 7 is free as well, since nobody activated it after the last call; 3 wins
  // because it comes first.
  EXPECT_EQ(pool->Retrieve(), taken[3]);
}

TEST_F(CombatRegistryTest, APoolThatWasNeverSetUpGivesNothing) {
  Build();
  engine::Object* o = world->Create("LonePool");
  auto* pool = o->AddComponent<TroopPool>();
  pool->Template = scenes::TroopTemplate;
  // The template is set, yet Retrieve returns null instead of growing, so a caller cannot count on
  // growth before the pool has been set up.
  EXPECT_EQ(pool->Retrieve(), nullptr);
  EXPECT_TRUE(pool->poolObjects.empty());
}

// Kills an enemy from inside a frame's updates and looks at the registry afterwards.
struct Killer : engine::Component {
  // Null means there is nothing to do. LateUpdate sets it back to null, so one assignment gives
  // one kill and one look at the list.
  Enemy* victim = nullptr;
  bool listedAfterTheKill = false;
  void Update() override {
    if (!victim) return;
    victim->TakeDamage(1e6f, DamageType::None);
  }
  // Runs after the Updates of the same frame, so it sees whether the kill took the enemy out of
  // the list at once or left it there.
  void LateUpdate() override {
    if (!victim) return;
    auto& list = EnemyManager::s_Instance->Enemies;
    listedAfterTheKill = std::find(list.begin(), list.end(), victim) != list.end();
    victim = nullptr;
  }
};

TEST_F(CombatRegistryTest, AnEnemyKilledInAFrameLeavesTheListAfterTheNextEnemyStep) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  Enemy* first = HoldWave();
  // The second enemy keeps the wave open when the first dies; otherwise the state would leave
  // Combat before it is checked.
  Enemy* second = HoldWave();
  LaunchHandPlaced();
  Seconds(1.2f);
  auto* killer = world->Create("Killer")->AddComponent<Killer>();
  killer->victim = first;
  Frames(1);
  EXPECT_TRUE(killer->listedAfterTheKill);
  Frames(1);
  // A reference, so the check after the second kill reads the current list.
  auto& list = EnemyManager::s_Instance->Enemies;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front(), second);
  EXPECT_EQ(gm->State, GameState::Combat);

  second->TakeDamage(1e6f, DamageType::None);
  Frames(2);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(gm->State, GameState::Gameover);  // the driver then sees the wave cleared
  // Gameover here closes a single wave; the stage itself still goes on.
  EXPECT_FALSE(gm->StageEnded());
}

TEST_F(CombatRegistryTest, APauseHoldsEveryFighterAndProjectileButRemovalsGoOn) {
  Build();
  Place(PieceType::defense_ship, {2, 2});
  Enemy* target = HoldWave();
  Enemy* doomed = HoldWave();
  LaunchHandPlaced();
  Seconds(1.5f);
  CombatShip* ship = Ships().front();
  ASSERT_TRUE(ship->IsActive);
  ProjectileData shot;
  // Slow and long-lived, so the projectile is still in flight after the pause and its movement can
  // be compared.
  shot.Speed = 1;
  shot.LifeTime = 5;
  shot.Damage = 1;
  Projectile* p = ProjectileManager::s_Instance->Spawn(&shot, {0, 0, 0}, target, 0);
  // One frame gets the projectile going before its position is noted.
  Frames(1);
  const engine::Vec3 where = p->GetObject()->Position();
  const float ability = ship->AttackCooldownElapsed();

  PauseStatus::Pause();
  doomed->TakeDamage(1e6f, DamageType::None);
  // A full second would move the projectile by one unit at speed 1, so a missed pause would be
  // plain to see.
  Seconds(1);
  EXPECT_EQ(p->GetObject()->Position(), where);
  EXPECT_FLOAT_EQ(ship->AttackCooldownElapsed(), ability);
  auto& enemies = EnemyManager::s_Instance->Enemies;
  EXPECT_EQ(std::count(enemies.begin(), enemies.end(), doomed), 0);  // its death call is real time

  PauseStatus::UnPause();
  Frames(3);
  // Both the flight and the ship's ability count must resume, which shows that the pause held them
  // and did not end them.
  EXPECT_NE(p->GetObject()->Position(), where);
  EXPECT_GT(ship->AttackCooldownElapsed(), ability);
}

TEST_F(CombatRegistryTest, AProjectileFliesToItsTargetStrikesAndLeavesTheList) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  Enemy* target = HoldWave();
  LaunchHandPlaced();
  Seconds(1.2f);  // past the enemy's first second
  ProjectileData shot;
  shot.Speed = 5;
  shot.LifeTime = 5;
  shot.Damage = 1;
  // Five units to the left at speed 5 gives a flight of one second.
  const engine::Vec3 from = target->GetObject()->Position() - engine::Vec3{5, 0, 0};
  const float health = target->Health;
  Projectile* p = ProjectileManager::s_Instance->Spawn(&shot, from, target, 0);
  auto& list = ProjectileManager::s_Instance->Projectiles;
  ASSERT_EQ(list.size(), 1u);
  Seconds(0.5f);
  // Half a second at speed 5 covers 2.5 units; the tolerance leaves room for frame steps.
  EXPECT_NEAR(p->GetObject()->Position().x, from.x + 2.5f, 0.2f);
  // Now 1.1 s have passed, just beyond the one-second flight.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(target->Health, health - 1);
  EXPECT_TRUE(list.empty());
  // The projectile goes back to being an inactive pooled instance, so the pointer can still be
  // read after the strike.
  EXPECT_FALSE(p->GetObject()->ActiveSelf());

  // Missing a record or a target: never started, never listed.
  EXPECT_FALSE(ProjectileManager::s_Instance->Spawn(nullptr, from, target, 0)->IsActive);
  // A refused Spawn still returns an instance, so callers must look at IsActive and not test for
  // null.
  EXPECT_FALSE(ProjectileManager::s_Instance->Spawn(&shot, from, nullptr, 0)->IsActive);
  EXPECT_TRUE(list.empty());
}

TEST_F(CombatRegistryTest, ProjectilesDieAtTheEndOfTheirLifetimeAndAllGoWhenTheWaveEnds) {
  Build();
  Place(PieceType::basic_ship_1, {2, 2});
  Enemy* target = HoldWave();
  LaunchHandPlaced();
  ProjectileData slow;
  // In its 2 s it covers 0.02 units, so it cannot reach the target and just the lifetime can end
  // it.
  slow.Speed = 0.01f;
  slow.LifeTime = 2;
  auto& list = ProjectileManager::s_Instance->Projectiles;
  ProjectileManager::s_Instance->Spawn(&slow, {-3, 0, 0}, target, 0);
  // The checks at 1.9 s and 2.1 s lie on either side of the lifetime of 2 s.
  Seconds(1.9f);
  EXPECT_EQ(list.size(), 1u);
  Seconds(0.2f);
  EXPECT_TRUE(list.empty());

  Projectile* a = ProjectileManager::s_Instance->Spawn(&slow, {-3, 0, 0}, target, 0);
  ProjectileManager::s_Instance->Spawn(&slow, {-3, 1, 0}, target, 0);
  Frames(1);
  target->TakeDamage(1e6f, DamageType::None);  // the wave is cleared: all projectiles go
  // Two frames are far less than the projectiles' 2 s, so it is the end of the wave that removes
  // them.
  Frames(2);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(a->IsActive);
  EXPECT_FALSE(a->GetObject()->ActiveSelf());
}

// Which fighter an enemy aims at, with the ships moved to chosen places.
class FindTargetTest : public CombatRegistryTest {
 protected:
  // Launches the pieces, keeps the wave open and lets every ship and unit arrive.
  void Go() {
    // Go launches what stands on the board, so pieces have to be placed before it is called.
    HoldWave();
    LaunchHandPlaced();
    Seconds(1.5f);
    // Enemies measure from the manager's own position; at the origin, distances are exact.
    EnemyManager::s_Instance->GetObject()->SetPosition({0, 0, 0});
  }
  CombatShip* ShipOf(Piece* piece) { return piece->GetCombatShip(); }
  // No frame is stepped between Put and Find, so the ships are still exactly where the test put
  // them.
  void Put(Piece* piece, engine::Vec3 world) { ShipOf(piece)->GetObject()->SetPosition(world); }
  Targetable* Find() { return EnemyManager::s_Instance->FindTarget(); }
  engine::Vec3 P() { return EnemyManager::s_Instance->GetObject()->Position(); }
};

TEST_F(FindTargetTest, TheNearestShipByWeightedDistanceTheEarlierOnATie) {
  Build();
  Piece* a = Place(PieceType::basic_ship_1, {0, 0});
  Piece* b = Place(PieceType::basic_ship_1, {4, 4});
  Go();
  // Rows count four times as much as columns: 3 units across beats 1.6 units up.
  Put(a, P() + engine::Vec3{-3, 0, 0});
  // By plain distance b would be nearer: the root of 1 + 2.56 is about 1.89 against 3. With rows
  // weighted by four, its 1.6 up counts as 6.4, and a wins.
  Put(b, P() + engine::Vec3{-1, 1.6f, 0});
  EXPECT_EQ(Find(), ShipOf(a));
  Put(b, P() + engine::Vec3{3, 0, 0});  // the same distance on the other side
  EXPECT_EQ(Find(), ShipOf(a));
  // The sunk ship is passed over at once, without a frame in between.
  ShipOf(a)->TakeDamage(1e6f, DamageType::None);
  EXPECT_EQ(Find(), ShipOf(b));
  ShipOf(b)->TakeDamage(1e6f, DamageType::None);
  EXPECT_EQ(Find(), nullptr);
}

TEST_F(FindTargetTest, AStealthShipIsAttackedOnlyWhenNoOtherShipFloats) {
  Build();
  Piece* stealth = Place(PieceType::stealth_ship, {0, 0});
  Piece* normal = Place(PieceType::basic_ship_1, {4, 4});
  Go();
  Put(stealth, P() + engine::Vec3{-1, 0, 0});
  // The normal ship is farther away in both directions, so distance alone would choose the stealth
  // ship.
  Put(normal, P() + engine::Vec3{-3, 1, 0});
  EXPECT_EQ(Find(), ShipOf(normal));
  ShipOf(normal)->TakeDamage(1e6f, DamageType::None);
  EXPECT_EQ(Find(), ShipOf(stealth));
}

TEST_F(FindTargetTest, ALiveDefenseShipDrawsEveryChoiceWeaponsFirst) {
  Build();
  Piece* near = Place(PieceType::basic_ship_1, {4, 0});
  Piece* taunter = Place(PieceType::defense_ship, {1, 4});
  ASSERT_NE(PlaceAnywhere(PieceType::Swordman), nullptr);
  ASSERT_NE(PlaceAnywhere(PieceType::Sawblade), nullptr);
  Go();
  // The ordinary ship is placed nearest, so choosing anything on the taunter shows that the taunt
  // outranks distance.
  Put(near, P() + engine::Vec3{-1, 0, 0});
  Put(taunter, P() + engine::Vec3{-4, 2, 0});
  std::vector<Troop*> units = ShipOf(taunter)->Troops;
  ASSERT_FALSE(units.empty());
  Troop* weapon = nullptr;
  Troop* crew = nullptr;
  // One weapon and one crew member were placed, so each variable gets at most one unit. Either may
  // have landed on the other ship, hence the null checks below.
  for (Troop* t : units) (t->IsWeapon() ? weapon : crew) = t;
  if (weapon) {
    EXPECT_EQ(Find(), weapon);
    weapon->TakeDamage(1e6f, DamageType::None);
  }
  if (crew) {
    EXPECT_EQ(Find(), crew);
    crew->IsActive = false;  // an appearing or cleaned unit is never a target
  }
  // With its units out of the way the taunting ship itself is next, before the nearer one.
  EXPECT_EQ(Find(), ShipOf(taunter));
  ShipOf(taunter)->TakeDamage(1e6f, DamageType::None);
  EXPECT_EQ(Find(), ShipOf(near));
}

}  // namespace
