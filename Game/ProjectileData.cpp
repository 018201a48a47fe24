#include "Game/ProjectileData.h"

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
  Hits = 0;
  HitsUpgrade = 0;
  TrailStartWidth = other.TrailStartWidth;
  TrailTime = other.TrailTime;
  TrailStartColor = other.TrailStartColor;
  return *this;
}
