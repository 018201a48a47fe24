#pragma once
// Builds the board of the battle scene: the board container with its frame, the cell template,
// the income labels and the PieceGrid, plus the piece template the shop and the inventory copy.
//
//   BoardSceneParts board = scenes::BuildBoard(world, root);
//   board.grid->Init(stage);                       // the battle flow does this at scene start
//   Piece* p = scenes::CreatePiece(world, strip, *PieceData::Find(PieceType::basic_ship_1));
//
// Positions are world units for the battle camera (orthographic size 7, 9:16). The board
// container stands at (0, 1.4) at scale 1 during the build phase; the inventory moves it.
#include <string>

#include "Game/PieceData.h"
#include "engine/core/World.h"

namespace engine {
class TextRenderer;
}  // namespace engine

class Piece;
class PieceGrid;

namespace scenes {

struct BoardSceneParts {
  engine::Object* board = nullptr;  // the board container (PieceGrid.SegmentParent); move it
  PieceGrid* grid = nullptr;        // on the board container; call Init(stage) once
  engine::TextRenderer* ammoLabel = nullptr;     // PieceGrid.AmmoLabel, "{0:0} / Wave"
  engine::TextRenderer* coinLabel = nullptr;     // PieceGrid.CoinLabel
  engine::Object* ammoLabelContainer = nullptr;  // label with its icon (hidden for a new player)
  engine::Object* coinLabelContainer = nullptr;
  engine::Template pieceTemplate;  // a fresh piece (no record yet): call Setup, then add it
  engine::Template cellTemplate;   // one board cell
};

// Hit layers of the board: cells on "Board", piece hit boxes on "Piece", obstacles on "Board".
inline constexpr int k_boardLayer = 8;
inline constexpr int k_pieceLayer = 9;

// The board under `parent` (null: a scene root). The grid is not initialised yet.
BoardSceneParts BuildBoard(engine::World& world, engine::Object* parent);

// The piece template: a Piece, its PieceDrag and drawing group, the pictures, the merge arrow and
// the deck-place markers. Every piece made from it gets a new Id.
engine::Object* PieceTemplate(engine::World& world, engine::Object* parent);
// A board cell: tile, overlay, deck-place marker, hit area and an inactive obstacle.
engine::Object* CellTemplate(engine::World& world, engine::Object* parent);

// Copies the piece template under `parent` and sets it up with a copy of `data`.
Piece* CreatePiece(engine::World& world, engine::Object* parent, const PieceData& data);

// Adds the "board" key to the automation dump (once per runtime).
void InstallBoardDump();

}  // namespace scenes
