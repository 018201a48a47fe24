#pragma once
// A Troop is the combat form of one crew piece (swordsman, rifleman, bomber) or weapon piece
// (cannon, harpoon, sawblade) that stood on a ship of the board. It stands at a slot of its ship,
// under the ship picture at scale 0.82, rotated 10 degrees.
//
// This is the unit's first form: it arrives (a 0.25 s pop), joins TroopManager.Troops, breathes
// (crew) or stands still (weapons), takes damage and heals, and falls off its ship when it dies.
// Choosing targets and firing come with the projectiles.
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

  void CheckState() override {}
  void DoAttack(float delta) override;
  bool TakeDamage(float dmg, DamageType dmgType) override;
  void Die() override;

  void Idle();
  // Not active any more; its timelines stop.
  void Clean();

  bool IsCrew() const { return PieceData.SuperType == PieceSuperType::Crew; }
  bool IsWeapon() const { return PieceData.SuperType == PieceSuperType::Weapon; }
  float MaxHealth() const { return PieceData.GetHealth(-1); }

 private:
  void ShowHealth(float fraction);

  ::ProjectileData _projectileInfo;
  float _attackDelay = 0;  // seconds accumulated toward the next attack
  float _cooldown = 0;     // seconds between attacks
  bool _hasAmmo = false;
};
