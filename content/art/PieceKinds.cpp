/*
 * Builds the shared list of piece kinds on first use, copying the static rows and adding Sail by
 * hand, and answers size and cell questions from a kind's footprint.
 */
#include <algorithm>

#include "content/art/PieceArt.h"

namespace art {

int PieceKind::Width() const { return FootprintColumns(footprint); }

int PieceKind::Height() const { return FootprintRows(footprint); }

bool PieceKind::Covers(int x, int y) const {
  return std::find(footprint.begin(), footprint.end(), Vector2Int{x, y}) != footprint.end();
}

const std::vector<PieceKind>& PieceKinds() {
  // Paint functions keep pointers to these entries, so the vector must not change once built.
  static const std::vector<PieceKind> kinds = [] {
    std::vector<PieceKind> list;
    for (const PieceKindRow& row : k_pieceKinds)
      list.push_back(
          {ToString(row.type).data(), row.assetName, row.back, row.superType, row.footprint});
    // Sail has an icon and nothing else.
    list.push_back({ToString(PieceType::Sail).data(), "", "", Family::Ship, footprints::k_oneCell});
    return list;
  }();
  return kinds;
}

}  // namespace art
