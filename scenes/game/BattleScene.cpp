#include "scenes/game/BattleScene.h"

namespace scenes {

BattleSceneParts BuildBattle(engine::World&, engine::Object*) { return {}; }
engine::Object* CombatShipTemplate(engine::World& world, engine::Object* parent) {
  return world.Create("CombatShip", parent);
}
engine::Object* TroopTemplate(engine::World& world, engine::Object* parent) {
  return world.Create("Troop", parent);
}
engine::Object* EnemyTemplate(engine::World& world, engine::Object* parent) {
  return world.Create("Enemy", parent);
}
engine::Object* ProjectileTemplate(engine::World& world, engine::Object* parent) {
  return world.Create("Projectile", parent);
}
void InstallBattleDump() {}

}  // namespace scenes
