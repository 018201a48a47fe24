#include "Game/PieceGrid.h"

using namespace engine;

void PieceGrid::Init(const StageData&) { Instance = this; }
bool PieceGrid::InBounds(Vector2Int c) const {
  return c.x >= 0 && c.x < LengthX && c.y >= 0 && c.y < LengthY;
}
bool PieceGrid::IsShipConnectionCell(Vector2Int) const { return false; }
bool PieceGrid::CanPlace(Piece*, Vector2Int) { return false; }
void PieceGrid::Occupy(Piece*, Vector2Int) {}
void PieceGrid::Vacate(Piece*) {}
void PieceGrid::RebuildConnectionMap() {}
void PieceGrid::SnapTransformToAnchor(Piece*, Vector2Int) {}
Vec3 PieceGrid::AnchorWorldPosition(Vector2Int, float z) const { return {0, 0, z}; }
void PieceGrid::ClearFeedback() {}
void PieceGrid::ClearGridFeedback() {}
bool PieceGrid::HasDamagePiece() const { return false; }
void PieceGrid::UpdateCoinAndAmmoLabels() {}
void PieceGrid::GenerateObstacles(int) {}
Vector2Int PieceGrid::FindValidInnerArea(int, int) { return {0, 0}; }
Piece* PieceGrid::PieceAt(Vector2Int) const { return nullptr; }
GridSegment* PieceGrid::SegmentAt(Vector2Int) const { return nullptr; }
void PieceGrid::SetCellCollidersEnabled(bool) {}
int PieceGrid::ExpectedAmmo() const { return 3; }
int PieceGrid::ExpectedCoins() const { return 10; }
void PieceGrid::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
