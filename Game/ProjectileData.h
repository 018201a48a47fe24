#pragma once
// What an attack fires: its kind, damage type, flight, strikes and trail. There is no list of
// projectiles of its own: each record is made together with the piece or enemy that owns it and
// is reached through the owner's ProjectileData (and, for the skeleton boss, its
// SpecialProjectileData). Records of the catalogue live for the whole run at fixed addresses.
//
// A crew or weapon unit fires its own copy; the copy constructor leaves Hits and HitsUpgrade at 0
// and the unit sets Penetration, ExplosionArea and Hits from the template before every attack
// (template value + Level x template upgrade). An enemy writes its damage into its row's record,
// which all enemies of that row share.
#include "Game/GameTypes.h"
#include "engine/core/Math.h"

class ProjectileData {
 public:
  ::PieceType PieceType = ::PieceType::Swordman;  // not set by the catalogue
  ProjectileType Type = ProjectileType::cannon;   // selects the sprite and the effect on hit
  ::DamageType DamageType = ::DamageType::None;
  float Speed = 0;                 // world units per second, 2.5 for the Swordman's sword
  float Scale = 0;                 // display scale, 1 for every record
  float LifeTime = 0;              // seconds before the projectile expires, 5 for every record
  float Damage = 0;                // damage per strike, set by the unit or enemy that fires it
  float ParabolaHeight = 0;        // height of an arced flight in world units; 0 flies straight
  bool HasRotation = false;        // the sprite spins in flight
  int Penetration = 0;             // extra strikes on the same target at level 0
  int PenetrationUpgrade = 0;      // extra strikes per merge level
  float ExplosionArea = 0;         // size of the explosion effect at level 0 (no area damage)
  float ExplosionAreaUpgrade = 0;  // extra effect size per merge level
  int Hits = 0;                    // further enemies struck in turn at level 0 (saw blade: 2)
  int HitsUpgrade = 0;             // extra hits per merge level
  float TrailStartWidth = 0.1f;    // world units
  float TrailTime = 0.5f;          // seconds
  engine::Color TrailStartColor{1, 1, 1, 0.2f};

  ProjectileData() = default;
  // Copies every field except Hits and HitsUpgrade, which stay 0.
  ProjectileData(const ProjectileData& other);
  ProjectileData& operator=(const ProjectileData& other);
};

// One catalogue record as the catalogue tables write it: blank cells are 0 or false, and a trail
// value below 0 keeps the record's default (TrailStartColor then stays the default colour;
// otherwise it is white with trailAlpha). Every record has Scale 1 and LifeTime 5.
struct ProjectileRow {
  ProjectileType type = ProjectileType::cannon;
  ::DamageType damage = ::DamageType::None;
  float speed = 0;
  float parabolaHeight = 0;
  bool hasRotation = false;
  int penetration = 0, penetrationUpgrade = 0;
  float explosionArea = 0, explosionAreaUpgrade = 0;
  int hits = 0, hitsUpgrade = 0;
  float trailStartWidth = -1;
  float trailTime = -1;
  float trailAlpha = -1;
};

// Builds a catalogue record in place (a copy would drop the hit counts) in a store that keeps
// its address fixed for the whole run. Pieces and enemies make theirs through this one door.
ProjectileData* MakeProjectile(const ProjectileRow& row);
