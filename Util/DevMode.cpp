#include "Util/DevMode.h"

namespace DevMode {
namespace {
bool s_enabled = false;
}
bool Enabled() { return s_enabled; }
void SetEnabled(bool enabled) { s_enabled = enabled; }
}  // namespace DevMode
