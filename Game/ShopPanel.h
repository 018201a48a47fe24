#pragma once
// The shop: a pop-up panel of four offers (ShopItem) from which the player buys pieces with coins
// during the build phase. It decides which catalogue records are offered for the current wave
// and at which rarity (the rarity is the offered piece's merge level, so it sets the price),
// rerolls the whole stock for Cost coins, and opens and closes with a fade and pop-in.
//
// Stock. Init draws the first stock once when the battle scene starts (no ship in it); later
// only a reroll (Refresh) draws again. A bought offer stays sold out until the next reroll; waves
// do not restock. On the first stages (profile stage 1 or less) only the first two slots hold
// offers. The wave used by the draw is the battle's wave counter (0 for a stage's first wave,
// -1 before it, which draws like 0).
//
// Random draws come from the engine's global generator; the order of the offers from
// ExtensionTools::Shuffle.
//
// ItemInfo is the offer whose info card is open, shared by all slots, so at most one card is
// open. The panel is hidden between Close and Open. Scene references may be null; what needs a
// missing one is skipped. Coins are read and paid through GameManager::s_Instance.
#include <array>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class CanvasGroup;
class Object;
class UIText;
}  // namespace engine

class PieceData;
class ShopItem;

class ShopPanel : public engine::Component {
 public:
  // The panel of the loaded battle scene (for the automation dump and the tutorial).
  static inline ShopPanel* s_Instance = nullptr;
  // The offer whose info card is open, or null.
  static inline ShopItem* ItemInfo = nullptr;
  static constexpr int k_shopSize = 4;
  static constexpr int Cost = 2;               // coins per reroll
  static constexpr float k_fadeTime = 0.3f;    // seconds of the panel's fade in and out
  static constexpr float k_popInTime = 0.4f;   // seconds of each part's pop-in (OutBack)
  static constexpr float k_popOutTime = 0.2f;  // seconds of each part's shrink on close

  // Scene references.
  std::array<ShopItem*, k_shopSize> ShopItems{};  // the four slots, in screen order
  engine::Button* CloseButton = nullptr;
  engine::Button* RerollButton = nullptr;
  engine::UIText* _refreshCost = nullptr;       // the reroll price label, "2"
  engine::Object* _refreshLock = nullptr;       // padlock over its coin while the coins are short
  engine::Object* _shopWidget = nullptr;        // the panel body
  engine::CanvasGroup* _canvasGroup = nullptr;  // on the panel: shown, hidden and faded

  // Draws the first stock (Draw(true)). The battle flow calls it once, on its first frame.
  void Init();
  // Shows the panel (the inventory's shop button).
  void Open();
  // Hides the panel (the close button, and after every purchase).
  void Close();
  // The reroll: for Cost coins, a whole new stock. Nothing when the coins are short.
  void Refresh();
  // Fills the four slots for the current wave (see the class comment).
  void Draw(bool firstDraw);
  // Sets the last `qty` slots sold out (indices 3 down to 4 - qty).
  void DisableSlots(int qty);
  // Empties every slot's record without touching the pictures.
  void CleanShopItems();
  // Closes the open info card, except while a new player's tutorial needs it open (up to the
  // phase StartCombat).
  void HideInfoWindow();
  // Gives every slot the piece template its purchases are copied from.
  void SetPieceTemplate(const engine::Template& pieceTemplate);

  // Whether the panel is open (from Open until Close).
  bool IsOpen() const { return _isOpen; }

  // The records that fit the wave: unlocked non-ships (StageUnlock at most the player's stage)
  // whose larger extent is at most MaxSizeAllowedForWave; at wave 0 or less no ammunition or
  // food either. Catalogue order. The pointers are into the catalogue.
  static std::vector<const PieceData*> GetAvailablePiecesForWave(int wave);
  // Largest extent in cells: 1 up to wave 0, 2 at wave 1, 4 at wave 2, 99 from wave 3.
  static int MaxSizeAllowedForWave(int wave);
  // Chance that a reroll offers a ship: 1 up to wave 1, 0.9 at 2, 0.8 at 3, 0.75 from 4.
  static float ShipProbabilityForWave(int wave);
  // A rarity rolled with the wave's weights (one draw of engine::Random::Value).
  // The wave's roll, then the tree's luck: each Luck step (Player::LuckIncrement) gives the
  // rolled level a k_luckPerStep chance to come one level higher (up to Legendary).
  static PieceRarity GetRandomRarity(int wave);
  static constexpr float k_luckPerStep = 0.05f;  // the slot's "+5%"
  // The luck part alone: `rarity`, or one more with the luck's chance (a draw only with luck).
  static int LuckyStep(int rarity);
  // The weights of Common .. Legendary at a wave (the row for wave 3 adds up to 0.95: the rest
  // rolls Common).
  static std::array<float, 5> RarityWeights(int wave);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void KillPanelTweens();
  void RefreshCostColor();
  void UpdateAllVisuals();

  bool _isOpen = false;
  engine::Tween _fade, _bodyScale, _closeScale, _rerollScale;
};
