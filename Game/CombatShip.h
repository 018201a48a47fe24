#pragma once
// A CombatShip is the combat form of one ship piece of the board. It drops into the water when
// the wave starts (a 0.95 s arrival), then rocks; it carries the crew and weapon units that stood
// on it (Troops), takes the enemies' hits and sinks when its health is gone. Ships do not shoot;
// the defense ship taunts and the gold ship shows its coin effect every ability period.
//
// The side cannon (the upgrade tree's ship ability, Player::HasCannonShipUpgrade): once it is
// bought, every ship launched carries one cannon on its side that fires the Cannon's level-0
// shot (its attack with the Cannon's collection level and the tree's attack steps, explosive,
// the cannon projectile) at the nearest enemy once every Cannon period (8 s), the first after
// half a period, as a unit does. It needs no ammunition, is part of the hull (enemies cannot
// aim at it) and is silent while the ship is netted, arriving or sunk.
//
// Object tree (built by CombatShipTemplate in scenes/game/BattleScene): the root carries this
// component and the SortingGroup; "Ship" (ShipRenderer, scale 0..1.6, the parent of the units)
// holds "Extra" (ExtraPart, the second picture layer), "Mask" and "Net"; "Water" is the ring
// around the hull; "Lifebar" the health bar with its green and feedback fills.
//
// Pictures come from atlas "Pieces": "{AssetName}_{Level:00}_00" and the second layer "_01".
// Slot lists are positions local to the ship picture, one crew list and one weapon list per ship
// kind; the piece places its n-th unit of a family at slot n modulo the slot count.
//
// A ship is in ShipManager.Ships from its spawn until the next build phase, dead or alive; it
// only becomes IsActive when its arrival has finished.
#include <functional>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/ProjectileData.h"
#include "Game/Targetable.h"
#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class SortingGroup;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

class Piece;
class PieceData;
class Troop;

class CombatShip : public Targetable {
 public:
  using SlotList = std::vector<engine::Vec3>;
  // Called when the arrival starts, with the crew slots and the weapon slots of the ship's kind
  // (both empty for a kind without slots).
  using StartCallback =
      std::function<void(const SlotList& troopSlots, const SlotList& weaponSlots)>;

  static constexpr float k_scale = 1.6f;  // final scale of the ship picture

  engine::SortingGroup* SortingGroup = nullptr;
  engine::SpriteRenderer* ShipRenderer = nullptr;  // the ship picture; parent of the units
  engine::SpriteRenderer* Water = nullptr;         // water ring around the hull
  engine::SpriteRenderer* ExtraPart = nullptr;     // second picture layer
  engine::SpriteMask* Mask = nullptr;              // follows the ship picture
  engine::Object* Net = nullptr;                   // drawn over a netted ship
  engine::SpriteMask* MaskNet = nullptr;
  ::Piece* Piece = nullptr;  // the board piece this ship stands for
  bool Boosted = false;
  std::vector<Troop*> Troops;  // units on this ship, in spawn order (filled by the piece)
  float NetTimer = 0;          // seconds of net left; 0 when free

  // Scene data: the crew and weapon slots per ship kind (positions local to ShipRenderer).
  SlotList _basicShip1Troops, _basicShip1Weapon;
  SlotList _basicShip2Troops, _basicShip2Weapon;
  SlotList _goldShipTroops, _goldShipWeapon;
  SlotList _sniperShipTroops, _sniperShipWeapon;
  SlotList _taunterShipTroops, _taunterShipWeapon;
  SlotList _submarineShipTroops, _submarineShipWeapon;
  SlotList _ammoShipTroops, _ammoShipWeapon;
  engine::Object* _lifebar = nullptr;
  engine::SpriteRenderer* _lifebarGreen = nullptr;
  engine::SpriteRenderer* _lifebarFeedback = nullptr;

  // Called by ShipManager::Spawn. onComplete is accepted and not used.
  void Setup(::Piece* piece, StartCallback onStart, std::function<void()> onComplete);
  // The piece's attack and maximum health with the collection level; 0 without a piece.
  float GetAttack() const;
  float GetHealth() const;
  // The ship's kind (basic_ship_1 without a piece).
  PieceType Type() const;
  int Level() const;

  void DoUpdate() override;
  void CheckState() override {}
  void DoAttack(float delta) override;
  bool TakeDamage(float dmg, DamageType dmgType) override;
  void Die() override;

  // Nets the ship for `time` seconds (a new net restarts the count); its units stop attacking.
  void SetOnNet(float time);
  void ClearNet();
  // The white hit flash of the picture.
  void HitEffect();
  // Not active any more; its units are stopped, sent back under the troop pool and hidden.
  void Clean();
  // Endless rocking of the picture.
  void Idle();

  // The slot lists of a ship kind; null for a kind without slots.
  const SlotList* TroopSlots(PieceType type) const;
  const SlotList* WeaponSlots(PieceType type) const;
  // Alive and not cleaned: active, or still on its arrival. Gold ships afloat pay their coins.
  bool IsAfloat() const;
  // Seconds accumulated toward the next ability use.
  float AttackCooldownElapsed() const { return _attackCooldown; }
  // The side cannon (above): carried since the launch, and its shots fired this wave.
  bool HasSideCannon() const { return _sideCannon; }
  int SideCannonShots() const { return _sideCannonShots; }
  engine::SpriteRenderer* SideCannonRenderer = nullptr;  // its picture, made at first need

 private:
  const PieceData* ShipData() const;
  void ShowHealth(float fraction);
  void SetUpSideCannon();
  void FireSideCannon(float delta);

  engine::Sequence _shipSequence;  // arrival, rocking or sinking
  float _attackCooldown = 0;
  bool _cleaned = true;  // Clean has run since the last Setup
  bool _sideCannon = false;
  float _sideCannonDelay = 0;   // seconds toward its next shot
  float _sideCannonPeriod = 0;  // seconds between shots: the Cannon's level-0 cooldown
  int _sideCannonShots = 0;
  ProjectileData _sideCannonShot;  // what it fires (projectiles keep a pointer to it)
};
