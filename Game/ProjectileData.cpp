/*
 * Builds projectile records and defines what copying one means. MakeProjectile turns a table row
 * into a record held in a static store and returns a pointer to it, so the caller refers to the
 * record without owning or freeing it. Copying and assigning carry over the flight, strike and
 * trail values but leave both hit counts at 0, which is why a record that needs its counts has to
 * be built in place or given them afterwards.
 */
#include "Game/ProjectileData.h"

#include <deque>

ProjectileData* MakeProjectile(const ProjectileRow& row) {
  // A deque never moves what it holds, so every owner may keep a pointer to its record.
  static std::deque<ProjectileData> s_records;
  // The record starts from the class defaults inside the store and is then filled through the
  // reference, so Hits and HitsUpgrade from the row survive.
  ProjectileData& p = s_records.emplace_back();
  p.Type = row.type;
  p.DamageType = row.damage;
  p.Speed = row.speed;
  p.Scale = 1;
  p.LifeTime = 5;
  p.ParabolaHeight = row.parabolaHeight;
  p.HasRotation = row.hasRotation;
  p.Penetration = row.penetration;
  p.PenetrationUpgrade = row.penetrationUpgrade;
  p.ExplosionArea = row.explosionArea;
  p.ExplosionAreaUpgrade = row.explosionAreaUpgrade;
  p.Hits = row.hits;
  p.HitsUpgrade = row.hitsUpgrade;
  // The test is for a negative value, so 0 is a real setting: a trailTime of 0 gives a trail time
  // of 0, while -1 leaves the default 0.5.
  if (row.trailStartWidth >= 0) p.TrailStartWidth = row.trailStartWidth;
  if (row.trailTime >= 0) p.TrailTime = row.trailTime;
  if (row.trailAlpha >= 0) p.TrailStartColor = engine::Color(1, 1, 1, row.trailAlpha);
  return &p;
}

// Hits and HitsUpgrade are absent from this list and so take their in-class 0. A field added to
// the class has to be added here and in the assignment, or copies silently get its default.
ProjectileData::ProjectileData(const ProjectileData& other)
    : PieceType(other.PieceType),
      Type(other.Type),
      DamageType(other.DamageType),
      Speed(other.Speed),
      Scale(other.Scale),
      LifeTime(other.LifeTime),
      Damage(other.Damage),
      ParabolaHeight(other.ParabolaHeight),
      HasRotation(other.HasRotation),
      Penetration(other.Penetration),
      PenetrationUpgrade(other.PenetrationUpgrade),
      ExplosionArea(other.ExplosionArea),
      ExplosionAreaUpgrade(other.ExplosionAreaUpgrade),
      TrailStartWidth(other.TrailStartWidth),
      TrailTime(other.TrailTime),
      TrailStartColor(other.TrailStartColor) {}

ProjectileData& ProjectileData::operator=(const ProjectileData& other) {
  // Assignment behaves as a fresh copy: the hit counts are the new owner's to set.
  PieceType = other.PieceType;
  Type = other.Type;
  DamageType = other.DamageType;
  Speed = other.Speed;
  Scale = other.Scale;
  LifeTime = other.LifeTime;
  Damage = other.Damage;
  ParabolaHeight = other.ParabolaHeight;
  HasRotation = other.HasRotation;
  Penetration = other.Penetration;
  PenetrationUpgrade = other.PenetrationUpgrade;
  ExplosionArea = other.ExplosionArea;
  ExplosionAreaUpgrade = other.ExplosionAreaUpgrade;
  // Unlike a new object, the target may already hold counts, so they must be cleared explicitly.
  Hits = 0;
  HitsUpgrade = 0;
  TrailStartWidth = other.TrailStartWidth;
  TrailTime = other.TrailTime;
  TrailStartColor = other.TrailStartColor;
  return *this;
}
