/*
 * Builds the board's cells, judges and records where pieces stand, and derives deck places, income
 * labels and obstacles from that. CanPlace tests an anchor and only paints cells; Occupy then
 * writes the occupancy twice, into each cell's Occupant and into the Pieces table. Occupy and
 * Vacate finish in RebuildConnectionMap, which works out ConnectionCells from the ships and may be
 * asked to run again while it sends pieces away. Init must come first, because it sizes the tables
 * that InBounds guards.
 */
#include "Game/PieceGrid.h"

#include <fmt/format.h>

#include <algorithm>

#include "Game/GridSegment.h"
#include "Game/Inventory.h"
#include "Game/Obstacle.h"
#include "Game/Piece.h"
#include "Game/PieceDrag.h"
#include "Game/StageData.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

// ---- Calls into the inventory strip (merge arrows after a drag).
void UpdateInventoryArrows() {
  if (Inventory::s_Instance) Inventory::s_Instance->UpdateArrows();
}

}  // namespace

void PieceGrid::Init(const StageData& stage) {
  Instance = this;
  // A second Init (a stage replaced before play) starts from an empty board.
  for (auto& column : Segments)
    for (GridSegment* s : column)
      if (s) GetObject()->GetWorld().Destroy(s->GetObject());
  // A negative size becomes 0, since the casts to size_t below would turn -1 into an enormous
  // allocation. With a zero side there are no cells and InBounds refuses everything.
  LengthX = std::max(0, stage.GridSize.x);
  LengthY = std::max(0, stage.GridSize.y);
  Pieces.assign(size_t(LengthX), std::vector<Piece*>(size_t(LengthY), nullptr));
  Segments.assign(size_t(LengthX), std::vector<GridSegment*>(size_t(LengthY), nullptr));
  ConnectionCells.clear();
  _connectionOwner.clear();
  ShipPieces.clear();
  FeedbackCache.clear();
  ConnectionCache.clear();
  AffectCache.clear();
  if (_fauxGrid) _fauxGrid->SetActive(false);
  if (!SegmentParent) SegmentParent = GetObject();
  World& world = GetObject()->GetWorld();
  for (int x = 0; x < LengthX; ++x) {
    for (int y = 0; y < LengthY; ++y) {
      Object* o = SegmentTemplate ? world.Instantiate(SegmentTemplate, SegmentParent) : nullptr;
      GridSegment* s = o ? o->GetComponent<GridSegment>() : nullptr;
      // A missing template, or one whose root has no GridSegment, still yields a cell, but a bare
      // one. Its collider or sprite may be absent, hence the null tests below.
      if (!s) {
        if (o) world.DestroyImmediate(o);
        o = world.Create("", SegmentParent);
        s = o->AddComponent<GridSegment>();
      }
      o->SetName(fmt::format("S [{0}, {1}]", x, y));
      s->Coords = {x, y};
      // Columns are centred on local x = 0: with LengthX 4 the cell centres lie at -1.17, -0.39,
      // 0.39 and 1.17. AnchorWorldPosition repeats this formula, so the two must change together
      // or pieces land beside their cells.
      o->localPosition = {(float(x) - float(LengthX) * 0.5f) * k_cellSize + k_cellSize * 0.5f,
                          float(y) * k_cellSize + k_offsetY, 0};
      if (s->Collider) {
        s->Collider->size = {k_cellSize, k_cellSize};
        s->Collider->SetEnabled(false);
      }
      // With two sprites, (0, 0) takes index 0, (1, 0) and (0, 1) take 1, and (1, 1) takes 0
      // again.
      if (s->SpriteRenderer && !TileSprites.empty())
        s->SpriteRenderer->sprite = TileSprites[size_t(x + y) % TileSprites.size()];
      Segments[size_t(x)][size_t(y)] = s;
    }
  }
  if (Frame) {
    Frame->GetObject()->SetActive(true);  // hidden until the board has its size
    // k_offsetY is the centre of row 0, so the board's middle is (LengthY - 1) / 2 cells higher:
    // six rows give -2.725 + 2.5 * 0.78 = -0.775.
    Frame->GetObject()->localPosition = {0, k_offsetY + (float(LengthY) - 1) * 0.5f * k_cellSize,
                                         0};
    Frame->size = {float(LengthX) * k_cellSize + FrameMargin * 2,
                   float(LengthY) * k_cellSize + FrameMargin * 2};
  }
  UpdateCoinAndAmmoLabels();
}

bool PieceGrid::InBounds(Vector2Int c) const {
  return c.x >= 0 && c.x < LengthX && c.y >= 0 && c.y < LengthY;
}

// The binary search relies on ConnectionCells being sorted by CellLess, which
// RebuildConnectionMapOnce keeps up by inserting in place.
bool PieceGrid::IsShipConnectionCell(Vector2Int c) const {
  return std::binary_search(ConnectionCells.begin(), ConnectionCells.end(), c, CellLess{});
}

Piece* PieceGrid::PieceAt(Vector2Int c) const {
  return InBounds(c) ? Pieces[size_t(c.x)][size_t(c.y)] : nullptr;
}

GridSegment* PieceGrid::SegmentAt(Vector2Int c) const {
  return InBounds(c) ? Segments[size_t(c.x)][size_t(c.y)] : nullptr;
}

// Any Occupant blocks a cell, the tested piece itself included, so a piece being moved has to be
// lifted before it can overlap its old cells.
bool PieceGrid::CanPlace(Piece* piece, Vector2Int anchor) {
  ClearFeedback();
  if (!piece) return false;
  bool ok = true;
  for (Vector2Int c : piece->GetWorldCells(anchor)) {
    GridSegment* s = SegmentAt(c);
    if (!s) {
      // An off-board cell refuses the drop, but the loop goes on so that the piece's remaining
      // cells are still collected and painted red.
      ok = false;
      continue;
    }
    FeedbackCache.push_back(c);
    if (s->Occupant || s->HasObstacle) ok = false;
    if (!piece->IsShip()) ok = ok && IsShipConnectionCell(c);
  }
  if (ok) {
    for (Vector2Int c : FeedbackCache)
      if (GridSegment* s = SegmentAt(c); s && s->Feedback) s->Feedback->color = kOk;
    if (!piece->Connections.empty()) {
      // The preview counts from the first footprint cell, while RebuildConnectionMapOnce counts
      // from Coords. The two agree as long as the footprint begins with (0, 0), as every row of
      // k_pieceKinds does.
      Vector2Int first = anchor + piece->Footprint.front();
      for (Vector2Int offset : piece->Connections) {
        Vector2Int c = first + offset;
        GridSegment* s = SegmentAt(c);
        if (!s) continue;
        ConnectionCache.push_back(c);
        if (s->Feedback) s->Feedback->color = kConnection;
      }
    }
    return true;
  }
  for (Vector2Int c : FeedbackCache)
    if (GridSegment* s = SegmentAt(c); s && s->Feedback) s->Feedback->color = kBad;
  return false;
}

void PieceGrid::Occupy(Piece* piece, Vector2Int anchor) {
  if (!piece) return;
  // Releases cells held from an earlier placement. Comparing the Occupant keeps a different piece
  // that now holds the cell from being erased.
  for (Vector2Int c : piece->OccupiedCells)
    if (GridSegment* s = SegmentAt(c); s && s->Occupant == piece) s->Occupant = nullptr;
  piece->Coords = anchor;
  piece->OccupiedCells.clear();
  for (Vector2Int c : piece->GetWorldCells(anchor)) {
    piece->OccupiedCells.push_back(c);
    if (GridSegment* s = SegmentAt(c)) s->Occupant = piece;
  }
  // Lift erases Pieces through these same offsets, so the two loops must stay paired.
  for (Vector2Int offset : piece->Data.FootprintData) {
    Vector2Int c = anchor + offset;
    if (InBounds(c)) Pieces[size_t(c.x)][size_t(c.y)] = piece;
  }
  if (SegmentParent) piece->GetObject()->SetParent(SegmentParent, false);
  // ShipCount is the length of this list, so occupying again without a Lift must not add the ship
  // twice.
  if (piece->IsShip() && std::find(ShipPieces.begin(), ShipPieces.end(), piece) == ShipPieces.end())
    ShipPieces.push_back(piece);
  // Comes last because the rebuild reads the Occupant, Coords and Pieces values written above.
  RebuildConnectionMap();
}

// After a Lift the cells are already free, so the call below finds nothing to erase and only the
// rebuild matters.
void PieceGrid::Vacate(Piece* piece) {
  if (!piece) return;
  Lift(piece);
  RebuildConnectionMap();
}

void PieceGrid::Lift(Piece* piece) {
  if (!piece) return;
  for (Vector2Int c : piece->OccupiedCells)
    if (GridSegment* s = SegmentAt(c); s && s->Occupant == piece) s->Occupant = nullptr;
  piece->OccupiedCells.clear();
  // Coords must still hold the old anchor here, which is why it is reset at the very end. A piece
  // already off the board has (-1, -1) and skips the table.
  if (InBounds(piece->Coords)) {
    for (Vector2Int offset : piece->Data.FootprintData) {
      Vector2Int c = piece->Coords + offset;
      if (InBounds(c) && Pieces[size_t(c.x)][size_t(c.y)] == piece)
        Pieces[size_t(c.x)][size_t(c.y)] = nullptr;
    }
  }
  auto it = std::find(ShipPieces.begin(), ShipPieces.end(), piece);
  if (it != ShipPieces.end()) ShipPieces.erase(it);
  piece->Coords = {-1, -1};
}

// A nested pass would clear ConnectionCells while the outer scan still reads it. A request made
// meanwhile therefore only raises _rebuildAgain, and the loop makes another full pass until one
// finishes with no new request.
void PieceGrid::RebuildConnectionMap() {
  if (_rebuilding) {
    _rebuildAgain = true;
    return;
  }
  _rebuilding = true;
  do {
    _rebuildAgain = false;
    RebuildConnectionMapOnce();
  } while (_rebuildAgain);
  _rebuilding = false;
}

// The first scan collects the deck places of all ships, and the second compares cells and pieces
// with the finished set. They cannot be merged, because a ship further right may offer a place in
// a column already scanned.
void PieceGrid::RebuildConnectionMapOnce() {
  ConnectionCells.clear();
  _connectionOwner.clear();
  for (int x = 0; x < LengthX; ++x) {
    for (int y = 0; y < LengthY; ++y) {
      GridSegment* s = Segments[size_t(x)][size_t(y)];
      Piece* ship = s ? s->Occupant : nullptr;
      if (!ship || !ship->IsShip() || ship->Connections.empty()) continue;
      for (Vector2Int offset : ship->Connections) {
        Vector2Int c = ship->Coords + offset;
        if (!InBounds(c)) continue;
        // A ship is met once for each cell it occupies, so the same places come up repeatedly.
        // lower_bound finds the sorted position and the equality test drops repeats.
        auto at = std::lower_bound(ConnectionCells.begin(), ConnectionCells.end(), c, CellLess{});
        if (at == ConnectionCells.end() || !(*at == c)) ConnectionCells.insert(at, c);
        _connectionOwner[c] = ship;
      }
    }
  }

  int n = 0;
  for (int x = 0; x < LengthX; ++x) {
    for (int y = 0; y < LengthY; ++y) {
      GridSegment* s = Segments[size_t(x)][size_t(y)];
      if (!s) continue;
      const bool deck = IsShipConnectionCell({x, y});
      // Only a change of state starts a fade, so lasting deck places are not animated again on
      // every rebuild. The count n staggers new ones in scan order: the first waits 0.05 s, the
      // second 0.10 s.
      if (deck && !s->Active) {
        s->Active = true;
        ++n;
        if (SpriteRenderer* hint = s->EmptyHint) {
          // A hint that changes its mind within a frame or two must end in its latest state,
          // so the previous fade is stopped first.
          Object* o = hint->GetObject();
          Tweens::Kill(o);
          const float delay = float(n) * 0.05f;
          Tweens::ToAlpha([hint] { return hint->color; }, [hint](Color c) { hint->color = c; }, 1,
                          0.2f)
              .SetDelay(delay)
              .SetLink(o);
          Tweens::Scale(o, 1, 0.15f).SetDelay(delay);
        }
      } else if (!deck && s->Active) {
        s->Active = false;
        if (SpriteRenderer* hint = s->EmptyHint) {
          Object* o = hint->GetObject();
          Tweens::Kill(o);
          Tweens::ToAlpha([hint] { return hint->color; }, [hint](Color c) { hint->color = c; }, 0,
                          0.1f)
              .SetLink(o);
          Tweens::Scale(o, 0, 0.1f);
        }
      }
      Piece* p = Pieces[size_t(x)][size_t(y)];
      if (p && !p->IsShip()) {
        // Every cell of the piece must still be a deck place, not only its anchor: a two-cell
        // crate whose second cell lost its ship falls off like a crew piece does.
        bool onDeck = true;
        for (Vector2Int c : p->GetWorldCells(p->Coords))
          if (!IsShipConnectionCell(c)) onDeck = false;
        if (onDeck) {
          p->CheckConnected();
        } else if (p->PieceDrag) {
          p->PieceDrag->MoveToInventory();
        }
      }
    }
  }
  // Counted after the scan, since pieces may have left the board during it.
  UpdateCoinAndAmmoLabels();
}

// On a board six columns wide, anchor (2, 1) gives local (-0.39, -1.945). Without a SegmentParent
// that local position is returned as the world position.
Vec3 PieceGrid::AnchorWorldPosition(Vector2Int anchor, float z) const {
  Vec3 local{(float(anchor.x) - float(LengthX) * 0.5f) * k_cellSize + k_cellSize * 0.5f,
             float(anchor.y) * k_cellSize + k_offsetY, 0};
  Vec3 p = SegmentParent ? SegmentParent->TransformPoint(local) : local;
  p.z = z;
  return p;
}

void PieceGrid::SnapTransformToAnchor(Piece* piece, Vector2Int anchor) {
  if (!piece) return;
  Object* o = piece->GetObject();
  Vec3 p = AnchorWorldPosition(anchor, o->Position().z);
  const Vec2 snap = piece->SnapOffset();
  p.x += snap.x;
  p.y += snap.y + 0.05f;
  o->SetPosition(p);
  // Row 0 gets order 10 and row 3 gets 7, so a lower piece is drawn over the one behind it.
  if (piece->PieceDrag && piece->PieceDrag->SortingGroup)
    piece->PieceDrag->SortingGroup->sortingOrder = 10 - anchor.y;
}

// Restores every cell, not just the cached ones, so no colour depends on the caches being
// complete.
void PieceGrid::ClearFeedback() {
  for (auto& column : Segments)
    for (GridSegment* s : column)
      if (s && s->Feedback) s->Feedback->color = s->LastColor;
  AffectCache.clear();
  FeedbackCache.clear();
  ConnectionCache.clear();
}

void PieceGrid::SetCellCollidersEnabled(bool enabled) {
  for (auto& column : Segments)
    for (GridSegment* s : column)
      if (s && s->Collider) s->Collider->SetEnabled(enabled);
}

void PieceGrid::ClearGridFeedback() {
  SetCellCollidersEnabled(false);
  UpdateInventoryArrows();
  ClearFeedback();
}

bool PieceGrid::HasDamagePiece() const {
  for (auto& column : Pieces)
    for (Piece* p : column)
      if (p && (p->Data.SuperType == PieceSuperType::Crew ||
                p->Data.SuperType == PieceSuperType::Weapon))
        return true;
  return false;
}

// The table is walked by cell, so _counted makes a piece covering several cells add its income
// once. ExpectedCoins shares the list, and each method clears it before counting.
int PieceGrid::ExpectedAmmo() const {
  int ammo = 3;
  _counted.clear();
  for (auto& column : Pieces)
    for (Piece* p : column) {
      if (!p || std::find(_counted.begin(), _counted.end(), p) != _counted.end()) continue;
      _counted.push_back(p);
      if (p->Data.SuperType == PieceSuperType::Ammo) ammo += p->Data.AmmoGen();
    }
  return ammo;
}

int PieceGrid::ExpectedCoins() const {
  int coins = 10;
  _counted.clear();
  for (auto& column : Pieces)
    for (Piece* p : column) {
      if (!p || std::find(_counted.begin(), _counted.end(), p) != _counted.end()) continue;
      _counted.push_back(p);
      if (p->IsShip() && p->Type == PieceType::gold_ship) coins += p->Data.GoldCoinGen();
    }
  return coins;
}

void PieceGrid::UpdateCoinAndAmmoLabels() {
  if (AmmoLabel) AmmoLabel->text = fmt::format("{} / Wave", ExpectedAmmo());
  if (CoinLabel) CoinLabel->text = fmt::format("{} / Wave", ExpectedCoins());
}

// Collects every anchor whose whole block has cells and draws one at random: a 3 x 3 block on a 5
// x 5 board has nine, with x and y from 0 to 2. If none fits, the centred position is returned,
// and that block can reach off the board.
Vector2Int PieceGrid::FindValidInnerArea(int innerWidth, int innerHeight) {
  std::vector<Vector2Int> found;
  for (int x = 0; x <= LengthX - innerWidth; ++x)
    for (int y = 0; y <= LengthY - innerHeight; ++y) {
      bool all = true;
      for (int i = 0; i < innerWidth && all; ++i)
        for (int j = 0; j < innerHeight && all; ++j) all = SegmentAt({x + i, y + j}) != nullptr;
      if (all) found.push_back({x, y});
    }
  if (!found.empty()) return found[size_t(_random.Range(0, int(found.size())))];
  return {(LengthX - innerWidth) / 2, (LengthY - innerHeight) / 2};
}

void PieceGrid::GenerateObstacles(int count) {
  const Vector2Int inner = FindValidInnerArea(3, 3);
  auto inInner = [inner](int x, int y) {
    return x >= inner.x && x < inner.x + 3 && y >= inner.y && y < inner.y + 3;
  };
  struct Entry {
    uint32_t key;
    Vector2Int cell;
  };
  std::vector<Entry> candidates;
  for (int x = 0; x < LengthX; ++x)
    for (int y = 0; y < LengthY; ++y) {
      if (inInner(x, y)) continue;
      const bool border = x == 0 || y == 0 || x == LengthX - 1 || y == LengthY - 1;
      // Each entry is one ticket in the draw. On a 6 x 6 board with the free block at (0, 0), 15
      // border cells with five tickets and 12 inner cells with one make 87 entries.
      for (int k = 0; k < (border ? 5 : 1); ++k) candidates.push_back({0, {x, y}});
    }
  // Sorting by random keys shuffles the tickets, and a cell's lowest key decides its turn, which
  // favours cells holding five.
  for (Entry& e : candidates) e.key = _random.NextU32() >> 1;  // a non-negative integer
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<Vector2Int> chosen;
  for (const Entry& e : candidates) {
    if (int(chosen.size()) >= count) break;
    // Further tickets of a chosen cell do not use up the count. If count exceeds the cells outside
    // the block, the candidates simply run out.
    if (std::find(chosen.begin(), chosen.end(), e.cell) == chosen.end()) chosen.push_back(e.cell);
  }
  for (Vector2Int c : chosen) {
    GridSegment* s = SegmentAt(c);
    if (!s) continue;
    // CanPlace refuses the cell by this flag, so it is set even where the cell has no Obstacle to
    // show.
    s->HasObstacle = true;
    if (s->Obstacle) s->Obstacle->Init(s);
  }
}

void PieceGrid::OnDestroy() {
  // Another board may have published itself since, and its Instance must survive this one's end.
  if (Instance == this) Instance = nullptr;
}
