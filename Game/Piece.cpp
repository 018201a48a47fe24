#include "Game/Piece.h"

using namespace engine;

void Piece::Setup(const PieceData& data) { Data = data; }
void Piece::RefreshSprite() {}
void Piece::UpgradePiece() {}
void Piece::CheckConnected() {}
std::vector<Piece*> Piece::GetBoundPieces(bool) const { return {}; }
void Piece::UpdateArrow() {}
void Piece::DeactivateArrows() {}
void Piece::InstantiateCombatShip() {}
void Piece::SpawnTroops(const std::vector<Vec3>&, const std::vector<Vec3>&) {}
void Piece::AnimatePickUp(Vec3) {}
Vec3 Piece::VisualOffset() const { return {0, 0, 0}; }
void Piece::Awake() { Id = s_nextId++; }
void Piece::OnEnable() {}
void Piece::OnDisable() {}
