#include "Game/PieceDrag.h"

using namespace engine;

void PieceDrag::OnBeginDrag(Vec2) {}
void PieceDrag::OnDrag(Vec2) {}
void PieceDrag::OnEndDrag(Vec2) {}
void PieceDrag::MoveToInventory() {}
void PieceDrag::UpdatePlacement() {}
bool PieceDrag::CanFuseWith(const Piece*) const { return false; }
void PieceDrag::FuseWith(Piece*) {}
void PieceDrag::Place(Vector2Int) {}
void PieceDrag::AddPieceToGrid(Vector2Int) {}
void PieceDrag::SellPiece() {}
void PieceDrag::CheckFinalPosition(Vec3) {}
GridSegment* PieceDrag::TryFindAnchor(Vec3) { return nullptr; }
Piece* PieceDrag::TryFindPiece(Vec3) { return nullptr; }
void PieceDrag::TryRemovePieceFromGrid() {}
void PieceDrag::ShowFeedback() {}
void PieceDrag::HideFeedback() {}
void PieceDrag::ShowMergeFeedback(Piece*) {}
void PieceDrag::HideMergeFeedback() {}
Vec3 PieceDrag::ScreenToWorldAtDepth(Vec2, float) const { return {}; }
bool PieceDrag::IsLastShip() const { return false; }
void PieceDrag::ResetRouting() {}
void PieceDrag::Awake() {}
void PieceDrag::Update() {}
void PieceDrag::OnDisable() {}
void PieceDrag::OnDestroy() {}
void PieceDrag::RoutePointer() {}
void PieceDrag::Follow() {}
void PieceDrag::EndDragCleanly() {}
