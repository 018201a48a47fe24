#pragma once
// The benchmarks' fleet, set straight onto the battle's board in its build phase (as the
// development key may set pieces): up to six ships, then as many of forty crew and weapons as
// their decks take. Shared by the window bench and the test that holds its frames to no
// allocation.
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "engine/core/World.h"
#include "scenes/game/BoardScene.h"

// False when the battle's board is not there.
inline bool PlaceBenchFleet(engine::World& world, int ships = 6) {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid) return false;
  const Vector2Int anchors[] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}, {2, 2}, {6, 2}};
  const PieceType kinds[] = {PieceType::basic_ship_1, PieceType::defense_ship,
                             PieceType::gold_ship,    PieceType::basic_ship_2,
                             PieceType::ammo_ship,    PieceType::sniper_ship};
  for (int i = 0; i < ships && i < 6; ++i) {
    Piece* p = scenes::CreatePiece(world, nullptr, *PieceData::Find(kinds[i]));
    if (grid->CanPlace(p, anchors[i])) grid->Occupy(p, anchors[i]);
  }
  const PieceType crew[] = {PieceType::Swordman, PieceType::Rifleman, PieceType::Bomber,
                            PieceType::Cannon,   PieceType::Harpoon,  PieceType::Sawblade};
  for (int k = 0; k < 40; ++k) {
    Piece* p = scenes::CreatePiece(world, nullptr, *PieceData::Find(crew[k % 6]));
    bool placed = false;
    for (Vector2Int c : grid->ConnectionCells)
      if (grid->CanPlace(p, c)) {
        grid->Occupy(p, c);
        placed = true;
        break;
      }
    if (!placed) {
      world.Destroy(p->GetObject());
      break;
    }
  }
  grid->ClearFeedback();
  return true;
}
