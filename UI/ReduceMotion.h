#pragma once
// The player's "reduce motion" switch of the settings: while it is on, the screen never shakes,
// nothing bobs up and down on its own (hints, arrows, hands hold still where they point) and the
// victory has no confetti. Stored in the settings store as "REDUCE_MOTION", int, 1 = on
// (0 when absent), like the other switches.
namespace ReduceMotion {

inline constexpr const char* k_key = "REDUCE_MOTION";

bool On();
// Stores the choice and applies it at once.
void Set(bool on);
// Makes the animation layer's shakes follow the stored choice (each scene's settings panel does
// it when it is made, so the choice holds from the first frame of every scene).
void Apply();

}  // namespace ReduceMotion
