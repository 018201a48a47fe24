#include "Game/Projectile.h"

void Projectile::Setup(const ProjectileData* info, engine::Vec3, Targetable* target, int level,
                       int, std::vector<Enemy*>*) {
  _data = info;
  _target = target;
  _level = level;
}
void Projectile::DoUpdate(float) {}
void Projectile::DoEffect() {}
void Projectile::Die() { IsActive = false; }
