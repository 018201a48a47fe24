#include "Game/ShopPanel.h"

#include "Game/PieceData.h"
#include "Game/ShopItem.h"

void ShopPanel::Awake() { s_Instance = this; }
void ShopPanel::Start() {}
void ShopPanel::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
void ShopPanel::Init() { Draw(true); }
void ShopPanel::Open() {}
void ShopPanel::Close() {}
void ShopPanel::Refresh() {}
void ShopPanel::Draw(bool) {}
void ShopPanel::DisableSlots(int) {}
void ShopPanel::CleanShopItems() {}
void ShopPanel::HideInfoWindow() {}
void ShopPanel::SetPieceTemplate(const engine::Template&) {}
std::vector<const PieceData*> ShopPanel::GetAvailablePiecesForWave(int) { return {}; }
int ShopPanel::MaxSizeAllowedForWave(int) { return 1; }
float ShopPanel::ShipProbabilityForWave(int) { return 1; }
PieceRarity ShopPanel::GetRandomRarity(int) { return PieceRarity::Common; }
std::array<float, 5> ShopPanel::RarityWeights(int) { return {1, 0, 0, 0, 0}; }
void ShopPanel::KillPanelTweens() {}
void ShopPanel::RefreshCostColor() {}
void ShopPanel::UpdateAllVisuals() {}
