// The browser page's drawing density under frames of given lengths: it steps down only when the
// frames shown stay slow, ignores lone long frames and pauses, steps back up after a while with
// room, and waits longer after a try up that did not hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/DrawScale.h"

using engine::DrawScale;

namespace {

struct Frames {
  double gapMs;
  int frames;
  int levelAfter;  // the level once these frames are shown
};

struct Case {
  const char* what;
  double lowest;
  std::vector<Frames> runs;
};

// `frames` frames `gapMs` apart, with every 20th frame `spikeMs` long when it is given.
int Show(DrawScale& s, double gapMs, int frames, double spikeMs = 0) {
  int changes = 0;
  for (int i = 0; i < frames; ++i)
    changes += s.Frame(spikeMs > 0 && i % 20 == 19 ? spikeMs : gapMs);
  return changes;
}

}  // namespace

TEST(DrawScale, FollowsTheFramesShown) {
  // 1.5 s windows: 90 frames of 16.7 ms, 17 of 90 ms, 36 of 42 ms.
  const std::vector<Case> cases = {
      {"fast frames keep the full density", 1.0 / 3, {{16.7, 900, 0}}},
      {"frames within the budget keep it", 1.0 / 3, {{33.3, 450, 0}}},
      {"slow frames step down a window at a time, to the lowest level and no further",
       1.0 / 3,
       {{90, 17, 1}, {90, 17, 2}, {90, 200, 2}}},
      {"a short slow patch is less than a window", 1.0 / 3, {{90, 10, 0}, {16.7, 200, 0}}},
      {"the lowest level keeps a pixel per CSS pixel (ratio 1.5)", 1.0 / 1.5, {{90, 200, 1}}},
      {"a ratio of 1 never steps down", 1.0, {{90, 200, 0}}},
      {"pauses (a hidden tab) are not frames", 1.0 / 3, {{5000, 40, 0}, {16.7, 90, 0}}},
      {"room for three windows steps back up, a level at a time",
       1.0 / 3,
       {{90, 34, 2}, {16.7, 180, 2}, {16.7, 90, 1}, {16.7, 270, 0}}},
      {"middling frames neither step down nor up", 1.0 / 3, {{90, 17, 1}, {30, 600, 1}}},
  };
  for (const Case& c : cases) {
    DrawScale s(c.lowest);
    int step = 0;
    for (const Frames& r : c.runs) {
      Show(s, r.gapMs, r.frames);
      EXPECT_EQ(s.Level(), r.levelAfter) << c.what << ", after run " << step;
      ++step;
    }
  }
}

TEST(DrawScale, LoneLongFramesDoNotStepDown) {
  // A scene being built or a picture uploaded: one frame in twenty takes 400 ms.
  DrawScale s(1.0 / 3);
  EXPECT_EQ(Show(s, 16.7, 900, 400), 0);
  EXPECT_EQ(s.Level(), 0);
  EXPECT_DOUBLE_EQ(s.Scale(), 1.0);
}

TEST(DrawScale, ATryUpThatFailsWaitsLongerNextTime) {
  DrawScale s(1.0 / 3);
  Show(s, 90, 17);  // down to 2/3
  ASSERT_EQ(s.Level(), 1);
  // The full density is tried after three windows with room and is at once too slow again.
  Show(s, 16.7, 270);
  ASSERT_EQ(s.Level(), 0);
  Show(s, 90, 17);
  ASSERT_EQ(s.Level(), 1);
  // The next try waits six windows, not three.
  Show(s, 16.7, 90 * 5);
  EXPECT_EQ(s.Level(), 1);
  Show(s, 16.7, 90);
  EXPECT_EQ(s.Level(), 0);
  // That try holds (the frames stay fast), so the wait is short again after a later slow patch.
  Show(s, 16.7, 90 * 4);
  Show(s, 90, 17);
  ASSERT_EQ(s.Level(), 1);
  Show(s, 16.7, 270);
  EXPECT_EQ(s.Level(), 0);
}

TEST(DrawScale, APinnedLevelStays) {
  DrawScale s(1.0 / 3);
  s.Pin(0);
  EXPECT_EQ(Show(s, 90, 200), 0);
  EXPECT_EQ(s.Level(), 0);
  s.Pin(2);
  EXPECT_DOUBLE_EQ(s.Scale(), 0.5);
  EXPECT_EQ(Show(s, 16.7, 900), 0);
  s.Pin(-1);  // free again: fast frames bring the full density back
  Show(s, 16.7, 90 * 6);
  EXPECT_EQ(s.Level(), 0);
}
