#pragma once
// The player's "reduce motion" switch of the settings: while it is on, the screen never shakes,
// nothing bobs up and down on its own (hints, arrows, hands hold still where they point) and the
// victory has no confetti. Stored in the settings store as "REDUCE_MOTION", int, 1 = on
// (0 when absent), like the other switches.
namespace ReduceMotion {

inline constexpr const char* k_key = "REDUCE_MOTION";

bool On();
void Set(bool on);

}  // namespace ReduceMotion
