#pragma once
// A real board on a fresh game runtime for the board, piece and drag tests: the battle camera
// (orthographic size 7 on a 540 x 960 screen), the board from the scene's builder initialised on
// an 8 x 8 stage, and helpers that send pointer events in screen pixels
// and step frames exactly as the automation script does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/GridSegment.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceDrag.h"
#include "Game/PieceGrid.h"
#include "Game/StageData.h"
#include "Managers/Atlas.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/game/BattleScene.h"
#include "scenes/game/BoardScene.h"
#include "tests/game/PieceHandle.h"

class BoardTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    Player::SetNewUser(false);
    {
      engine::BuildScope scope(*world);  // as a scene builder runs
      scenes::GameSceneParts parts = scenes::BuildGameSceneParts(*world, scenes::k_partBoard);
      camera = parts.camera;
      board = parts.board;
    }
    grid = board.grid;
    grid->Init(StageData{});
  }

  void TearDown() override { rt.reset(); }

  // The battle part from its own builder, wired to this board, after its first frame (coins,
  // the board initialised again, the first build phase). A returning player: 10 coins.
  GameManager* AddBattle() {
    {
      engine::BuildScope scope(*world);
      battle = scenes::BuildBattle(*world, nullptr);
    }
    battle.gameManager->Grid = grid;
    Step();
    return battle.gameManager;
  }

  // ---- Pieces.
  Piece* Make(PieceType type, int level = 0) {
    PieceData data(*PieceData::Find(type));
    data.Level = level;
    return scenes::CreatePiece(*world, nullptr, data);
  }
  // A piece placed on the board at `anchor` the way a drop places it (no placement test).
  Piece* PlaceNew(PieceType type, Vector2Int anchor, int level = 0) {
    Piece* p = Make(type, level);
    p->PieceDrag->Place(anchor);
    return p;
  }
  bool OnBoard(const Piece* p) const { return grid->InBounds(p->Coords); }

  // ---- Geometry.
  engine::Vec3 CellWorld(Vector2Int c) const { return grid->AnchorWorldPosition(c, 0); }
  engine::Vec2 Screen(engine::Vec3 w) const { return camera->WorldToScreenPoint(w); }
  // The world centre of a piece's anchor cell as drawn (where a finger picks it up).
  engine::Vec3 Handle(const Piece* p) const {
    if (OnBoard(p)) return CellWorld(p->Coords);
    return PieceHandle(p);
  }

  // ---- Frames and the pointer.
  void Step(int frames = 1) { rt->Step(frames); }
  void StepSeconds(float seconds) { Step(int(seconds / engine::Time::kFrameTime + 0.5f)); }
  void Press(engine::Vec3 w) { rt->Press(w); }
  void MoveTo(engine::Vec3 w, int steps = 6) {
    engine::Vec2 from = engine::Input::MousePosition(), to = Screen(w);
    for (int i = 1; i <= steps; ++i) rt->Move(from + (to - from) * (float(i) / float(steps)));
  }
  void Release() { rt->Release(engine::Input::MousePosition()); }
  // Press at `from`, move in steps to `to`, hold a few frames, release, let the animations end.
  void Drag(engine::Vec3 from, engine::Vec3 to, int steps = 8) {
    Press(from);
    MoveTo(to, steps);
    Step(3);
    Release();
    StepSeconds(0.5f);
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  engine::Camera* camera = nullptr;
  scenes::BoardSceneParts board;
  scenes::BattleSceneParts battle;
  PieceGrid* grid = nullptr;
};
