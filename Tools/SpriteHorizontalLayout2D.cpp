/*
 * Places the shop list's pieces in a row and scales the row to its strip. Rebuild measures the
 * pieces into _items, picks the starting x from the alignment, and queues one move per item.
 * FitToStrip then uses the stored items and _rowWidth to choose the row's scale, so it has to run
 * after both are updated.
 */
#include "Tools/SpriteHorizontalLayout2D.h"

#include <algorithm>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"

using namespace engine;

bool SpriteHorizontalLayout2D::TryGetFootprintMetrics(const Piece* piece, int& widthCols,
                                                      float& centerX) {
  widthCols = 0;
  centerX = 0;
  if (!piece || piece->Footprint.empty()) return false;
  int leftX = piece->Footprint.front().x;
  for (Vector2Int c : piece->Footprint) leftX = std::min(leftX, c.x);
  widthCols = FootprintColumns(piece->Footprint);
  // Columns 0 to 2 give a centre of 1; columns 0 and 1 give 0.5, which the even-count step lowers
  // to 0.
  centerX = float(widthCols - 1) * 0.5f + float(leftX);
  if (widthCols % 2 == 0) centerX -= 0.5f;
  return true;
}

void SpriteHorizontalLayout2D::OnEnable() { Rebuild(); }

void SpriteHorizontalLayout2D::StopMoving(const Piece* piece) {
  // _items and _moves share their index, so an item's position in one list finds its tween in the
  // other.
  for (size_t i = 0; i < _items.size() && i < _moves.size(); ++i)
    if (_items[i].piece == piece) _moves[i].Kill();
}

void SpriteHorizontalLayout2D::Rebuild() {
  Inventory* inventory = Inventory::s_Instance;
  if (!inventory) return;
  // A rebuild replaces the previous one: moves still waiting for their turn would otherwise
  // land after the new ones and put pieces back where they stood before.
  for (Tween& t : _moves) t.Kill();
  _moves.clear();

  int totalColumns = 0;
  for (const Piece* p : inventory->ShopList)
    if (p) totalColumns += p->Data.Width;
  // Four waiting columns give a gap of 0.6.
  const float gap = std::clamp(1.0f - 0.1f * float(totalColumns), 0.0f, 1.0f);

  GetObject()->localPosition = {0, 0, 0};

  _items.clear();
  float sum = 0;
  for (Piece* p : inventory->ShopList) {
    int widthCols = 0;
    float centerX = 0;
    if (!p || !TryGetFootprintMetrics(p, widthCols, centerX)) continue;
    _items.push_back({p, widthCols, centerX});
    sum += gap + float(widthCols) * k_cellSize * k_shrink;
  }
  // Each item added a gap after itself, so the last one is taken off. Two pieces two columns wide,
  // with a gap of 0.6, sum to 4.008 and make a row 3.408 wide.
  _rowWidth = _items.empty() ? 0 : sum - gap;
  if (_items.empty()) {
    // An empty row still passes through FitToStrip, which eases a shrunken row back to scale 1
    // when fitWidth is set.
    Width = 0;
    FitToStrip();
    return;
  }

  float x = 0;
  switch (alignment) {
    case Alignment::Right:
      x = -(sum - gap);
      break;
    case Alignment::Center:
      x = -(sum - gap) * 0.5f;
      break;
    case Alignment::Left:
      x = 0;
      break;
  }
  for (size_t i = 0; i < _items.size(); ++i) {
    const Item& item = _items[i];
    Object* o = item.piece->GetObject();
    const Vec3 target{x + float(item.widthCols) * 0.5f - item.centerX, rowY, o->localPosition.z};
    // Each delay equals the moves before it: the third piece starts after 0.10 s, just as the
    // second arrives.
    _moves.push_back(Tweens::LocalMove(o, target, k_moveTime).SetDelay(float(i) * k_moveTime));
    x += gap + float(item.widthCols) * k_cellSize * k_shrink;
  }
  Width = x;
  FitToStrip();
}

void SpriteHorizontalLayout2D::FitToStrip() {
  if (fitWidth <= 0) return;
  float scale = 1;
  int rows = 0;
  for (const Item& item : _items) rows = std::max(rows, item.piece->Data.Height);
  // A row stands a little above the strip's middle: a taller piece keeps a tenth more clear.
  if (fitHeight > 0) {
    if (rows > 0 && float(rows) * k_cellSize > fitHeight)
      scale = fitHeight / (float(rows) * k_cellSize);
  } else if (rows > fitRows && rows > 0) {
    // Three rows in a strip for two give 2 x 0.9 / 3 = 0.6.
    scale = float(fitRows) * 0.9f / float(rows);
  }
  // A row 6 wide in a strip of 4.5 asks for 0.75; the inner min keeps a smaller scale already
  // chosen for height.
  if (_rowWidth * scale > fitWidth && _rowWidth > 0)
    scale = std::max(minScale, std::min(scale, fitWidth / _rowWidth));
  // An unchanged goal leaves a scale tween already under way to finish instead of restarting it.
  if (scale == RowScale) return;
  RowScale = scale;
  _scale.Kill();
  _scale = Tweens::Scale(GetObject(), scale, k_scaleTime);
}
