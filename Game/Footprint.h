#pragma once
// A piece's footprint: the board cells it covers, as (x, y) pairs relative to its anchor cell
// (0, 0), x counting columns to the right and y rows upward. A footprint need not fill its
// bounding box (the gold ship's four cells stand in 3 columns and 2 rows), so its height and
// width are the numbers of distinct rows and columns among its cells, which is what the board,
// the inventory strip, the catalogue and the art all size a piece by. No allocation: footprints
// have a handful of cells.
#include <cstddef>
#include <span>

#include "Game/GameTypes.h"

// Distinct values of one coordinate (&Vector2Int::x or &Vector2Int::y) among the cells.
constexpr int FootprintDistinct(std::span<const Vector2Int> cells, int Vector2Int::*axis) {
  int count = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = cells[j].*axis == cells[i].*axis;
    if (!seen) ++count;
  }
  return count;
}

// The footprint's height in rows: distinct y values (0 for no cells).
constexpr int FootprintRows(std::span<const Vector2Int> cells) {
  return FootprintDistinct(cells, &Vector2Int::y);
}

// The footprint's width in columns: distinct x values (0 for no cells).
constexpr int FootprintColumns(std::span<const Vector2Int> cells) {
  return FootprintDistinct(cells, &Vector2Int::x);
}
