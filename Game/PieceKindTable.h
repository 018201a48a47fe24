#pragma once
// The piece kinds as both the catalogue (PieceData) and the art of the "Pieces" atlas read them:
// one row per kind with a catalogue record, in collection order, naming its family, the bases of
// its sprite names and its footprint. The two can never disagree on a kind's shape or its sprite
// names, because neither keeps a copy. Sail, which has only an icon and no record, is not here;
// the art adds it for itself.
//
// Plain data with no code behind it, so the art can read it without the game's libraries.
// Footprint cells are (x, y) relative to the anchor cell (0, 0): x counts columns to the right,
// y rows upward, and every footprint contains (0, 0) (checked below). The order of the cells is
// kept as the kinds were designed.
#include <span>

#include "Game/Footprint.h"
#include "Game/GameTypes.h"

struct PieceKindRow {
  PieceType type;
  PieceSuperType superType;
  const char* assetName;  // board sprite "{assetName}_piece_{Level:00}" in atlas "Pieces"
  const char* back;       // board tile under the piece: "{back}_{Level:00}"
  std::span<const Vector2Int> footprint;
};

namespace footprints {
inline constexpr Vector2Int k_oneCell[] = {{0, 0}};
inline constexpr Vector2Int k_tall2[] = {{0, 0}, {0, 1}};
inline constexpr Vector2Int k_wide2[] = {{0, 0}, {1, 0}};
inline constexpr Vector2Int k_fishingBoat[] = {{0, 0}, {1, 0}, {0, 1}};
inline constexpr Vector2Int k_taunter[] = {{0, 0}, {1, 0}, {1, 1}};
inline constexpr Vector2Int k_gold[] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}};
inline constexpr Vector2Int k_sniper[] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}};
inline constexpr Vector2Int k_submarine[] = {{0, 0}, {1, 1}, {1, 0}, {2, 0}};
inline constexpr Vector2Int k_frigate[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
}  // namespace footprints

// clang-format off
inline constexpr PieceKindRow k_pieceKinds[] = {
  // type                       superType               assetName     back                  footprint
  {PieceType::Swordman,       PieceSuperType::Crew,   "swordsman",  "base1x1",            footprints::k_oneCell},
  {PieceType::Rifleman,       PieceSuperType::Crew,   "rifleman",   "base1x2",            footprints::k_tall2},
  {PieceType::Bomber,         PieceSuperType::Crew,   "bomber",     "base1x1",            footprints::k_oneCell},
  {PieceType::basic_ship_1,   PieceSuperType::Ship,   "basicship1", "baseship_basic1",    footprints::k_wide2},
  {PieceType::basic_ship_2,   PieceSuperType::Ship,   "basicship2", "baseship_basic2",    footprints::k_fishingBoat},
  {PieceType::defense_ship,   PieceSuperType::Ship,   "taunter",    "baseship_taunter",   footprints::k_taunter},
  {PieceType::gold_ship,      PieceSuperType::Ship,   "gold",       "baseship_gold",      footprints::k_gold},
  {PieceType::sniper_ship,    PieceSuperType::Ship,   "sniper",     "baseship_sniper",    footprints::k_sniper},
  {PieceType::stealth_ship,   PieceSuperType::Ship,   "submarine",  "baseship_submarine", footprints::k_submarine},
  {PieceType::ammo_ship,      PieceSuperType::Ship,   "ammoship",   "baseship_ammo",      footprints::k_frigate},
  {PieceType::Cannon,         PieceSuperType::Weapon, "cannon",     "base2x1",            footprints::k_wide2},
  {PieceType::Harpoon,        PieceSuperType::Weapon, "harpoon",    "base1x2",            footprints::k_tall2},
  {PieceType::Sawblade,       PieceSuperType::Weapon, "sawblade",   "base1x1",            footprints::k_oneCell},
  {PieceType::Ammo1x1,        PieceSuperType::Ammo,   "ammo",       "base1x1",            footprints::k_oneCell},
  {PieceType::Food2x1,        PieceSuperType::Food,   "food",       "base2x1",            footprints::k_wide2},
};
// clang-format on

namespace footprints {
constexpr bool EveryKindOnceWithItsAnchor() {
  for (const PieceKindRow& kind : k_pieceKinds) {
    int listed = 0;
    for (const PieceKindRow& other : k_pieceKinds) listed += other.type == kind.type ? 1 : 0;
    if (listed != 1) return false;
    bool anchor = false;
    for (Vector2Int c : kind.footprint) anchor = anchor || c == Vector2Int{0, 0};
    if (!anchor) return false;
  }
  return true;
}
static_assert(EveryKindOnceWithItsAnchor(), "a kind listed twice, or a footprint without (0, 0)");
}  // namespace footprints
