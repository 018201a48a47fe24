#include "scenes/game/CombatDump.h"

#include <string>

#include "Game/CombatShip.h"
#include "Game/Projectile.h"
#include "Game/ShipManager.h"
#include "Game/Stats.h"
#include "Game/Targetable.h"
#include "Game/Troop.h"
#include "Managers/ProjectileManager.h"
#include "Managers/TroopManager.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

using engine::FloatJson;
using nlohmann::json;

namespace scenes {

namespace {

json World(const engine::Object* o) {
  const engine::Vec3 p = o->Position();
  return json::array({FloatJson(p.x), FloatJson(p.y)});
}

json IdOrNull(int id) { return id > 0 ? json(id) : json(nullptr); }

json Text(const engine::UIText* label) { return label ? json(label->text) : json(nullptr); }

}  // namespace

json DumpShips() {
  ShipManager* registry = ShipManager::s_Instance;
  if (!registry) return nullptr;
  json ships = json::array();
  for (const CombatShip* ship : registry->Ships) {
    ships.push_back({{"id", ship->Id},
                     {"Type", std::string(ToString(ship->Type()))},
                     {"Level", ship->Level()},
                     {"Health", FloatJson(ship->Health)},
                     {"maxHealth", FloatJson(ship->GetHealth())},
                     {"IsActive", ship->IsActive},
                     {"netted", ship->NetTimer > 0},
                     {"NetTimer", FloatJson(ship->NetTimer)},
                     {"world", World(ship->GetObject())}});
  }
  return ships;
}

json DumpTroops() {
  TroopManager* registry = TroopManager::s_Instance;
  if (!registry) return nullptr;
  json troops = json::array();
  for (const Troop* t : registry->Troops) {
    troops.push_back({{"id", t->Id},
                      {"Type", std::string(ToString(t->PieceData.Type))},
                      {"Level", t->PieceData.Level},
                      {"ship", IdOrNull(t->ParentShip ? t->ParentShip->Id : 0)},
                      {"Health", FloatJson(t->Health)},
                      {"maxHealth", FloatJson(t->MaxHealth())},
                      {"IsActive", t->IsActive},
                      {"hasAmmo", t->HasAmmo()},
                      {"HasNet", t->HasNet},
                      {"target", IdOrNull(t->TargetId())},
                      {"world", World(t->GetObject())}});
  }
  return troops;
}

json DumpProjectiles() {
  ProjectileManager* registry = ProjectileManager::s_Instance;
  if (!registry) return nullptr;
  json projectiles = json::array();
  for (const Projectile* p : registry->Projectiles) {
    const ProjectileData* data = p->Data();
    if (!p->IsActive || !data) continue;
    const Targetable* target = p->LiveTarget();
    projectiles.push_back({{"Type", std::string(ToString(data->Type))},
                           {"Level", p->Level()},
                           {"target", IdOrNull(target ? target->Id : 0)},
                           {"hits", p->Hits()},
                           {"world", World(p->GetObject())}});
  }
  return projectiles;
}

json DumpStats() {
  const Stats* stats = Stats::s_Instance;
  if (!stats) return nullptr;
  const std::string group = stats->ShownGroup();
  json out = {{"shown", !group.empty()}, {"group", group.empty() ? json(nullptr) : json(group)}};
  if (group == "general") {
    out["health"] = Text(stats->_generalLife);
    out["attack"] = Text(stats->_generalAttack);
  } else if (group == "ship") {
    out["name"] = Text(stats->_statName);
    out["health"] = Text(stats->_statHealth);
  } else if (group == "attackShip") {
    out["name"] = Text(stats->_statAttackName);
    out["health"] = Text(stats->_statAttackHealth);
    out["attack"] = Text(stats->_statAttackAttack);
  } else if (group == "unit") {
    out["name"] = Text(stats->_statUnitName);
    out["attack"] = Text(stats->_statUnitAttack);
    out["cooldown"] = Text(stats->_statUnitCooldown);
  }
  return out;
}

}  // namespace scenes
