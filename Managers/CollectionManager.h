#pragma once
// The menu's Upgrade page: one card per piece kind, grouped by super type (ships, crew,
// weapons, ammunition, food), and the info panel of an opened card with the kind's art, family,
// stats and description and, for ships, crew and weapons, the button that spends gems on the
// kind's next permanent collection level. Stats come from the catalogue at the kind's
// collection level (PieceData::GetHealth / GetAttack), prices from
// Player::GetCollectionUpgradeCost(level + 1): 12 gems for a kind's first level, then 14, 16...
//
// CanBuyUpgrade (the upgrade tab's arrows) counts only unlocked cards, and every refresh prices
// the cards again, so the arrows never promise an upgrade that cannot be bought.
#include <vector>

#include "engine/core/Component.h"

class CollectionCard;
class PieceData;

namespace engine {
class Button;
class Object;
class ScrollRect;
class UIImage;
class UIText;
}  // namespace engine

class CollectionManager : public engine::Component {
 public:
  // Cards from the scene, each list in display order.
  std::vector<CollectionCard*> ShipCards, CrewCards, WeaponCards, AmmoCards, FoodCards;
  std::vector<CollectionCard*> _allCards;

  // Info panel parts.
  engine::Object* InfoPanel = nullptr;
  engine::UIImage* FamilyImage = nullptr;
  engine::UIImage* DmgTypeImage = nullptr;
  engine::Object* DmgTypeBadge = nullptr;
  engine::UIText* LevelText = nullptr;
  engine::Object* LevelBadge = nullptr;
  engine::UIText* FamilyName = nullptr;
  engine::UIText* PieceName = nullptr;
  engine::Object* StatHealth = nullptr;
  engine::UIText* StatHealthText = nullptr;
  engine::Object* StatAttack = nullptr;
  engine::UIText* StatAttackText = nullptr;
  engine::Object* StatAttackSpeed = nullptr;
  engine::UIText* StatAttackSpeedText = nullptr;
  engine::UIImage* PieceImage = nullptr;
  engine::UIText* PieceDescription = nullptr;
  engine::Button* UpgradeButton = nullptr;
  engine::UIText* UpgradePrice = nullptr;
  engine::Button* CloseButton = nullptr;
  engine::ScrollRect* ScrollRect = nullptr;

  CollectionCard* _infoCard = nullptr;

  void Init();
  void RefreshUpgradeArrows();
  bool CanBuyUpgrade() const;
  void OpenInfo(CollectionCard* card);
  void CloseInfo();
  void InternalCloseInfo();
  void RefreshInfo();
  void Upgrade();
  bool InfoOpen() const { return _infoCard != nullptr; }
  // The first ship card (the tutorial's target), or none.
  CollectionCard* FirstShipCard() const;

  bool WantsUpdate() const override { return false; }

 private:
  void SetUpCard(CollectionCard* card);
};
