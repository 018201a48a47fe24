#pragma once
// The piece kinds as the art sees them, and the painters of the "Pieces" atlas.
//
// The kinds are the game's piece-kind table (Game/PieceKindTable.h), which the catalogue reads too:
// each kind's type name, AssetName, Back, family and footprint (cells (x, y), x right, y up from
// the anchor), in catalogue order, plus the "Sail" kind that has only an icon. Levels run 0 to 5.
//
// Board pictures are painted in cell space: one unit per board cell, y down from the top of the
// footprint's bounding box (so a footprint cell (x, y) covers x..x+1, H-1-y..H-y).
#include <cairo.h>

#include <span>
#include <string>
#include <vector>

#include "Game/PieceKindTable.h"
#include "engine/core/Math.h"

namespace art {

using Family = PieceSuperType;  // Ship, Crew, Weapon, Ammo, Food

struct PieceKind {
  const char* type;       // PieceType name, for the "{Type}_00" icon
  const char* assetName;  // "" for a kind with no board piece
  const char* back;
  Family family;
  std::span<const Vector2Int> footprint;
  int Width() const;   // FootprintColumns: distinct columns
  int Height() const;  // FootprintRows: distinct rows
  bool Covers(int x, int y) const;
};

const std::vector<PieceKind>& PieceKinds();

constexpr int k_maxLevel = 5;

// Board: the piece picture and the base tile, both Width × Height cells, in cell space.
void PaintBoardPiece(cairo_t* cr, const PieceKind& kind, int level);
void PaintBaseTile(cairo_t* cr, const PieceKind& kind, int level);
// The level badge at the footprint's anchor corner, cell space: the level's number as the player
// counts it (level 0 shows "1") in a ring of the level's frame colour.
void PaintLevelBadge(cairo_t* cr, const PieceKind& kind, int level);
constexpr double k_levelBadgeRadius = 0.29;  // cells (about 31 px across on a 540 x 960 screen)

// Combat ships seen at a slant: layer 0 the ship, layer 1 the front bulwark drawn over the
// crew's feet. Sizes in world units and the pivot (the middle of the deck) per kind.
engine::Vec2 CombatShipSize(const PieceKind& kind);
engine::Vec2 CombatShipPivot(const PieceKind& kind);
void PaintCombatShip(cairo_t* cr, int w, int h, const PieceKind& kind, int level, int layer);
// Where units stand on a combat ship's deck, to match the art: three crew places and three
// weapon places, in world units relative to the ship picture's pivot at scale 1 (y up; the deck
// line is y 0). A ship carries at most one unit of each kind, so three of each is enough.
std::vector<engine::Vec2> CombatShipCrewSlots(const PieceKind& kind);
std::vector<engine::Vec2> CombatShipWeaponSlots(const PieceKind& kind);

// Units facing right. Crew: part 0 the body, 1 the arm holding the tool, 2 the empty arm.
// Weapons: part 0 idle, 1 loaded and aiming, 2 firing.
engine::Vec2 UnitSize();  // world units, every part alike
engine::Vec2 UnitPivot(int part, Family family);
// Where a crew arm's pivot (the shoulder) sits relative to the body's pivot (the feet), in world
// units at scale 1: place the arm objects there so the three parts line up.
engine::Vec2 UnitShoulderOffset();
void PaintUnit(cairo_t* cr, int w, int h, const PieceKind& kind, int level, int part);

// "{Type}_00": the kind's icon on a soft round backdrop, square.
void PaintKindIcon(cairo_t* cr, int w, int h, const PieceKind& kind);

}  // namespace art
