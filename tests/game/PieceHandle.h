#pragma once
// Where a finger picks a piece up: the middle of its anchor cell as the player sees it, read from
// the piece's base tile (one tile cell per footprint column and row, footprints starting at column
// and row 0), not from the board's snapping rule, so a wrong snap moves the handle with the
// picture.
#include "Game/Piece.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

inline engine::Vec3 PieceHandle(const Piece* p) {
  const engine::Rect tile = p->PieceRenderer->WorldBounds();
  const float cellW = tile.width / float(p->Data.Width);
  const float cellH = tile.height / float(p->Data.Height);
  return {tile.x + cellW * 0.5f, tile.y + cellH * 0.5f, 0};
}
