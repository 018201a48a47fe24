// The browser page's drawing density under animation frames of given lengths: it steps down only
// when the frames shown stay slow, ignores lone long frames and pauses, steps back up after a
// while with room, and waits longer after a try up that did not hold.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/DrawScale.h"

using engine::DrawScale;

namespace {

// `seconds` of animation frames `tickMs` apart, the game drawing in every `every`-th of them; with
// `spikeMs`, every 20th frame takes that long. How many times the scale changed.
int Play(DrawScale& s, double seconds, double tickMs, int every, double spikeMs = 0) {
  int changes = 0;
  const int ticks = int(seconds * 1000 / tickMs + 0.5);
  for (int i = 0; i < ticks; ++i)
    changes += s.Tick(spikeMs > 0 && i % 20 == 19 ? spikeMs : tickMs, i % every == every - 1);
  return changes;
}

// The game's 30 frames a second on a device that keeps up: a 60 Hz display, every other frame.
int Fast(DrawScale& s, double seconds) { return Play(s, seconds, 1000.0 / 60, 2); }
// A device that cannot: each drawn frame takes `ms` and holds the next animation frame back.
int Slow(DrawScale& s, double seconds, double ms = 90) { return Play(s, seconds, ms, 1); }

}  // namespace

TEST(DrawScale, FollowsTheFramesShown) {
  struct Step {
    enum { Fast, Slow, Middling } kind;
    double seconds;
    int levelAfter;
  };
  struct Case {
    const char* what;
    double lowest;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"a device that keeps up keeps the full density", 1.0 / 3, {{Step::Fast, 30, 0}}},
      {"slow frames step down a window at a time, to the lowest level and no further",
       1.0 / 3,
       {{Step::Slow, 1.6, 1}, {Step::Slow, 1.6, 2}, {Step::Slow, 20, 2}}},
      {"a short slow patch is less than a window",
       1.0 / 3,
       {{Step::Slow, 0.4, 0}, {Step::Fast, 10, 0}}},
      {"the lowest level keeps a pixel per CSS pixel (ratio 1.5)",
       1.0 / 1.5,
       {{Step::Slow, 20, 1}}},
      {"a ratio of 1 never steps down", 1.0, {{Step::Slow, 20, 0}}},
      {"room for three windows steps back up, a level at a time",
       1.0 / 3,
       {{Step::Slow, 3.2, 2}, {Step::Fast, 3.1, 2}, {Step::Fast, 1.55, 1}, {Step::Fast, 4.6, 0}}},
      {"frames within the budget that fill the display's frames stay where they are",
       1.0 / 3,
       {{Step::Slow, 1.6, 1}, {Step::Middling, 30, 1}}},
  };
  for (const Case& c : cases) {
    DrawScale s(c.lowest);
    int step = 0;
    for (const Step& st : c.steps) {
      if (st.kind == Step::Fast) Fast(s, st.seconds);
      if (st.kind == Step::Slow) Slow(s, st.seconds);
      // Drawing takes about 30 ms: each drawn frame holds the animation frame after it back.
      if (st.kind == Step::Middling) Play(s, st.seconds, 32, 1);
      EXPECT_EQ(s.Level(), st.levelAfter) << c.what << ", after step " << step;
      ++step;
    }
  }
}

TEST(DrawScale, LoneLongFramesAndPausesDoNotStepDown) {
  // A scene being built or a picture uploaded: one animation frame in twenty takes 400 ms.
  DrawScale s(1.0 / 3);
  EXPECT_EQ(Play(s, 30, 1000.0 / 60, 2, 400), 0);
  EXPECT_EQ(s.Level(), 0);
  // A hidden tab: no animation frame for five seconds, a few times over.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(s.Tick(5000, true));
    Fast(s, 0.5);
  }
  EXPECT_EQ(s.Level(), 0);
  EXPECT_DOUBLE_EQ(s.Scale(), 1.0);
}

TEST(DrawScale, ATryUpThatFailsWaitsLongerNextTime) {
  DrawScale s(1.0 / 3);
  Slow(s, 1.6);  // down to 2/3
  ASSERT_EQ(s.Level(), 1);
  // The full density is tried after three windows with room and is at once too slow again.
  Fast(s, 4.6);
  ASSERT_EQ(s.Level(), 0);
  Slow(s, 1.6);
  ASSERT_EQ(s.Level(), 1);
  // The next try waits six windows, not three.
  Fast(s, 1.55 * 5);
  EXPECT_EQ(s.Level(), 1);
  Fast(s, 1.55);
  EXPECT_EQ(s.Level(), 0);
  // That try holds (the frames keep up), so the wait is short again after a later slow patch.
  Fast(s, 1.55 * 4);
  Slow(s, 2.5);
  ASSERT_EQ(s.Level(), 1);
  Fast(s, 4.6);
  EXPECT_EQ(s.Level(), 0);
}

TEST(DrawScale, APinnedLevelStays) {
  DrawScale s(1.0 / 3);
  s.Pin(0);
  EXPECT_EQ(Slow(s, 20), 0);
  EXPECT_EQ(s.Level(), 0);
  s.Pin(2);
  EXPECT_DOUBLE_EQ(s.Scale(), 0.5);
  EXPECT_EQ(Fast(s, 30), 0);
  s.Pin(-1);  // free again: frames that keep up bring the full density back
  Fast(s, 1.55 * 6);
  EXPECT_EQ(s.Level(), 0);
}
