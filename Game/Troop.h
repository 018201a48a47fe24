#pragma once
// A Troop is the combat form of one crew piece (swordsman, rifleman, bomber) or weapon piece
// (cannon, harpoon, sawblade) that stood on a ship of the board. It stands at a slot of its ship,
// under the ship picture at scale 0.82, rotated 10 degrees.
//
// It arrives (a 0.25 s pop), joins TroopManager.Troops, breathes (crew) or stands still
// (weapons). Every shot period (the piece's GetShotCooldown, 3 s for a level-0 Swordman; the
// first after half a period) it picks an enemy, the nearest one, or on a sniper ship the
// farthest, and throws or fires its projectile at it. While its ship is netted it does not
// attack. It falls off its ship (crew) or shakes and disappears (weapons) when it dies.
//
// Ammunition: crew never need any. A weapon holds at most one charge: when it has none and the
// battle's stock (GameManager.Ammo) is above 0 it takes one at once (UpdateAmmo(-1)) and turns
// white; without one it stands greyed out with the no-ammunition marker, and it fires once per
// charge. Weapons on an ammo ship fire twice as often from their second shot on.
//
// Pictures from atlas "Pieces": "{AssetName}_{Level:00}_00" (Body), "_01" (WeaponArm) and "_02"
// (WeaponArmNoWeapon).
#include <vector>

#include "Game/PieceData.h"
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

class CombatShip;
class Enemy;

class Troop : public Targetable {
 public:
  static constexpr float k_Scale = 0.82f;  // scale of a unit on its ship
  // World units above the unit that its damage numbers start from: a number rises one unit and
  // rests there, so it comes to rest over the unit's lifebar (0.95 above it), not on it.
  static constexpr float k_damageTextLift = 0.35f;

  engine::SpriteRenderer* Body = nullptr;
  engine::SpriteMask* BodyMask = nullptr;
  engine::SpriteRenderer* WeaponArm = nullptr;
  engine::SpriteMask* WeaponArmMask = nullptr;
  engine::SpriteRenderer* WeaponArmNoWeapon = nullptr;
  engine::SpriteMask* WeaponArmNoWeaponMask = nullptr;
  engine::SortingGroup* SortingGroup = nullptr;
  ::PieceData PieceData;  // the unit's piece record, its level included
  engine::Sequence AttackSequence;
  engine::Sequence TroopSequence;  // appearance, breathing or death
  std::vector<engine::Vec3> PlacePositions;
  CombatShip* ParentShip = nullptr;
  engine::Object* NoAmmo = nullptr;  // no-ammunition marker
  bool Boosted = false;
  bool HasNet = false;  // the ship is netted: no attacks
  engine::Object* _lifebar = nullptr;
  engine::SpriteRenderer* _lifebarGreen = nullptr;
  engine::SpriteRenderer* _lifebarFeedback = nullptr;

  // Called by TroopManager::Spawn; the piece then sets ParentShip, parent and slot.
  void Setup(const ::PieceData& pieceData);

  void CheckState() override;
  void DoAttack(float delta) override;
  bool TakeDamage(float dmg, DamageType dmgType) override;
  void Die() override;

  // The enemy this unit would shoot now (nearest, or farthest on a sniper ship), or null.
  Enemy* FindTarget() const;
  // Starts the attack timeline at `enemy`: the projectile leaves 0.13 s (crew) or 0.05 s
  // (weapons, spending the charge) into it.
  void AttackAction(Enemy* enemy);
  void Idle();
  // Not active any more; its timelines stop.
  void Clean();

  // Among the live, active enemies not in `distincts` (may be null), the one nearest `origin`
  // (squared distance; the earlier in EnemyManager.Enemies wins a tie); null when none.
  static Enemy* GetClosestEnemy(engine::Vec3 origin, const std::vector<Enemy*>* distincts);

  bool IsCrew() const { return PieceData.SuperType == PieceSuperType::Crew; }
  bool IsWeapon() const { return PieceData.SuperType == PieceSuperType::Weapon; }
  float MaxHealth() const { return PieceData.GetHealth(-1); }
  // A weapon holds a charge (crew: always true).
  bool HasAmmo() const { return _hasAmmo; }
  float Cooldown() const { return _cooldown; }
  float AttackDelay() const { return _attackDelay; }
  // The Id of the enemy of the latest attack while that enemy lives; else 0.
  int TargetId() const;
  // The projectile record as the latest attack rewrote it.
  const ::ProjectileData& ProjectileInfo() const { return _projectileInfo; }

 private:
  void ShowHealth(float fraction);
  Enemy* GetFarthestEnemy() const;
  // Fires the projectile at the enemy of the running attack, unless that enemy's object has
  // been handed out to another fighter since it was aimed at.
  void Shoot();
  void SetShown(engine::SpriteRenderer* r, bool shown);
  void SetFlip(bool flip);

  ::ProjectileData _projectileInfo;
  float _attackDelay = 0;  // seconds accumulated toward the next attack
  float _cooldown = 0;     // seconds between attacks
  bool _hasAmmo = false;
  Enemy* _attackTarget = nullptr;  // the enemy of the running attack
  int _attackTargetId = 0;         // its Id when it was aimed at
};
