#pragma once
// Where the parts of an enemy's pictures sit, so a scene can put them together.
//
// Every picture of one kind ("Enemies" atlas) shares one canvas: the same size in world units and
// the same drawing frame, whose origin is the enemy's own position. Whole pictures (creature
// frames "{Type}_{FF}", "_Body", "_Platform") have their pivot there and are placed at the
// enemy's origin. Arms ("_ArmR", "_ArmL", "_Arm", "CreatureBoss_Arm1" and "_Arm2") have their
// pivot at the shoulder or root they turn about: place each at its offset below, relative to
// the enemy's origin (world units at scale 1, y up), and it lines up with the body at rest.
// Enemies face left. Ordinary kinds stand about 1.6 units tall with the waterline 0.72 below the
// origin; bosses about 4 units with the waterline 1.8 below it.
//
// "CreatureBoss_Tentacle" is the tentacle of the creature boss's strike, pivot at its foot in the
// water. "CreatureBoss_00", "SkeletonBoss_00" and "ZombieBoss_00" serve as the boss bar's heads
// (the skeleton and zombie ones are portraits painted for it).
#include <cairo.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace art {

struct EnemyLayout {
  engine::Vec2 size;             // world units of every picture of the kind
  engine::Vec2 pivot;            // the enemy's origin inside the canvas, 0..1, (0, 0) bottom-left
  engine::Vec2 shoulderR{0, 0};  // "_ArmR" / "_Arm" (creature boss: "_Arm1")
  engine::Vec2 shoulderL{0, 0};  // "_ArmL" (creature boss: "_Arm2")
};

// The layout of a kind by its InternalName; an unknown name gets the ordinary kinds' layout.
EnemyLayout EnemyLayoutOf(const std::string& internalName);
// The nine InternalNames, in the enemy type's order.
const std::vector<std::string>& EnemyInternalNames();
// A boss's head in a round frame filling w × h: 0 the kraken, 1 the skeleton captain, 2 the
// zombie captain (the boss bar's heads and the level path's boss stages).
void PaintBossPortrait(cairo_t* cr, int w, int h, int world);

}  // namespace art
