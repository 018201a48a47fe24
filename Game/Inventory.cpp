#include "Game/Inventory.h"

void Inventory::Init() {}
void Inventory::AddStartingPiece() {}
void Inventory::AddPiece(Piece* piece) { (void)piece; }
void Inventory::RemovePiece(Piece* piece) { (void)piece; }
void Inventory::UpdateArrows() {}
void Inventory::UpdateBattleButton() {}
bool Inventory::Fits(Piece* piece) { return piece != nullptr; }
int Inventory::CurrentInventorySize() const { return 0; }
void Inventory::ShowSell(Piece* piece) { (void)piece; }
void Inventory::HideSell() {}
void Inventory::OpenShop() {}
void Inventory::Battle() {}
void Inventory::SpawnShips() {}
Piece* Inventory::CreatePiece(const PieceData& data) {
  (void)data;
  return nullptr;
}
std::vector<engine::Vec2> Inventory::LayoutFleet(const std::vector<Vector2Int>& anchors) {
  return std::vector<engine::Vec2>(anchors.size(), engine::Vec2{-1, -1});
}
void Inventory::Awake() { s_Instance = this; }
void Inventory::Update() {}
void Inventory::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
