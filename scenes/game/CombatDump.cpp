/*
 * Writes the state of ships, troops, projectiles and the stats panel as values into a DumpWriter
 * that the caller has already given a key. Each writer looks up its singleton, writes null if
 * there is none, and otherwise reads the live objects without changing them. The three lists come
 * out as arrays of objects, the panel as a single object. Small helpers write the parts they
 * share, so a missing reference or label becomes null and its key stays in place.
 */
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

using engine::DumpWriter;

namespace scenes {

namespace {

void World(DumpWriter& out, const engine::Object* o) {
  const engine::Vec3 p = o->Position();
  out.Key("world");
  out.BeginArray();
  out.Float(p.x);
  out.Float(p.y);
  out.End();
}

// Ids start above zero here: callers pass 0 for "no fighter", which comes out as null.
void IdOrNull(DumpWriter& out, const char* key, int id) {
  out.Key(key);
  if (id > 0)
    out.Value(id);
  else
    out.Null();
}

// A missing label gives null, while a label with no text still gives an empty string.
void Text(DumpWriter& out, const char* key, const engine::UIText* label) {
  out.Key(key);
  if (label)
    out.String(label->text);
  else
    out.Null();
}

}  // namespace

void WriteShips(DumpWriter& out) {
  ShipManager* registry = ShipManager::s_Instance;
  if (!registry) return out.Null();
  out.BeginArray();
  for (const CombatShip* ship : registry->Ships) {
    out.BeginObject();
    // "netted" is derived from the timer: 1.5 left gives true, 0 gives false.
    out.Field("id", ship->Id)
        .Field("Type", ToString(ship->Type()))
        .Field("Level", ship->Level())
        .FloatField("Health", ship->Health)
        .FloatField("maxHealth", ship->GetHealth())
        .Field("IsActive", ship->IsActive)
        .Field("netted", ship->NetTimer > 0)
        .FloatField("NetTimer", ship->NetTimer);
    World(out, ship->GetObject());
    out.End();
  }
  out.End();
}

void WriteTroops(DumpWriter& out) {
  TroopManager* registry = TroopManager::s_Instance;
  if (!registry) return out.Null();
  out.BeginArray();
  for (const Troop* t : registry->Troops) {
    out.BeginObject();
    out.Field("id", t->Id)
        .Field("Type", ToString(t->PieceData.Type))
        .Field("Level", t->PieceData.Level);
    IdOrNull(out, "ship", t->ParentShip ? t->ParentShip->Id : 0);
    out.FloatField("Health", t->Health)
        .FloatField("maxHealth", t->MaxHealth())
        .Field("IsActive", t->IsActive)
        .Field("hasAmmo", t->HasAmmo())
        .Field("HasNet", t->HasNet);
    IdOrNull(out, "target", t->TargetId());
    World(out, t->GetObject());
    out.End();
  }
  out.End();
}

void WriteProjectiles(DumpWriter& out) {
  ProjectileManager* registry = ProjectileManager::s_Instance;
  if (!registry) return out.Null();
  out.BeginArray();
  for (const Projectile* p : registry->Projectiles) {
    const ProjectileData* data = p->Data();
    // Inactive entries can still be in the list, and the type below is read through data, so both
    // cases are skipped and the array may be shorter than the registry's list.
    if (!p->IsActive || !data) continue;
    const Targetable* target = p->LiveTarget();
    out.BeginObject();
    out.Field("Type", ToString(data->Type)).Field("Level", p->Level());
    // A shot whose target is gone stays in the dump, with a null target.
    IdOrNull(out, "target", target ? target->Id : 0);
    out.Field("hits", p->Hits());
    World(out, p->GetObject());
    out.End();
  }
  out.End();
}

void WriteStats(DumpWriter& out) {
  const Stats* stats = Stats::s_Instance;
  if (!stats) return out.Null();
  const std::string group = stats->ShownGroup();
  out.BeginObject();
  out.Field("shown", !group.empty());
  out.Key("group");
  if (group.empty())
    out.Null();
  else
    out.String(group);
  // The remaining keys depend on the group: "ship" has no attack, "unit" has a cooldown but no
  // health. With no group, or a name not matched here, the object ends after "shown" and "group".
  if (group == "general") {
    Text(out, "health", stats->_generalLife);
    Text(out, "attack", stats->_generalAttack);
  } else if (group == "ship") {
    Text(out, "name", stats->_statName);
    Text(out, "health", stats->_statHealth);
  } else if (group == "attackShip") {
    Text(out, "name", stats->_statAttackName);
    Text(out, "health", stats->_statAttackHealth);
    Text(out, "attack", stats->_statAttackAttack);
  } else if (group == "unit") {
    Text(out, "name", stats->_statUnitName);
    Text(out, "attack", stats->_statUnitAttack);
    Text(out, "cooldown", stats->_statUnitCooldown);
  }
  out.End();
}

}  // namespace scenes
