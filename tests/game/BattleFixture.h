#pragma once
// The battle part of the scene "Game" in a real World, with the board it drives and the reward
// flights service, stepped frame by frame on a fresh profile. Builders are the scene's own; the
// launch does what the Battle button does: InitCombat, then every ship piece of the board makes
// its combat ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game/CombatShip.h"
#include "Game/Enemy.h"
#include "Game/EnemyData.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/ProjectileManager.h"
#include "Managers/ResourcesManager.h"
#include "Managers/TroopManager.h"
#include "UI/Gameover.h"
#include "Util/PauseStatus.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/game/BattleScene.h"
#include "scenes/game/BoardScene.h"
#include "scenes/game/GameoverScene.h"

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    world->RegisterScene("Menu", [](engine::World&) {});
  }

  void TearDown() override { rt.reset(); }

  // Builds camera, reward flights, board, battle and game-over screen, then runs the first frame
  // (the driver's start: board initialised, first build phase open).
  void Build(bool newUser = false) {
    if (!newUser) Player::SetNewUser(false);
    {
      engine::BuildScope scope(*world);
      scenes::GameSceneParts parts = scenes::BuildGameSceneParts(
          *world, scenes::k_partBoard | scenes::k_partBattle | scenes::k_partGameover);
      world->Instantiate(ResourcesManagerTemplate);
      camera = parts.camera;
      board = parts.board;
      battle = parts.battle;
      gameover = parts.gameover;
    }
    gm = battle.gameManager;
    Frames(1);
  }

  void Frames(int n) { rt->Step(n); }
  void Seconds(float s) { Frames(int(s / engine::Time::kFrameTime + 0.5f)); }

  // A piece of `type` at `level` placed on the board at `anchor`.
  Piece* Place(PieceType type, Vector2Int anchor, int level = 0) {
    PieceData data = *PieceData::Find(type);
    data.Level = level;
    Piece* p = scenes::CreatePiece(*world, nullptr, data);
    board.grid->Occupy(p, anchor);
    board.grid->SnapTransformToAnchor(p, anchor);
    if (p->Data.SuperType == PieceSuperType::Food) gm->FoodPieces.push_back(p);
    return p;
  }

  // A piece of `type` at `level` on the first cell (x-major) where the board accepts it; null
  // when none does.
  Piece* PlaceAnywhere(PieceType type, int level = 0) {
    PieceData data = *PieceData::Find(type);
    data.Level = level;
    Piece* p = scenes::CreatePiece(*world, nullptr, data);
    for (int x = 0; x < board.grid->LengthX; ++x)
      for (int y = 0; y < board.grid->LengthY; ++y)
        if (board.grid->CanPlace(p, {x, y})) {
          board.grid->ClearFeedback();
          board.grid->Occupy(p, {x, y});
          board.grid->SnapTransformToAnchor(p, {x, y});
          if (p->Data.SuperType == PieceSuperType::Food) gm->FoodPieces.push_back(p);
          return p;
        }
    return nullptr;
  }

  // What the Battle button does, then one frame.
  void Launch() {
    gm->InitCombat();
    for (Piece* ship : board.grid->ShipPieces) ship->InstantiateCombatShip();
    Frames(1);
  }

  // The launch for a test that places its enemies by hand: the wave's formation comes up as in
  // the game, then is taken off the sea before it acts (no fight, no payout), so only the enemies
  // placed before the launch stay.
  void LaunchHandPlaced() {
    std::vector<Enemy*> placed = EnemyManager::s_Instance->Enemies;
    gm->InitCombat();
    std::vector<Enemy*>& live = EnemyManager::s_Instance->Enemies;
    for (Enemy* e : live)
      if (std::find(placed.begin(), placed.end(), e) == placed.end()) {
        e->IsActive = false;
        e->GetObject()->SetActive(false);
      }
    live = placed;
    for (Piece* ship : board.grid->ShipPieces) ship->InstantiateCombatShip();
    Frames(1);
  }

  // An enemy standing in the spawn box that never attacks, so the wave stays open while a test
  // looks at something else.
  Enemy* HoldWave() {
    EnemyData quiet = EnemyData::Enemies().front();
    quiet.AttackCooldown = 1e6f;
    EnemyManager::s_Instance->SpawnFromBoss(quiet, {0.5f, 0.5f});
    return EnemyManager::s_Instance->Enemies.back();
  }

  std::vector<CombatShip*>& Ships() { return ShipManager::s_Instance->Ships; }

  // The fleet wins its fight: every enemy of the wave dies at once (the registry lets them go
  // after the frame, and the driver then sees the wave cleared).
  void DefeatWave() {
    std::vector<Enemy*> wave = EnemyManager::s_Instance->Enemies;
    for (Enemy* e : wave) e->TakeDamage(1e9f, DamageType::None);
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  engine::Camera* camera = nullptr;
  scenes::BoardSceneParts board;
  scenes::BattleSceneParts battle;
  scenes::GameoverSceneParts gameover;
  GameManager* gm = nullptr;

 private:
};
