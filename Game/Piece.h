#pragma once
// One bought piece of the build phase: a ship, crew member, weapon, ammunition crate or food
// crate, standing on the board or waiting in the inventory strip. It holds its own copy of the
// catalogue record (Data; Data.Level is its merge level, 0 the lowest) and builds its pictures
// and hit boxes from it.
//
// Footprint and Connections are cell offsets (x right, y up) from the anchor cell (0, 0); Coords
// is the anchor on the board, (-1, -1) off it. The piece's own transform follows the board's
// snapping rule (PieceGrid::SnapTransformToAnchor); its pictures and hit boxes hang on a child
// object placed so that they cover the footprint cells exactly.
//
// s_AllPieces lists every enabled piece, board and strip alike, in order of enabling. Every
// piece has a drag controller (PieceDrag) on the same object, and a stable Id for the
// automation dump.
#include <array>
#include <functional>
#include <memory>
#include <ranges>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/PieceData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
class Object;
}  // namespace engine

class PieceDrag;
class CombatShip;

class Piece : public engine::Component {
 public:
  static constexpr float k_pieceSize = 0.78f;  // cell pitch for hit boxes and offsets
  // The merge cap: two pieces merge only while their level is below it (5 with the catalogue).
  static constexpr int k_defaultMaxMerge = 5;
  static inline int MaxMerge = k_defaultMaxMerge;

  PieceType Type = PieceType::Swordman;
  PieceData Data;                                   // this piece's own copy of its catalogue record
  Vector2Int Coords{-1, -1};                        // anchor on the board; (-1, -1) when not on it
  engine::SpriteRenderer* PieceRenderer = nullptr;  // base tile "{Back}_{Level:00}", tinted
  engine::SpriteRenderer* FrontRenderer = nullptr;  // piece picture "{AssetName}_piece_{Level:00}"
  engine::SpriteRenderer* FillRenderer = nullptr;   // the same picture, clipped from the right
  engine::Object* Arrow = nullptr;                  // merge hint, hidden at creation
  std::vector<Vector2Int> Footprint{{0, 0}};        // covered cells, relative to the anchor
  std::vector<Vector2Int> Connections;              // deck places (ships only)
  ::PieceDrag* PieceDrag = nullptr;                 // its drag controller
  std::vector<Vector2Int> OccupiedCells;            // board cells it covers (written by the board)
  std::function<float(float)> MidEase;              // easing of the pick-up move
  engine::Object* Visual = nullptr;  // carries the pictures and hit boxes over the footprint
  int Id = 0;                        // stable id for the automation dump, given at creation
  int HitLayer = 9;                  // hit layer of the hit boxes ("Piece")

  static inline std::vector<Piece*> s_AllPieces;

  bool IsShip() const { return Data.SuperType == PieceSuperType::Ship; }

  // Adopts a copy of the record: kind, footprint, connections, pictures and hit boxes.
  void Setup(const PieceData& data);
  // anchor + each Footprint offset, in footprint order, produced as it is enumerated (a range
  // for range-for; it allocates nothing).
  struct WorldCells {
    struct Iterator {
      const Vector2Int* at;
      Vector2Int anchor;
      Vector2Int operator*() const { return anchor + *at; }
      Iterator& operator++() {
        ++at;
        return *this;
      }
      bool operator!=(const Iterator& o) const { return at != o.at; }
    };
    const std::vector<Vector2Int>& offsets;
    Vector2Int anchor;
    Iterator begin() const { return {offsets.data(), anchor}; }
    Iterator end() const { return {offsets.data() + offsets.size(), anchor}; }
  };
  WorldCells GetWorldCells(Vector2Int anchor) const { return {Footprint, anchor}; }
  void RefreshSprite();
  // The surviving piece of a merge: one level up, sound and sparkle; a ship is placed again.
  void UpgradePiece();
  // Crew and weapons: white when touching a ship's hull, red when not.
  void CheckConnected();
  // The pieces touching this one's footprint, at most one per kind (the highest level).
  std::vector<Piece*> GetBoundPieces(bool checkShip) const;
  // Shows merge hints for merges that would beat the player's best merged level.
  void UpdateArrow();
  static void DeactivateArrows();
  // Ships: asks the ship registry for this piece's combat ship (Battle button).
  void InstantiateCombatShip();
  // Spawns one troop per crew or weapon kind touching the ship, on the ship's mount points.
  void SpawnTroops(const std::vector<engine::Vec3>& troopPositions,
                   const std::vector<engine::Vec3>& weaponPositions);
  // The fill picture pulses and glides to `objective` (world) along MidEase.
  void AnimatePickUp(engine::Vec3 objective);

  CombatShip* GetCombatShip() const { return _combatShip.Get(); }
  // Where the pictures sit relative to the piece's transform (see the class comment).
  engine::Vec3 VisualOffset() const;
  // How far the board's snap puts the transform from its anchor cell's centre: half a unit right
  // for an even column count, half a unit up for an even row count, 0.75 more up for the sniper
  // ship (the board adds its own 0.05 lift on top).
  engine::Vec2 SnapOffset() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // Resets the id counter (tests).
  static void ResetIds() { s_nextId = 1; }

 private:
  std::vector<engine::BoxCollider2D*> _colliders;
  engine::Ref<CombatShip> _combatShip;
  static constexpr std::array<Vector2Int, 4> _directions{Vector2Int{1, 0}, Vector2Int{0, 1},
                                                         Vector2Int{-1, 0}, Vector2Int{0, -1}};
  static inline int s_nextId = 1;
};
