#pragma once
// The unit stats panel of the battle scene: a plate at the bottom of the battle canvas with the
// four groups of Stats (fleet totals, one plain ship, one ship with an attack, one unit), a
// close button "StatsCloseButton" and a button "StatsFleetButton" that switches to the fleet's
// totals. The StatsTap control that opens it from taps during a wave sits on the same object.
//
//   Stats* stats = scenes::BuildStatsPanel(world, battle.canvas->GetObject());
#include "engine/core/World.h"

class Stats;

namespace scenes {

Stats* BuildStatsPanel(engine::World& world, engine::Object* canvas);

}  // namespace scenes
