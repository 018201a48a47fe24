// The "Pieces" atlas: for every piece kind and level 0 to 5 the board picture
// "{AssetName}_piece_{LL}", the base tile "{Back}_{LL}", the combat pictures (ships
// "{AssetName}_{LL}_00" and "_01", units "_00", "_01", "_02"), the icons "{Type}_00", and the net
// thrown over a ship in battle, "combat_net".
#include <set>

#include "content/ArtStyle.h"
#include "content/art/Atlases.h"
#include "content/art/BattleArt.h"
#include "content/art/PieceArt.h"

namespace art {

namespace {

using S = ArtStyle;

// Two digits, as the game's "{0:00}" names want them.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Runs a cell-space painter on a w × h surface covering `cols` × `rows` cells.
PaintFn InCells(int cols, int rows, std::function<void(cairo_t*)> paint) {
  return [cols, rows, paint](cairo_t* cr, int w, int h) {
    cairo_scale(cr, double(w) / cols, double(h) / rows);
    paint(cr);
  };
}

}  // namespace

void BuildPiecesAtlas(SpriteTable& table) {
  std::set<std::string> backs;
  for (const PieceKind& kind : PieceKinds()) {
    std::string asset = kind.assetName;
    if (!asset.empty()) {
      int cols = kind.Width(), rows = kind.Height();
      for (int level = 0; level <= k_maxLevel; ++level) {
        // Board picture and base tile share the footprint's size and its centre as pivot.
        table.AddUnits(
            asset + "_piece_" + Two(level), cols * S::k_cell, rows * S::k_cell,
            InCells(cols, rows, [&kind, level](cairo_t* cr) { PaintBoardPiece(cr, kind, level); }));
        if (backs.insert(std::string(kind.back) + "_" + Two(level)).second)
          table.AddUnits(
              std::string(kind.back) + "_" + Two(level), cols * S::k_cell, rows * S::k_cell,
              InCells(cols, rows, [&kind, level](cairo_t* cr) { PaintBaseTile(cr, kind, level); }));
        if (kind.family == Family::Ship) {
          engine::Vec2 size = CombatShipSize(kind), pivot = CombatShipPivot(kind);
          // Both layers share the ship's frame; each is cut to its own paint.
          for (int layer = 0; layer < 2; ++layer)
            table.AddUnitsTrimmed(
                asset + "_" + Two(level) + "_" + Two(layer), size.x, size.y,
                [&kind, level, layer](cairo_t* cr, int w, int h) {
                  PaintCombatShip(cr, w, h, kind, level, layer);
                },
                pivot);
        } else if (kind.family == Family::Crew || kind.family == Family::Weapon) {
          engine::Vec2 size = UnitSize();
          for (int part = 0; part < 3; ++part)
            table.AddUnitsTrimmed(
                asset + "_" + Two(level) + "_" + Two(part), size.x, size.y,
                [&kind, level, part](cairo_t* cr, int w, int h) {
                  PaintUnit(cr, w, h, kind, level, part);
                },
                UnitPivot(part, kind.family));
        }
      }
    }
    table.AddUnits(std::string(kind.type) + "_00", 1.2f, 1.2f,
                   [&kind](cairo_t* cr, int w, int h) { PaintKindIcon(cr, w, h, kind); });
  }
  AddCombatNet(table);
}

}  // namespace art
