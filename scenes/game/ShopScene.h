#pragma once
// Builds the shop part of the battle scene "Game": its own interface canvas (camera mode, drawn
// over the board, the strip and the top panel) holding the hidden shop panel: a dark veil, the
// panel body with its header, four offers in a row ("ShopItem0".."ShopItem3"), the reroll button
// ("RerollButton", price "2") and the close button ("CloseShopButton"), and one info card per
// offer above the body, each with its buy button ("BuyButton"; only one card shows at a time).
//
//   ShopSceneParts shop = scenes::BuildShop(world, nullptr);
//   shop.panel->SetPieceTemplate(board.pieceTemplate);  // else the inventory's template is used
//   battle.gameManager->ShopPanel = shop.panel;         // the battle flow calls Init
//   inv.inventory->Shop = shop.panel;                   // the shop button opens it
//   inv.inventory->_closeButton = shop.closeButton;
//
// Layout in canvas units of the 1080 x 1920 reference: the body sits at the bottom of the screen
// over the strip, the info card above it. A tap on the veil closes an open info card.
#include <array>

#include "engine/core/World.h"

namespace engine {
class Button;
class Canvas;
class Object;
class UIText;
}  // namespace engine

class ShopItem;
class ShopPanel;

namespace scenes {

struct ShopSceneParts {
  ShopPanel* panel = nullptr;              // ShopPanel::s_Instance, on the always-active shop root
  engine::Canvas* canvas = nullptr;        // the shop's canvas (sort order k_shopCanvasOrder)
  engine::Object* panelObject = nullptr;   // shown and hidden (carries the CanvasGroup)
  engine::Object* body = nullptr;          // the panel body
  std::array<ShopItem*, 4> items{};        // ShopItem0..3
  engine::Button* rerollButton = nullptr;  // "RerollButton"
  engine::Button* closeButton = nullptr;   // "CloseShopButton"
  engine::UIText* rerollCost = nullptr;    // the reroll price label
};

// Sort order of the shop's canvas: over the battle's top panel (5) and the inventory's buttons,
// under the tutorial overlay, which must point at the offers.
inline constexpr int k_shopCanvasOrder = 20;

// Builds the shop under `parent` (null: a scene root); the panel starts hidden.
ShopSceneParts BuildShop(engine::World& world, engine::Object* parent);

// Adds the "shop" key to the automation dump (once per runtime):
// { "open": bool, "offers": [ { "slot", "Type", "Level", "Cost" } or null, x4 ] }; null without a
// shop.
void InstallShopDump();

}  // namespace scenes
