// The browser page's drawing density under animation frames of given lengths: it steps down only
// when the frames shown stay slow, ignores lone long frames and pauses, steps back up after a
// while with room, and waits longer after a try up that did not hold.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/DrawScale.h"

using engine::DrawScale;

namespace {

// The page's animation frames: `tickMs` apart, the game drawing in every `every`-th of them.
struct Frames {
  double tickMs;
  int every;
};
// The game's 30 frames a second on a device that keeps up: a 60 Hz display, every other frame.
constexpr Frames k_fast{1000.0 / 60, 2};
// A device that cannot: each drawn frame takes 90 ms and holds the next animation frame back.
constexpr Frames k_slow{90, 1};
// Drawing takes about 30 ms: within the budget, but no animation frame is left over.
constexpr Frames k_middling{32, 1};

// `seconds` of those frames. How many times the scale changed.
int Play(DrawScale& s, double seconds, Frames f) {
  int changes = 0;
  for (int i = 0, n = int(seconds * 1000 / f.tickMs + 0.5); i < n; ++i)
    changes += s.Tick(f.tickMs, i % f.every == f.every - 1);
  return changes;
}

// Seconds of those frames until the scale reaches `level` (-1 when it has not in `limit`).
double Until(DrawScale& s, int level, Frames f, double limit = 120) {
  double ms = 0;
  for (int i = 0; s.Level() != level; ++i) {
    if (ms > limit * 1000) return -1;
    s.Tick(f.tickMs, i % f.every == f.every - 1);
    ms += f.tickMs;
  }
  return ms / 1000;
}

}  // namespace

TEST(DrawScale, FollowsTheFramesShown) {
  struct Step {
    Frames frames;
    double seconds;
    int levelAfter;
  };
  struct Case {
    const char* what;
    double lowest;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"a device that keeps up keeps the full density", 1.0 / 3, {{k_fast, 60, 0}}},
      {"slow frames step down a window at a time, to the lowest level and no further",
       1.0 / 3,
       {{k_slow, 1.6, 1}, {k_slow, 1.6, 2}, {k_slow, 20, 2}}},
      {"a short slow patch is less than a window", 1.0 / 3, {{k_slow, 0.09, 0}, {k_fast, 10, 0}}},
      {"the lowest level keeps a pixel per CSS pixel (ratio 1.5)", 1.0 / 1.5, {{k_slow, 20, 1}}},
      {"a ratio of 1 never steps down", 1.0, {{k_slow, 20, 0}}},
      {"frames within the budget that leave no animation frame over stay where they are",
       1.0 / 3,
       {{k_slow, 1.6, 1}, {k_middling, 60, 1}}},
  };
  for (const Case& c : cases) {
    DrawScale s(c.lowest);
    int step = 0;
    for (const Step& st : c.steps) {
      Play(s, st.seconds, st.frames);
      EXPECT_EQ(s.Level(), st.levelAfter) << c.what << ", after step " << step;
      ++step;
    }
  }
}

TEST(DrawScale, LoneLongFramesAndPausesDoNotStepDown) {
  // A scene being built or a picture uploaded: an animation frame of 400 ms every two seconds.
  DrawScale s(1.0 / 3);
  for (int i = 0; i < 15; ++i) {
    EXPECT_FALSE(s.Tick(400, true));
    EXPECT_EQ(Play(s, 2, k_fast), 0);
  }
  // A hidden tab: no animation frame for five seconds, a few times over.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(s.Tick(5000, true));
    Play(s, 0.5, k_fast);
  }
  EXPECT_EQ(s.Level(), 0);
  EXPECT_DOUBLE_EQ(s.Scale(), 1.0);
}

TEST(DrawScale, StepsBackUpWithRoomAndWaitsLongerAfterATryThatFails) {
  DrawScale s(1.0 / 3);
  ASSERT_GT(Until(s, 2, k_slow), 0);
  // With room, a level at a time, after a few windows at each.
  const double first = Until(s, 1, k_fast);
  EXPECT_GT(first, 4.5);
  EXPECT_LT(first, 7.5);
  const double second = Until(s, 0, k_fast);
  EXPECT_GT(second, 4.5);
  EXPECT_LT(second, 7.5);
  // The frames keep up for a while; then slow again: down, and a try up that is at once too
  // slow is undone within a second.
  Play(s, 10, k_fast);
  ASSERT_GT(Until(s, 1, k_slow), 0);
  const double wait = Until(s, 0, k_fast);
  ASSERT_GT(wait, 0);
  const double undone = Until(s, 1, k_slow);
  EXPECT_GT(undone, 0);
  EXPECT_LT(undone, 1.2);
  // The next try waits about twice as long.
  const double longer = Until(s, 0, k_fast);
  EXPECT_GT(longer, wait * 1.6) << wait;
  EXPECT_LT(longer, wait * 2.4) << wait;
  // That try holds (the frames keep up), so after a later slow patch the wait is short again.
  Play(s, 10, k_fast);
  ASSERT_GT(Until(s, 1, k_slow), 0);
  const double again = Until(s, 0, k_fast);
  EXPECT_NEAR(again, wait, 1.6);
}

TEST(DrawScale, APinnedLevelStays) {
  DrawScale s(1.0 / 3);
  s.Pin(0);
  EXPECT_EQ(Play(s, 20, k_slow), 0);
  EXPECT_EQ(s.Level(), 0);
  s.Pin(2);
  EXPECT_DOUBLE_EQ(s.Scale(), 0.5);
  EXPECT_EQ(Play(s, 30, k_fast), 0);
  s.Pin(-1);  // free again: frames that keep up bring the full density back
  EXPECT_GT(Until(s, 0, k_fast, 30), 0);
}
