/*
 * Keeps the reduce-motion flag in the settings store and turns it into a shake scale of 0 or 1 for
 * the tweens.
 */
#include "UI/ReduceMotion.h"

#include "engine/anim/Tweens.h"
#include "engine/store/SettingsStore.h"

namespace ReduceMotion {

bool On() { return engine::SettingsStore::Get().GetInt(k_key, 0) == 1; }

void Set(bool on) {
  engine::SettingsStore::Get().SetInt(k_key, on ? 1 : 0);
  Apply();
}

void Apply() { engine::Tweens::SetShakeScale(On() ? 0.0f : 1.0f); }

}  // namespace ReduceMotion
