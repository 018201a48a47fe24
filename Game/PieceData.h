#pragma once
// One kind of piece the player can buy, place, merge and fight with. PieceList holds one template
// per kind (15; Sail has none), built on first use and never changed; the list order is the order
// of the collection and reward screens. Board pieces, shop offers and units never point at a
// template: they hold their own copy and change its Level.
//
// Cells are (x, y) pairs relative to the anchor cell (0, 0): x counts columns to the right, y rows
// upward; every footprint contains (0, 0). A copy shares FootprintData, ConnectionData and the
// ProjectileData record with its template (they point into the catalogue, which lives for the
// whole run); nothing may change them through a copy. ConnectionData is empty for every kind
// that is not a ship.
//
// Stats come from the record plus the player's profile (Player): each merge level multiplies
// attack and health by 1.6, each upgrade-tree increment adds 10 % of the merged value, and each
// collection level adds one twelfth of the base value. All stat arithmetic is single precision.
// GetAttack, GetHealth and GetShotCooldown never allocate once the profile is loaded.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Game/Footprint.h"
#include "Game/GameTypes.h"
#include "Game/ProjectileData.h"
#include "engine/core/Math.h"

class PieceData {
 public:
  PieceType Type = PieceType::Swordman;  // unique within PieceList
  PieceSuperType SuperType = PieceSuperType::Ship;
  // Base of the sprite names in atlas "Pieces": board sprite "{AssetName}_piece_{Level:00}".
  std::string AssetName;
  std::span<const Vector2Int> FootprintData;   // cells covered, relative to the anchor
  std::span<const Vector2Int> ConnectionData;  // ships: deck cells next to the hull; else empty
  std::string Back;                            // board tile under the piece: "{Back}_{Level:00}"
  int StageUnlock = 0;  // first profile stage (0-based) from which the kind is offered
  int PowerUnlock = 0;  // kept and copied; nothing reads it
  std::string Name;
  std::string Description;
  int Level = 0;             // merge level of this copy; 0 in every template
  int BaseCost = 0;          // coins at level 0: 3 for crew and weapons, 6 for ships
  int EffectValue = 0;       // ammunition: ammo per wave at level 0; food: regeneration in percent
  float _health = 0;         // base health, 6 for a Swordman
  float _healthUpgrade = 0;  // kept and copied; no formula reads it
  float _attack = 0;         // base attack, 1.5 for a Swordman
  float _attackUpgrade = 0;  // kept and copied; no formula reads it
  float _shotCooldown = 0;   // seconds between actions at level 0, 3 for a Swordman
  float _shotCooldownUpgrade = 0;  // seconds taken off _shotCooldown per merge level
  const ::ProjectileData* ProjectileData = nullptr;  // crew and weapons only; else none
  std::optional<std::string> ExtraSprite;            // kept and copied; nothing reads it
  engine::Vec2 LifePosition;  // ships: local position of the health bar in combat
  int Height = 0;             // FootprintRows(FootprintData)
  int Width = 0;              // FootprintColumns(FootprintData)

  // Upgrade-tree thresholds: each entry that Player::UpgradeLevel reaches raises the merge cap
  // by one. All five are 0, so the cap is 5.
  static constexpr std::array<int, 5> MergeUnlock{0, 0, 0, 0, 0};

  PieceData() = default;  // an empty record, used to build the templates
  // Copies every field (Level and the shared references included) and recomputes Height and
  // Width from the footprint.
  PieceData(const PieceData& other);
  PieceData& operator=(const PieceData& other);

  // The catalogue, in collection order.
  static const std::vector<PieceData>& PieceList();
  // The template of a kind, or nullptr (Sail, or a number outside PieceType).
  static const PieceData* Find(PieceType type);

  // atLevel is a collection level; a negative value means the kind's own (UpgradeLevel).
  float GetAttack(int atLevel) const;
  float GetHealth(int atLevel) const;
  // Seconds between actions at this copy's Level.
  float GetShotCooldown() const;

  int Price() const;         // coins: round half to even (1.6^Level x BaseCost)
  int Value() const;         // sell value: ceiling(Price x 0.5)
  int GoldCoinGen() const;   // coins a gold ship pays per wave: truncate((Level + 1)^1.6)
  int AmmoGen() const;       // truncate(2^Level x EffectValue)
  int UpgradeLevel() const;  // the kind's permanent collection level (Player::GetPieceLevel)
  int ShopHeight() const;    // rows of the shop's information window for this kind
};
