#pragma once
// The inventory part of the scene "Game" on a fresh game runtime, with the board it sits under
// (and, when asked, the battle part that launches the fleet), built by the scene's own builders on
// a fresh profile: the battle camera (orthographic size 7 on a 540 x 960 screen), the animation
// layer and the interface event system. Pointer helpers send real events in screen pixels and
// step frames exactly as the automation script does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Combat.h"
#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceDrag.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Game/StageData.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Tools/SpriteHorizontalLayout2D.h"
#include "Tools/SpriteScrollRect2D.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/game/BattleScene.h"
#include "scenes/game/BoardScene.h"
#include "scenes/game/InventoryScene.h"
#include "tests/game/PieceHandle.h"

class InventoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    Player::SetNewUser(false);
    world->RegisterScene("Menu", [](engine::World&) {});
  }

  void TearDown() override { rt.reset(); }

  // Camera, board and inventory (and the battle part when `withBattle`), wired as the scene
  // wires them. Without the battle the board is initialised on an 8 x 8 stage and the first
  // build phase opened by hand; with it the battle driver does both on the first frame.
  void Build(bool withBattle = false) {
    {
      engine::BuildScope scope(*world);
      scenes::GameSceneParts scene =
          scenes::BuildGameSceneParts(*world, scenes::k_partBoard | scenes::k_partInventory |
                                                  (withBattle ? scenes::k_partBattle : 0u));
      camera = scene.camera;
      board = scene.board;
      battle = scene.battle;
      gm = battle.gameManager;
      parts = scene.inventory;
    }
    inv = parts.inventory;
    grid = board.grid;
    if (!withBattle) {
      grid->Init(StageData{});
      inv->Init();
    }
    Step();
    if (withBattle) OpenBuildPhase();
    Seconds(0.5f);
  }

  // The build phase the battle driver opens (board scaled back, then the inventory's Init).
  void OpenBuildPhase() {
    Seconds(0.5f);
    // Until the driver opens the strip itself, do what it will do.
    if (!parts.background->GetObject()->ActiveSelf() && gm->State == GameState::Buy) inv->Init();
  }

  // ---- Pieces.
  PieceData Record(PieceType type, int level = 0) const {
    PieceData data(*PieceData::Find(type));
    data.Level = level;
    return data;
  }
  // A new piece put into the strip the way a purchase puts it there (no capacity test).
  Piece* Buy(PieceType type, int level = 0) {
    Piece* p = inv->CreatePiece(Record(type, level));
    inv->AddPiece(p);
    return p;
  }
  // A new piece placed on the board at `anchor` the way a drop places it.
  Piece* PlaceNew(PieceType type, Vector2Int anchor, int level = 0) {
    Piece* p = scenes::CreatePiece(*world, nullptr, Record(type, level));
    p->PieceDrag->Place(anchor);
    return p;
  }
  std::vector<Piece*> StripPieces() const { return inv->ShopList; }

  // ---- Frames and the pointer (world points).
  void Step(int frames = 1) { rt->Step(frames); }
  void Seconds(float seconds) { Step(int(seconds / engine::Time::kFrameTime + 0.5f)); }
  engine::Vec2 ScreenOf(engine::Vec3 w) const { return camera->WorldToScreenPoint(w); }
  void Press(engine::Vec3 w) { rt->Press(w); }
  void MoveTo(engine::Vec3 w, int steps = 6) {
    const engine::Vec2 from = engine::Input::MousePosition(), to = ScreenOf(w);
    for (int i = 1; i <= steps; ++i) rt->Move(from + (to - from) * (float(i) / float(steps)));
  }
  void Release() { rt->Release(engine::Input::MousePosition()); }
  void Drag(engine::Vec3 from, engine::Vec3 to, int steps = 8) {
    Press(from);
    MoveTo(to, steps);
    Step(3);
    Release();
    Seconds(0.5f);
  }
  // A tap on a shown button, where the automation script's `click NAME` taps it.
  bool Click(const char* name) { return rt->Click(name); }
  // Where a finger picks a strip piece up: its anchor cell as drawn.
  static engine::Vec3 Handle(const Piece* p) { return PieceHandle(p); }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  engine::Camera* camera = nullptr;
  scenes::BoardSceneParts board;
  scenes::BattleSceneParts battle;
  scenes::InventorySceneParts parts;
  GameManager* gm = nullptr;
  Inventory* inv = nullptr;
  PieceGrid* grid = nullptr;
};
