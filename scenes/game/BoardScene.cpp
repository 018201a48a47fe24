#include "scenes/game/BoardScene.h"

#include "Game/Piece.h"
#include "Game/PieceGrid.h"

using namespace engine;

namespace scenes {

BoardSceneParts BuildBoard(World& world, Object* parent) {
  BoardSceneParts parts;
  parts.board = world.Create("Board", parent);
  parts.grid = parts.board->AddComponent<PieceGrid>();
  return parts;
}

Object* PieceTemplate(World& world, Object* parent) {
  Object* o = world.Create("Piece", parent);
  o->AddComponent<Piece>();
  return o;
}

Object* CellTemplate(World& world, Object* parent) { return world.Create("Cell", parent); }

Piece* CreatePiece(World& world, Object* parent, const PieceData& data) {
  Object* o = world.Instantiate(PieceTemplate, parent);
  Piece* p = o->GetComponent<Piece>();
  p->Setup(data);
  return p;
}

void InstallBoardDump() {}

}  // namespace scenes
