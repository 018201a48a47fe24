#pragma once
// Lays the inventory strip's waiting pieces (Inventory::ShopList) out in one horizontal row of
// world-space sprites, in list order, on the local x axis of its own object (the strip's content).
// Each piece takes its footprint's width in columns times 0.78 x 0.9 world units, plus a gap that
// shrinks as more columns wait: 1 - 0.1 x columns, clamped to [0, 1] (no gap from 10 columns).
//
// Width is the local x just past the last item after the last rebuild (0 for an empty row); the
// strip's scroller reads it. Pieces glide to their places over 0.05 s, one after another.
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
  float Width = 0;  // output of the last rebuild (world units)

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
};
