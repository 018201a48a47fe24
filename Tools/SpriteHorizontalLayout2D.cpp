#include "Tools/SpriteHorizontalLayout2D.h"

void SpriteHorizontalLayout2D::Rebuild() {}
bool SpriteHorizontalLayout2D::TryGetFootprintMetrics(const Piece* piece, int& widthCols,
                                                      float& centerX) {
  (void)piece;
  widthCols = 0;
  centerX = 0;
  return false;
}
void SpriteHorizontalLayout2D::OnEnable() { Rebuild(); }
