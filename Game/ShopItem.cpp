#include "Game/ShopItem.h"

int ShopItem::Cost() const { return PieceData ? PieceData->Price() : 0; }
void ShopItem::Buy() {}
void ShopItem::ShowInfo() {}
void ShopItem::CloseInfo() {}
void ShopItem::SetAsSoldOut() {}
void ShopItem::UpdateVisuals() {}
void ShopItem::OnDestroy() {}
bool ShopItem::Affordable(int) { return false; }
void ShopItem::ColorPrice(engine::UIText*, int) {}
