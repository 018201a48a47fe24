/*
 * Fills the battle's enemy box wave by wave, drives the enemies in it and picks the fighter they
 * attack. GenerateWave goes from ChooseLayout to ProcessLayout, which picks a kind for each
 * element and spawns it from the pool. PreviewWave walks the same path on a copied generator, so
 * both must make the same draws in the same order. Update runs the living and notes the finished,
 * and LateUpdate takes those off the list, which keeps Enemies from shrinking while it is being
 * walked.
 */
#include "Managers/EnemyManager.h"

#include <algorithm>

#include "Game/CombatPools.h"
#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Util/PauseStatus.h"
#include "engine/core/Object.h"

void EnemyManager::Awake() {
  s_Instance = this;
  if (Pool && !Pool->IsActive) Pool->Setup(EnemyPool::k_InitialPoolCount);
  // Every play of a stage draws the same formations.
  _rng.Seed(static_cast<uint64_t>(static_cast<int64_t>(Player::Stage())));
  Enemies.clear();
  EnemiesToRemove.clear();
  // Room for the largest wave and its summons, so a warm wave never grows the lists.
  Enemies.reserve(32);
  EnemiesToRemove.reserve(32);
  // Without both corners the sizes stay 0 and BoxPoint puts every enemy on one spot.
  if (MinTransform && MaxTransform) {
    engine::Vec3 min = MinTransform->Position(), max = MaxTransform->Position();
    _sizeX = max.x - min.x;
    _sizeY = max.y - min.y;
  }
}

void EnemyManager::OnDestroy() {
  // A newer manager may already have registered itself, as Awake overwrites the pointer, so only
  // the current one clears it.
  if (s_Instance == this) s_Instance = nullptr;
}

namespace {

// The new player's waves: one base enemy in the middle of the box until the shop has been
// rerolled in the tutorial, then two at two thirds of the width.
const WaveLayout& TutorialLayout(bool late) {
  static const WaveLayout first{{{{0.5f, 0.5f}, EnemyArchetype::Base}}};
  static const WaveLayout second{
      {{{0.6666667f, 0.5f}, EnemyArchetype::Base}, {{0.6666667f, 0.75f}, EnemyArchetype::Base}}};
  return late ? second : first;
}

}  // namespace

const WaveLayout* EnemyManager::PickRandom(const std::vector<WaveLayout>* list, engine::Rng& rng) {
  // An empty or missing list makes no draw and leaves the generator where it was.
  if (!list || list->empty()) return nullptr;
  return &(*list)[size_t(rng.Range(0, int(list->size())))];
}

const WaveLayout* EnemyManager::ChooseLayout(engine::Rng& rng) const {
  GameManager* gm = GameManager::s_Instance;
  if (!gm) return nullptr;
  if (gm->IsBossWave()) return PickRandom(&StageData::BossLayouts(), rng);
  const WaveLayout* layout = PickRandom(gm->CurrentStageData.PoolForWave(gm->Wave, false), rng);
  // The tutorial's waves replace the drawn one (the draw has been made all the same).
  if (Player::NewUser())
    layout = &TutorialLayout(gm->onboardingPhase >= OnboardingPhases::RefreshShop);
  return layout;
}

void EnemyManager::GenerateWave() {
  const WaveLayout* layout = ChooseLayout(_rng);
  if (layout) ProcessLayout(*layout);
}

std::vector<const EnemyData*> EnemyManager::PreviewWave() const {
  // The same draws on a copy of the generator: the wave itself is not disturbed.
  engine::Rng rng = _rng;
  std::vector<const EnemyData*> wave;
  const WaveLayout* layout = ChooseLayout(rng);
  if (!layout) return wave;
  // Elements without a matching kind are left out, just as ProcessLayout spawns nothing for them.
  for (const WaveElement& element : layout->Elements)
    if (const EnemyData* data = PickEnemyForElement(element, rng)) wave.push_back(data);
  return wave;
}

void EnemyManager::ProcessLayout(const WaveLayout& layout) {
  for (const WaveElement& element : layout.Elements) {
    const EnemyData* data = PickEnemyForElement(element, _rng);
    if (data) Spawn(*data, BoxPoint(element.Pos));
  }
}

const EnemyData* EnemyManager::PickEnemyForElement(const WaveElement& element, engine::Rng& rng) {
  const int world = Player::World(), worldType = Player::WorldType();
  // A boss takes no draw: the first one of the world's family is used.
  if (element.Type == EnemyArchetype::Boss) {
    for (const EnemyData& boss : EnemyData::Bosses())
      if (boss.WorldUnlock == worldType) return &boss;
    return nullptr;
  }
  // Candidates in catalogue order: specials of this world's family, bases of every family
  // unlocked so far.
  const EnemyData* candidates[16];
  int count = 0;
  for (const EnemyData& row : EnemyData::Enemies()) {
    // Matches beyond the sixteenth are passed over, which keeps the array in bounds.
    if (row.Archetype != element.Type || count == 16) continue;
    // In world 2 with world type 0, for example, a base enemy qualifies with WorldUnlock 0, 1 or
    // 2, a special one only with 0.
    const bool unlocked = element.Type == EnemyArchetype::Special ? row.WorldUnlock == worldType
                                                                  : row.WorldUnlock <= world;
    if (unlocked) candidates[count++] = &row;
  }
  if (count == 0) return nullptr;
  return candidates[rng.Range(0, count)];
}

engine::Vec3 EnemyManager::BoxPoint(engine::Vec2 relative) const {
  // With the low corner at (2, -3) and a box of 6 by 4, the relative point (0.5, 0.75) lands on
  // (5, 0).
  engine::Vec3 min = MinTransform ? MinTransform->Position() : engine::Vec3{};
  return {min.x + engine::Clamp01(relative.x) * _sizeX,
          min.y + engine::Clamp01(relative.y) * _sizeY, 0};
}

void EnemyManager::SpawnFromBoss(const EnemyData& data, engine::Vec2 spawnVector) {
  Spawn(data, BoxPoint(spawnVector));
}

Enemy* EnemyManager::Spawn(const EnemyData& data, engine::Vec3 spawnPos) {
  if (!Pool) return nullptr;
  Enemy* enemy = Pool->Retrieve();
  if (!enemy) return nullptr;
  Enemies.push_back(enemy);
  enemy->Setup(data, spawnPos);
  return enemy;
}

namespace {

bool Available(const Troop* t) { return t && t->IsActive && !t->IsDead(); }

// The ship's first available weapon unit, else its first available crew unit, else the hull.
Targetable* OnShip(CombatShip* ship) {
  // Two passes, so that a weapon late in the list still goes before a crew unit early in it.
  for (Troop* t : ship->Troops)
    if (Available(t) && t->IsWeapon()) return t;
  for (Troop* t : ship->Troops)
    if (Available(t) && t->IsCrew()) return t;
  return ship;
}

}  // namespace

Targetable* EnemyManager::FindTarget() const {
  ShipManager* registry = ShipManager::s_Instance;
  if (!registry) return nullptr;
  const auto& ships = registry->Ships;
  // The first live defense ship in list order wins, whatever its distance.
  for (CombatShip* ship : ships)
    if (ship->Health > 0 && ship->Type() == PieceType::defense_ship) return OnShip(ship);

  const engine::Vec3 p = GetObject()->Position();
  auto nearest = [&](bool stealth) -> CombatShip* {
    CombatShip* best = nullptr;
    float bestDistance = 99999;
    for (CombatShip* ship : ships) {
      if (ship->Health <= 0) continue;
      if ((ship->Type() == PieceType::stealth_ship) != stealth) continue;
      engine::Vec3 d = ship->GetObject()->Position() - p;
      // A ship 4 units across and 1 up weighs 8 + 2 = 10, one 3 units straight up weighs 18, so
      // the first is chosen although it is farther away.
      float weighted = 0.5f * d.x * d.x + 2 * d.y * d.y + d.z * d.z;
      if (weighted < bestDistance) {
        bestDistance = weighted;
        best = ship;
      }
    }
    return best;
  };
  CombatShip* chosen = nearest(false);
  if (!chosen) chosen = nearest(true);
  return chosen ? OnShip(chosen) : nullptr;
}

void EnemyManager::Update() {
  if (PauseStatus::IsPaused()) return;
  GameManager* gm = GameManager::s_Instance;
  if (!gm || gm->State != GameState::Combat || gm->Wave < 0) return;
  // Indexed, with the size read anew each round: a boss's summons append to the list, which would
  // break iterators, and are then reached in this same pass.
  for (size_t i = 0; i < Enemies.size(); ++i) {
    Enemy* enemy = Enemies[i];
    if (enemy->IsActive && !enemy->IsDead()) {
      enemy->DoUpdate();
    } else if (std::find(EnemiesToRemove.begin(), EnemiesToRemove.end(), enemy) ==
               EnemiesToRemove.end()) {
      EnemiesToRemove.push_back(enemy);
    }
  }
}

void EnemyManager::LateUpdate() {
  if (EnemiesToRemove.empty()) return;
  for (Enemy* enemy : EnemiesToRemove) {
    auto it = std::find(Enemies.begin(), Enemies.end(), enemy);
    if (it != Enemies.end()) Enemies.erase(it);
  }
  EnemiesToRemove.clear();
}
