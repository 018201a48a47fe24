#pragma once
// The persistent set: one object, kept across scene loads, holding the five services that
// outlive every scene (sound, resource flights, effects, reward chest, tutorial overlay). Each
// service registers itself as s_Instance when it is created.
#include "engine/core/World.h"

namespace scenes {

// The template of the set.
engine::Object* PersistentSetTemplate(engine::World& world, engine::Object* parent);
// True when all five services have a live instance.
bool PersistentSetComplete();
// What the scene drivers do at creation: when any service is missing, create one copy of the
// set and (with startMusic) start the music "music" at volume 0.1. Returns whether it created.
bool EnsurePersistentSet(engine::World& world, bool startMusic = true);

}  // namespace scenes
