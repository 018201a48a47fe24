#pragma once
// One cell of the build-phase board (PieceGrid). Cells are made by PieceGrid::Init from the
// scene's cell template, one per (x, y), and live as long as the board; x is the column from
// the left, y the row from the bottom.
//
// A cell shows its tile (SpriteRenderer), a colour overlay that the placement test paints
// (Feedback; it rests at LastColor, transparent) and the deck-place marker (EmptyHint), shown
// while some ship on the board offers this cell as a deck place (Active). Its round hit area
// (Collider, a 0.78 x 0.78 capsule, i.e. a circle of radius 0.39) is enabled only while a piece
// is dragged, so that drops can find the nearest cell. Only PieceGrid writes Occupant.
#include "Game/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class CapsuleCollider2D;
}  // namespace engine

class Piece;
class Obstacle;

class GridSegment : public engine::Component {
 public:
  engine::SpriteRenderer* SpriteRenderer = nullptr;  // the cell tile
  Vector2Int Coords{-1, -1};                         // this cell on the board
  Piece* Occupant = nullptr;                         // the piece covering the cell, or none
  engine::CapsuleCollider2D* Collider = nullptr;     // enabled only during a drag
  engine::SpriteRenderer* Feedback = nullptr;        // overlay coloured by placement tests
  engine::SpriteRenderer* EmptyHint = nullptr;       // the deck-place marker
  engine::Color LastColor{0, 0, 0, 0};               // the overlay's resting colour
  bool HasObstacle = false;
  bool Active = false;  // the EmptyHint is shown (the cell is a deck place)
  ::Obstacle* Obstacle = nullptr;

  bool WantsUpdate() const override { return false; }
};
