#pragma once
// Lays the inventory strip's waiting pieces (Inventory::ShopList) out in one horizontal row of
// world-space sprites, in list order, on the local x axis of its own object (the strip's content).
// Each piece takes its footprint's width in columns times 0.78 x 0.9 world units, plus a gap that
// shrinks as more columns wait: 1 - 0.1 x columns, clamped to [0, 1] (no gap from 10 columns).
//
// Width is the local x just past the last item after the last rebuild (0 for an empty row); the
// strip's scroller reads it. Pieces glide to their places over 0.05 s, one after another.
//
// With fitWidth set, the row's object scales (RowScale, eased over 0.15 s) so the row holds in its
// strip: a piece taller than fitHeight (or than fitRows rows) shrinks the row until it fits the
// strip's height, and a row wider than fitWidth shrinks until it fits, down to minScale (past
// that it scrolls). Every piece in the row takes the same scale, so equal pieces still look equal.
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

class Piece;

class SpriteHorizontalLayout2D : public engine::Component {
 public:
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  static constexpr float k_cellSize = 0.78f;  // a piece cell, world units
  static constexpr float k_shrink = 0.9f;     // row shrink factor
  static constexpr float k_moveTime = 0.05f;  // seconds per item move, and the stagger

  Alignment alignment = Alignment::Center;
  float Width = 0;     // output of the last rebuild (local units of the row)
  float fitWidth = 0;  // the strip's inner width, world units; 0: the row never scales
  int fitRows = 2;     // rows of a piece the strip holds at scale 1
  // The strip's inner height, world units (0: fitRows decides): a piece taller than this shrinks
  // the row until it stands clear of the strip's frame.
  float fitHeight = 0;
  // Local y of the row's line (a piece's position, the middle of its picture): the strip puts it
  // across its own middle, so that tall pieces keep clear of its top and bottom frame alike.
  float rowY = 0;
  float minScale = 0.6f;
  float RowScale = 1;                          // the row's scale after the last rebuild
  static constexpr float k_scaleTime = 0.15f;  // seconds

  // Stops the last rebuild's move of a piece that leaves the row (dragged onto the board), so a
  // move still waiting for its turn cannot pull it off its new place.
  void StopMoving(const Piece* piece);
  // Re-lays Inventory::s_Instance->ShopList; nothing without an inventory.
  void Rebuild();
  // False when the piece has no footprint cells; otherwise the number of distinct x among them
  // and the x centre of those columns (minus 0.5 more when the count is even).
  static bool TryGetFootprintMetrics(const Piece* piece, int& widthCols, float& centerX);

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Item {
    Piece* piece;
    int widthCols;
    float centerX;
  };
  std::vector<Item> _items;           // reused between rebuilds
  std::vector<engine::Tween> _moves;  // the last rebuild's moves
  engine::Tween _scale;               // the row's scale towards RowScale
  float _rowWidth = 0;                // the row's full width at scale 1, local units
  void FitToStrip();
};
