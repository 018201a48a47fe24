// A fought wave's frame: five ships with their crew and weapons rocking and breathing, a row of
// enemies, and a stream of projectiles striking them, stepped through the combat loop and the
// registries. Counter: C++ allocations per warm frame (the goal is none), and the frame's time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/EnemyData.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Game/Projectile.h"
#include "Game/ProjectileData.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "Managers/TroopManager.h"
#include "ShotStream.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/game/BattleScene.h"
#include "scenes/game/BoardScene.h"

namespace {

using namespace engine;

struct Wave {
  std::unique_ptr<Runtime> rt = scenes::MakeGameRuntime();
  World& world = rt->GetWorld();
  GameManager* gm = nullptr;
  ShotStream shots;

  Wave() {
    Player::SetNewUser(false);
    Tweens::SetCapacity(500, 500);
    scenes::BoardSceneParts board;
    {
      BuildScope scope(world);
      scenes::GameSceneParts parts =
          scenes::BuildGameSceneParts(world, scenes::k_partBoard | scenes::k_partBattle);
      board = parts.board;
      gm = parts.battle.gameManager;
    }
    rt->Step();
    // Five ships, then crew and weapons wherever the decks take them.
    const Vector2Int anchors[] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}, {2, 2}};
    const PieceType kinds[] = {PieceType::basic_ship_1, PieceType::defense_ship,
                               PieceType::gold_ship, PieceType::basic_ship_2, PieceType::ammo_ship};
    for (int i = 0; i < 5; ++i) {
      Piece* p = scenes::CreatePiece(world, nullptr, *PieceData::Find(kinds[i]));
      if (board.grid->CanPlace(p, anchors[i])) board.grid->Occupy(p, anchors[i]);
    }
    for (PieceType unit : {PieceType::Swordman, PieceType::Bomber, PieceType::Sawblade,
                           PieceType::Swordman, PieceType::Sawblade, PieceType::Bomber}) {
      Piece* p = scenes::CreatePiece(world, nullptr, *PieceData::Find(unit));
      for (Vector2Int c : board.grid->ConnectionCells)
        if (board.grid->CanPlace(p, c)) {
          board.grid->Occupy(p, c);
          break;
        }
    }
    board.grid->ClearFeedback();
    for (int i = 0; i < 8; ++i)
      EnemyManager::s_Instance->SpawnFromBoss(EnemyData::Enemies().front(),
                                              {0.5f, float(i) / 7.0f});
    gm->InitCombat();
    for (Piece* ship : board.grid->ShipPieces) ship->InstantiateCombatShip();
    // Both sides fire for real and outlast the whole run.
    for (Enemy* e : EnemyManager::s_Instance->Enemies) e->Health = 1e9f;
    for (CombatShip* s : ShipManager::s_Instance->Ships) {
      s->Health = 1e9f;
      for (Troop* t : s->Troops) t->Health = 1e9f;
    }
  }

  // Keeps about twenty projectiles in the air.
  void Shoot() { shots.KeepInTheAir(20); }
};

void BM_CombatFrame(benchmark::State& state) {
  Wave wave;
  for (int i = 0; i < 90; ++i) {  // warm: arrivals over, lists and tween slots grown
    wave.Shoot();
    wave.rt->Step();
  }
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    wave.Shoot();
    long before = g_allocations.load();
    wave.rt->Step();
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
  state.counters["ships"] = double(ShipManager::s_Instance->Ships.size());
  state.counters["units"] = double(TroopManager::s_Instance->Troops.size());
  state.counters["projectiles"] = double(ProjectileManager::s_Instance->Projectiles.size());
  if (wave.gm->State != GameState::Combat) state.SkipWithError("the wave ended early");
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
