#pragma once
// The fighters and shots of the battle as the automation dump writes them (docs/dump.md lists
// every key). Fighters are named by their Targetable::Id, a fresh number for every spawn, so a
// "target" always means the fighter that was aimed at, never a later one reusing its object.
//
//   "ships"        every ship of ShipManager.Ships, dead or alive, in spawn order
//   "troops"       every unit of TroopManager.Troops (from the end of its arrival), in order
//   "projectiles"  every live projectile of ProjectileManager.Projectiles, in order
//   "stats"        the unit stats panel: which group it shows and the texts of that group
// Each is null while its registry (or the panel) does not exist (outside the battle scene).
#include "engine/automation/DumpWriter.h"

namespace scenes {

// Each writes its key's value.
void WriteShips(engine::DumpWriter& out);
void WriteTroops(engine::DumpWriter& out);
void WriteProjectiles(engine::DumpWriter& out);
void WriteStats(engine::DumpWriter& out);

}  // namespace scenes
