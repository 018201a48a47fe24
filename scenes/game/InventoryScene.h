#pragma once
// Builds the inventory part of the battle scene "Game": the holder (Inventory) under the board
// with the strip's backdrop, the row of waiting pieces (layout and sideways scroller), the sell
// button, the shop button and the Battle button, and the dark veil behind the board.
//
//   InventorySceneParts inv = scenes::BuildInventory(world, nullptr);
//   inv.inventory->PieceTemplate = board.pieceTemplate;   // the lead wires the neighbours
//   inv.inventory->Shop = shop.panel;                      // what the shop button opens
//   inv.inventory->_closeButton = shop.closeButton;        // disabled when the fleet launches
//
// The buttons are world sprites that move with the holder; each has an invisible interface
// button (an engine::Button named "ShopButton" / "BattleButton") that follows it on screen, so a
// tap and the automation script's `click NAME` both press it. The sell button ("SellButton") is
// a drop target for a dragged piece, not a tap button.
//
// Positions are world units for the battle camera (orthographic size 7, 9:16): the holder rests
// at (0, Inventory::s_PositionY), the strip's row at the holder's height, the buttons below it.
#include "engine/core/World.h"

namespace engine {
class Button;
class Canvas;
class Object;
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

class Inventory;
class SpriteHorizontalLayout2D;
class SpriteScrollRect2D;

namespace scenes {

struct InventorySceneParts {
  Inventory* inventory = nullptr;    // on the holder; Inventory::s_Instance
  engine::Object* holder = nullptr;  // moves between build phase and combat
  engine::Object* strip = nullptr;   // ShopContainer: the waiting pieces' parent
  SpriteHorizontalLayout2D* layout = nullptr;
  SpriteScrollRect2D* scroller = nullptr;
  engine::SpriteRenderer* background = nullptr;  // the strip's backdrop
  engine::SpriteRenderer* veil = nullptr;        // the dark veil behind the board
  engine::Object* sellArea = nullptr;            // "SellButton" (hidden below the screen at rest)
  engine::Object* shopButton = nullptr;          // world sprite of the shop (summon) button
  engine::Object* battleButton = nullptr;        // world sprite of the Battle button
  engine::Button* shopButtonWidget = nullptr;    // "ShopButton": the tap target
  engine::Button* battleButtonWidget = nullptr;  // "BattleButton"
  engine::Canvas* canvas = nullptr;              // carries the two tap targets
};

// Builds the inventory part under `parent` (null: scene roots). Needs the main camera for the
// tap targets only once the scene runs.
InventorySceneParts BuildInventory(engine::World& world, engine::Object* parent);

// Adds the "inventory" key to the automation dump (once per runtime): the strip's pieces in
// order, each { "id", "Type", "Level", "world": [x, y] }; null without an inventory.
void InstallInventoryDump();

}  // namespace scenes
