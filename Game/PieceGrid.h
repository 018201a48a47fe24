#pragma once
// The build-phase board: LengthX x LengthY cells (GridSegment) onto which the player drops
// pieces before each wave. There is one per battle scene, published as PieceGrid::Instance by
// Init and cleared when its object is destroyed.
//
// Cells are (x, y): x the column (0 = left), y the row (0 = bottom). A piece's anchor is the cell
// of its footprint offset (0, 0); its Coords is the anchor while it is on the board and (-1, -1)
// otherwise. Cell (x, y) sits at local ((x - LengthX / 2) * 0.78 + 0.39, y * 0.78 + k_offsetY)
// under SegmentParent (0.78 units per cell).
//
// Occupancy: Pieces[x][y] and the cell's Occupant name the piece covering it (a three-cell ship
// is listed three times). Only Occupy, Vacate and Lift change occupancy. Occupy and Vacate end by
// rebuilding the connection map (RebuildConnectionMap), which recomputes the deck places the
// ships offer (ConnectionCells) and sends crew, weapons, ammo and food standing off a deck place
// back to the inventory strip; nothing else needs to rebuild it. Lift is the start of a move: a
// piece the player picks up leaves its cells, but the map stays as it was until the move ends in
// Occupy (the drop) or Vacate (the strip, a sale, a merge), so a lifted ship's crew stays on its
// deck until the ship lands. Ships need only free, in-bounds, unobstructed cells; every other
// piece needs each of its cells to be a deck place.
#include <map>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

class GridSegment;
class Piece;
class StageData;

// Orders cells x first, then y (the board's scan order).
struct CellLess {
  constexpr bool operator()(Vector2Int a, Vector2Int b) const {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  }
};

class PieceGrid : public engine::Component {
 public:
  static inline PieceGrid* Instance = nullptr;

  static constexpr engine::Color kOk{0, 1, 0, 0.65f};   // cells a drop would take
  static constexpr engine::Color kBad{1, 0, 0, 0.65f};  // cells refusing the drop
  // Deck places a ship would offer, drawn in the deck places' own dashed look (PieceDrag).
  static constexpr engine::Color kConnection{1, 1, 1, 0.75f};
  static constexpr float k_offsetY = -2.725f;  // local y of row 0
  static constexpr float k_cellSize = 0.78f;   // world units per cell

  // Pieces[x][y]: the piece covering each cell, or null.
  std::vector<std::vector<Piece*>> Pieces;
  // Segments[x][y]: the cells, made by Init, never removed.
  std::vector<std::vector<GridSegment*>> Segments;
  // The board container: cells and placed pieces are its children.
  engine::Object* SegmentParent = nullptr;
  // The scene's cell template, copied for every cell (its root carries a GridSegment).
  engine::Template SegmentTemplate;
  std::vector<Vector2Int> FeedbackCache;             // cells coloured by the last placement test
  std::vector<Vector2Int> ConnectionCache;           // deck places previewed by the last test
  std::vector<engine::SpriteRenderer*> AffectCache;  // only ever cleared
  // Deck places of the ships on the board, in x-major order.
  std::vector<Vector2Int> ConnectionCells;
  // Ship pieces on the board, in the order they were placed.
  std::vector<Piece*> ShipPieces;
  engine::TextRenderer* AmmoLabel = nullptr;  // "{0:0} / Wave" ammunition income
  engine::TextRenderer* CoinLabel = nullptr;  // "{0:0} / Wave" coin income
  int LengthX = 0, LengthY = 0;               // board size, from the stage's GridSize
  engine::Object* _fauxGrid = nullptr;        // decorative placeholder, hidden by Init
  // Scene data: cell tiles, alternated in a checker pattern by Init (empty: the template's), and
  // the board's frame, sized by Init to the grid plus FrameMargin on every side (may be null).
  std::vector<engine::SpriteRef> TileSprites;
  engine::SpriteRenderer* Frame = nullptr;
  float FrameMargin = 0.18f;  // world units
  // Deck place -> the ship offering it (the last one in the x-major scan wins).
  std::map<Vector2Int, Piece*, CellLess> _connectionOwner;
  engine::Rng _random = engine::Rng::FromEnvironment();  // obstacles only
  bool _rebuilding = false;                              // RebuildConnectionMap is running
  bool _rebuildAgain = false;                            // ... and was asked again meanwhile

  int ShipCount() const { return int(ShipPieces.size()); }
  bool HasShip() const { return ShipCount() > 0; }

  // Builds the cells for the stage's grid size and publishes Instance. Once per battle scene.
  void Init(const StageData& stage);
  bool InBounds(Vector2Int c) const;
  bool IsShipConnectionCell(Vector2Int c) const;
  // The placement test, colouring the cells it looks at (kOk / kBad, kConnection previews).
  bool CanPlace(Piece* piece, Vector2Int anchor);
  // Writes the piece's occupancy at the anchor (no bounds test: CanPlace first), re-parents it
  // under SegmentParent, records a ship, then rebuilds the connection map.
  void Occupy(Piece* piece, Vector2Int anchor);
  // Erases the piece's occupancy (if it has any), then rebuilds the connection map.
  void Vacate(Piece* piece);
  // Erases the occupancy of a piece the player picks up and keeps the connection map as it was;
  // the move ends in Occupy or Vacate.
  void Lift(Piece* piece);
  // Recomputes the deck places and sends what stands off them to the strip. Called again while
  // it runs (a piece it sends away), it runs once more when it is done instead.
  void RebuildConnectionMap();
  // Moves the piece onto its anchor and sets its drawing order (lower rows in front).
  void SnapTransformToAnchor(Piece* piece, Vector2Int anchor);
  // World position of the anchor cell's centre, with the given z.
  engine::Vec3 AnchorWorldPosition(Vector2Int anchor, float z) const;
  void ClearFeedback();
  // End of a drag: cell hit areas off, merge arrows recomputed, colours restored.
  void ClearGridFeedback();
  // Whether a crew or weapon piece is on the board (gates the Battle button).
  bool HasDamagePiece() const;
  void UpdateCoinAndAmmoLabels();
  // Blocks `count` cells, border cells five times as likely, keeping a 3 x 3 block free.
  void GenerateObstacles(int count);
  Vector2Int FindValidInnerArea(int innerWidth, int innerHeight);

  // Convenience lookups; null out of bounds.
  Piece* PieceAt(Vector2Int c) const;
  GridSegment* SegmentAt(Vector2Int c) const;
  // Enables or disables every cell's hit area.
  void SetCellCollidersEnabled(bool enabled);
  // Income the labels show (3 + ammo pieces' AmmoGen, 10 + gold ships' GoldCoinGen).
  int ExpectedAmmo() const;
  int ExpectedCoins() const;

  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void RebuildConnectionMapOnce();

  // The pieces counted so far by ExpectedAmmo / ExpectedCoins (a piece covers several cells),
  // kept between calls so that counting allocates nothing once grown.
  mutable std::vector<const Piece*> _counted;
};
