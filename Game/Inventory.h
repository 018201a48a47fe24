#pragma once
// The build-phase holder under the board: the inventory strip where bought and displaced pieces
// wait (ShopList, in order of arrival), the sell button, the shop button and the Battle button,
// and the moves between the build phase and combat. One per battle scene, published as
// Inventory::s_Instance in Awake and cleared in OnDestroy.
//
// Positions are world units for the battle camera. The holder's object rests at local height
// s_PositionY during the build phase (-3.2 at 9:16; the battle driver replaces it from the screen
// aspect) and at three times that during combat; the board container rests at height 1.4, scale 1
// in the build phase and at height -12, scale 0.6 in combat.
//
// Capacity: the strip holds k_maxShopSize footprint columns for drops aimed at it (Fits, with a
// red flash and a shake when full). Purchases and pieces sent back from the board join it without
// the test, so it can hold more.
//
// Launch (Battle): every ship piece on the board becomes a combat ship laid out in the combat
// area between Combat::MinSpawnPos and MaxSpawnPos by the rules for 1, 2, 3, 4 and 5 or more
// ships; relative positions (u, v) are fractions of that box, (0, 0) its lower-left corner.
//
// Scene references may be null; what needs a missing one is skipped.
#include <array>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class Object;
class SpriteMask;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

class Piece;
class PieceData;
class ShopPanel;
class SpriteHorizontalLayout2D;

class Inventory : public engine::Component {
 public:
  static inline Inventory* s_Instance = nullptr;
  // The holder's resting local height in the build phase (world units).
  static constexpr float k_defaultPositionY = -3.2f;  // world units, at 9:16
  static inline float s_PositionY = k_defaultPositionY;
  static constexpr float k_animationTiming = 0.25f;  // seconds for the phase moves
  static constexpr int k_maxShopSize = 8;            // strip capacity in footprint columns
  static constexpr engine::Color k_grey{0.5f, 0.5f, 0.5f, 1};
  static constexpr float k_boardBuildY = 1.4f;  // board container height, build phase
  static constexpr float k_boardCombatY = -12;  // ... and in combat
  static constexpr float k_boardCombatScale = 0.6f;
  static constexpr float k_sellShownY = -0.2f;   // sell button local height while offered
  static constexpr float k_sellHiddenY = -5.2f;  // ... and hidden
  static constexpr float k_veilAlpha = 0.9f;     // veil alpha in the build phase
  static constexpr engine::Vec3 k_backgroundRest{0, -0.24f, 0};  // backdrop after a shake

  engine::Color _redWarning{1, 0.4f, 0.4f, 1};
  engine::SpriteRenderer* _background = nullptr;        // the strip's backdrop
  engine::SpriteRenderer* _blackBackgrtound = nullptr;  // the dark full-screen veil
  // Scene references with no role in the logic.
  engine::Object* _inventoryWidget = nullptr;
  engine::Object* _catalogs = nullptr;
  engine::Object* _summonButtonImage = nullptr;
  bool _shopSteppedAside = false;
  bool _buildPhaseOpen = false;  // the sell button hid the shop button while it is offered
  engine::Object* CostImage = nullptr;
  engine::Object* CostRedImage = nullptr;
  engine::Button* _closeButton = nullptr;   // the shop's close button: disabled at launch
  ::ShopPanel* Shop = nullptr;              // what the shop button opens (else the battle's)
  engine::Template PieceTemplate;           // a fresh piece (Setup gives it its record)
  engine::Object* ShopContainer = nullptr;  // parent of the strip's pieces
  // The strip's window: pieces in the strip are drawn only inside it, so a long row scrolls
  // under the strip's ends instead of spilling over its frame (null: nothing is clipped).
  engine::SpriteMask* StripMask = nullptr;
  SpriteHorizontalLayout2D* Layout = nullptr;
  engine::SpriteRenderer* BattleButtonImage = nullptr;
  engine::SpriteRenderer* SummonButtonImage = nullptr;  // the shop button
  engine::Object* Sell = nullptr;
  engine::SpriteRenderer* SellImage = nullptr;
  engine::TextRenderer* SellText = nullptr;  // "SELL\n{0}<sprite=1>"
  std::vector<Piece*> ShopList;              // the strip's pieces, in order of arrival
  std::vector<engine::Vec2> usedPositions;   // relative slots taken in the current launch
  // Slots for five or more ships: three columns of relative positions (u, v).
  std::array<std::vector<engine::Vec2>, 3> ShipPositions{{
      {{0, 0}, {0, 0.33f}, {0, 0.66f}, {0, 1}},
      {{0.5f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.75f}},
      {{1, 0}, {1, 0.33f}, {1, 0.66f}, {1, 1}},
  }};

  // Opens a build phase (the battle flow calls it at every build phase).
  void Init();
  // The stage's free basic ship, added to the strip.
  void AddStartingPiece();
  // Puts a piece into the strip (no capacity test) and re-lays it.
  void AddPiece(Piece* piece);
  // Takes a piece out of the strip (nothing when it is not there). Does not re-lay.
  void RemovePiece(Piece* piece);
  void UpdateArrows();
  void UpdateBattleButton();
  // Whether the piece's columns fit into the strip; warns (red flash, shake) when not.
  bool Fits(Piece* piece);
  // Footprint columns taken by the strip's pieces.
  int CurrentInventorySize() const;
  void ShowSell(Piece* piece);
  void HideSell();
  void OpenShop();
  void Battle();
  // True from the build phase's opening (Init) until the fleet launches: the Battle button is
  // offered and answers only then, so a press in the moment a new build phase begins (before the
  // strip is back and last wave's ships are cleared) cannot launch a fleet that Init then clears.
  bool BuildPhaseOpen() const { return _buildPhaseOpen; }
  // The build phase is open and the holder has come to rest at its height: what stands beside
  // the strip's buttons may show now without being left behind while the strip slides in.
  bool StripInPlace() const { return _buildPhaseOpen && !_holderMove.IsActive(); }
  void SpawnShips();
  // A new piece from PieceTemplate with a copy of `data`, under ShopContainer (not yet added).
  Piece* CreatePiece(const PieceData& data);

  // The relative slot (u, v) of each ship for a fleet of n ships, given each ship's board anchor
  // in registry order. Used by SpawnShips; (-1, -1) when no slot is left.
  std::vector<engine::Vec2> LayoutFleet(const std::vector<Vector2Int>& anchors);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The slot of ShipPositions a board anchor prefers (the first the search for 5+ ships tries).
  engine::Vec2 PreferredSlot(Vector2Int anchor) const;
  void KillSellTweens();

  engine::Tween _sellFade, _sellMove, _sellText;
  engine::Tween _warnColor, _warnShake;
  engine::Tween _backdropTween;
  engine::Tween _holderMove;  // the holder's move to its build-phase height
};
