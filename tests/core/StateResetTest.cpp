/*
 * Checks how state is kept from leaking between runs, either by registered reset callbacks that
 * RunAll fires or by a Context that owns one value per type and destroys them with itself.
 */
#include <gtest/gtest.h>

#include "engine/core/StateReset.h"

namespace {

int s_counter = 7;       // state put back at a run's start and end
int s_chosenForRun = 0;  // state a caller chooses before a run: put back at its end only
// Constructing these at static initialisation registers them, before any test runs.
const engine::StateReset s_counterReset{[] { s_counter = 0; }};
const engine::StateReset s_chosenReset{[] { s_chosenForRun = 0; }, engine::StateReset::AtEnd};

}  // namespace

TEST(StateReset, EveryRegisteredResetRunsAtTheEndAndTheStartSparesWhatARunWasGiven) {
  // At least two, as other code linked into the test program may register its own.
  ASSERT_GE(engine::StateReset::Count(), 2);
  s_counter = 5;
  s_chosenForRun = 1;
  engine::StateReset::RunAll(/*atStart=*/true);
  EXPECT_EQ(s_counter, 0);
  EXPECT_EQ(s_chosenForRun, 1) << "chosen before the run's start, kept for the run";
  s_counter = 5;
  engine::StateReset::RunAll(/*atStart=*/false);
  EXPECT_EQ(s_counter, 0);
  EXPECT_EQ(s_chosenForRun, 0);
}

#include "engine/core/Context.h"

namespace {

struct Counter {
  int value = 0;
};
// The count is static so that it can be read after the instance is destroyed.
struct Watcher {
  static inline int gone = 0;
  ~Watcher() { ++gone; }
};

}  // namespace

TEST(Context, EachContextHoldsItsOwnStateAndDestroysItWithItself) {
  engine::Context& process = engine::Context::Current();
  process.Get<Counter>().value = 3;
  {
    engine::Context run;
    engine::Context::Use(&run);
    EXPECT_EQ(engine::Context::Current().Get<Counter>().value, 0) << "a run starts from nothing";
    engine::Context::Current().Get<Counter>().value = 9;
    engine::Context::Current().Get<Watcher>();
    // Makes the process context current again before run is destroyed, so Current never refers to
    // a dead context.
    engine::Context::Use(nullptr);
  }
  EXPECT_EQ(Watcher::gone, 1) << "a run's state goes with its context";
  EXPECT_EQ(engine::Context::Current().Get<Counter>().value, 3);
  process.Clear();
  EXPECT_EQ(engine::Context::Current().Get<Counter>().value, 0);
}
