#pragma once
// Process-wide state says how it is put back where it is defined, so adding a piece of it
// cannot forget its reset in a list kept elsewhere:
//
//   std::vector<Entry> s_entries;                                   // the state
//   const engine::StateReset s_entriesReset{[] { s_entries.clear(); }};  // its reset, beside it
//
// The runtime (engine/runtime) runs every reset when it is made, so a run starts as a fresh
// process does, and again when it ends, after its world is gone, so it leaves nothing behind.
// A reset marked AtEnd runs only at the end: state a caller chooses for the coming run before
// the runtime is made (the development keys of a --dev run, say).
// Resets run in the order they were registered (the order of the program's static
// initialisation); each puts back its own state alone, so the order does not matter.
namespace engine {

class StateReset {
 public:
  enum When { AtStartAndEnd, AtEnd };
  explicit StateReset(void (*reset)(), When when = AtStartAndEnd);
  StateReset(const StateReset&) = delete;
  StateReset& operator=(const StateReset&) = delete;

  // Runs the resets of a runtime's start (atStart) or of its end.
  static void RunAll(bool atStart);
  // How many resets are registered (for the tests).
  static int Count();
};

}  // namespace engine
