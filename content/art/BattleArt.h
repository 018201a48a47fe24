#pragma once
// The battle's shared sprites, added to the atlases that carry them: "combat_net" to "Pieces";
// "water_ring", "lifebar_frame" and "lifebar_fill" (nine-slice), "fx_star", "fx_smoke",
// "fx_spark" (pointing up) and "fx_sparkle" to "UI".
//
// "combat_net" is placed at the ship picture's pivot (the deck's middle) and drapes the hull.
// "water_ring" is a round foam ring, 1 unit across, to be flattened onto the sea under a hull.
// The bar fill and the effect sprites are painted white to cream for tinting.
#include "content/art/SpriteTable.h"

namespace art {

void AddCombatNet(SpriteTable& table);
void AddBattleUi(SpriteTable& table);
// What every enemy draws beside its own figure, in the enemies' atlas too, so an enemy's ring,
// figure and health bar come from one page (one drawing call for a crowd on a GPU): the same
// "water_ring" as in "UI" and the same 4 x 4 "white" square as in "Background".
void AddEnemyCompanions(SpriteTable& table);

}  // namespace art
