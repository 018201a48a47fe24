#pragma once
// One offer slot of the shop: either an offer (its own copy of a catalogue record whose Level is
// the offer's rarity number) or sold out (no record). It shows the piece's base tile and picture,
// its family badge, rarity glows and price; a tap on it opens its info card (name, family,
// rarity, a picture, health and attack ten times the internal values, attack speed, description
// and the buy button with the price).
//
// Prices are PieceData::Price (base cost x 1.6^level, rounded half to even); a price the coins
// do not reach is shown red (1, 0, 0, 1), else white. A purchase takes the coins through
// GameManager::UpdateCoins, puts a new piece into the inventory strip (no capacity test), sets
// the slot sold out and closes the shop.
//
// Sprites: family badge "family_{SuperType}" (atlas "Shop"); piece "{AssetName}_piece_{Level:00}"
// and base tile "{Back}_{Level:00}" (atlas "Pieces"); info card "shop_infoitem_00"; damage-type
// icon "{DamageType}_icon"; a ship's info picture "shop_{AssetName}_{rarity:00}" (atlas "Shop").
// Pictures are sized to their sprites, then scaled together to fill the rectangle of their
// parent (down when larger, up to k_maxPictureScale when smaller).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/PieceData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class Object;
class UIImage;
class UIText;
}  // namespace engine

class Piece;
class ShopPanel;

class ShopItem : public engine::Component {
 public:
  static constexpr engine::Color k_red{1, 0, 0, 1};  // an unaffordable price
  static constexpr float k_maxPictureScale = 1.6f;   // largest growth of a small piece picture
  // Card heights (canvas units) by PieceData::ShopHeight: 4, 3, 2, anything else; width 549.
  static constexpr float k_infoWidth = 549;
  static constexpr float k_infoTopMargin = 24;  // canvas units kept free above the info card
  static constexpr engine::Color k_hullCell{0.82f, 0.58f, 0.35f, 1};   // a ship's hull, wood
  static constexpr engine::Color k_pieceCell{0.96f, 0.92f, 0.82f, 1};  // a piece's cell, cream
  static constexpr std::array<float, 4> k_infoHeights{918, 768, 701, 641};
  static constexpr std::array<engine::Color, 5> k_defaultRarityColors{{
      {0.8196f, 0.8196f, 0.8196f, 1},  // Common
      {0.0706f, 0.8471f, 0.1961f, 1},  // Uncommon
      {0.0f, 0.5686f, 0.9255f, 1},     // Rare
      {0.7922f, 0.149f, 1.0f, 1},      // Epic
      {0.9961f, 0.7255f, 0.1569f, 1},  // Legendary
  }};

  ::PieceRarity PieceRarity = ::PieceRarity::Common;
  std::optional<::PieceData> PieceData;  // none when sold out
  // The piece template purchases are copied from; when empty, the inventory's own is used.
  engine::Template PieceTemplate;
  ::ShopPanel* Panel = nullptr;  // closed after a purchase

  // Scene references: the offer.
  engine::Object* _soldOutImage = nullptr;
  engine::UIImage* _rarityGlow1 = nullptr;  // shown from Uncommon up
  engine::UIImage* _rarityGlow2 = nullptr;  // shown from Epic up
  engine::Object* _pieceContainer = nullptr;
  engine::UIImage* _pieceImage = nullptr;
  engine::UIImage* _pieceBackground = nullptr;
  engine::UIImage* _familyIcon = nullptr;
  engine::Object* _costImage = nullptr;
  engine::UIText* _costText = nullptr;
  // Padlocks over the price's coin, shown while the coins do not reach it (with the red), so an
  // unaffordable price reads without its colour too.
  engine::Object* _costLock = nullptr;
  engine::Object* _infoCostLock = nullptr;
  engine::Button* BuyButton = nullptr;  // on the info card; the tutorial's hand taps it
  // The info card (its picture is the card's backdrop; its rectangle takes the card size).
  engine::UIImage* _infoWindow = nullptr;
  engine::UIImage* _infoFamilyIcon = nullptr;
  engine::UIImage* _damageTypeIcon = nullptr;  // its parent is the holder shown or hidden
  engine::UIText* _infoPieceNameText = nullptr;
  engine::UIText* _infoTypeName = nullptr;
  engine::UIText* _infoRarityText = nullptr;
  engine::UIImage* _infoPieceImage = nullptr;
  engine::UIImage* _infoPieceBackground = nullptr;
  engine::Object* _infoHpStat = nullptr;
  engine::UIText* _infoHpText = nullptr;
  engine::Object* _infoAtkStat = nullptr;
  engine::UIText* _infoAtkText = nullptr;
  engine::Object* _infoAtkSpdStat = nullptr;
  engine::UIText* _infoAtkSpdText = nullptr;
  engine::UIText* _infoDescriptionText = nullptr;
  engine::UIText* _infoCostText = nullptr;
  // The card's shape diagram: the cells the piece covers and, for a ship, the deck places it
  // offers (drawn as the board draws them), with a line under it ("Needs 1 deck place").
  engine::Object* _infoFootprint = nullptr;           // the diagram's plate
  std::vector<engine::UIImage*> _infoFootprintCells;  // pooled cell pictures, children of it
  engine::UIText* _infoFootprintText = nullptr;
  std::array<engine::Color, 5> _rarityColors = k_defaultRarityColors;

  bool IsEmpty() const { return !PieceData.has_value(); }
  // The offer's price in coins; 0 when sold out.
  int Cost() const;

  // The offer's buy button: pays, puts the piece into the strip, sells out, closes the shop.
  // Nothing when sold out or when the coins are short.
  void Buy();
  // A tap on the offer: opens its info card (closing another one). Nothing when sold out.
  void ShowInfo();
  void CloseInfo();
  // The info card's picture of a ship offered at `rarity` (in atlas "Shop").
  static std::string ShipPictureName(const ::PieceData& ship, ::PieceRarity rarity);
  void SetAsSoldOut();
  void UpdateVisuals();

  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // Whether the player's coins reach `price`.
  static bool Affordable(int price);
  void ShowFootprint(const ::PieceData& data);
  static void ColorPrice(engine::UIText* text, engine::Object* lock, int price);
};
