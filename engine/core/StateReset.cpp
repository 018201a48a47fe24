#include "engine/core/StateReset.h"

#include <vector>

namespace engine {

namespace {

struct Registered {
  void (*reset)();
  StateReset::When when;
};

// Made on first use: registrations run during static initialisation, in any order of files.
std::vector<Registered>& Resets() {
  static std::vector<Registered> resets;
  return resets;
}

}  // namespace

StateReset::StateReset(void (*reset)(), When when) { Resets().push_back({reset, when}); }

void StateReset::RunAll(bool atStart) {
  for (const Registered& r : Resets())
    if (!atStart || r.when == AtStartAndEnd) r.reset();
}

int StateReset::Count() { return int(Resets().size()); }

}  // namespace engine
