#include "Util/DevMode.h"

#include "engine/core/StateReset.h"

namespace DevMode {
namespace {
bool s_enabled = false;
// Chosen for a run before its runtime is made (fleetforge --dev, a replay of a --dev run): put
// back when the runtime ends (engine/core/StateReset.h).
const engine::StateReset s_enabledReset{[] { s_enabled = false; }, engine::StateReset::AtEnd};
}  // namespace
bool Enabled() { return s_enabled; }
void SetEnabled(bool enabled) { s_enabled = enabled; }
}  // namespace DevMode
