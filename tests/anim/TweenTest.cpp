// Value tweens driven by real frames of a world with the layer installed.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

using namespace engine;
using animtest::AnimTest;

namespace {
// Lets a test step a world by hand for exactly one frame.
constexpr float kFrame = Time::kFrameTime;
}

using Tweening = AnimTest;

TEST_F(Tweening, MoveReachesItsEndExactlyWithCallbacksInOrder) {
  Object* o = world.Create("ship");
  o->localPosition = {0, 0, 0};
  int updates = 0;
  Tween t = Tweens::Move(o, {3, -1.5f, 0}, 0.3f)
                .SetEase(Ease::Linear)
                .OnStart(Log("start"))
                .OnUpdate([&] { ++updates; })
                .OnComplete(Log("complete"))
                .OnKill(Log("kill"));
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(o->localPosition, (Vec3{0, 0, 0}));  // nothing moves before the first frame
  Frames(3);                                     // 0.1 s of 0.3 s
  // A third of the way: 3 / 3 = 1 in x and -1.5 / 3 = -0.5 in y.
  EXPECT_NEAR(o->localPosition.x, 1.0f, 1e-4);
  EXPECT_NEAR(o->localPosition.y, -0.5f, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(6);
  // Compared exactly, so rounding in the summed frame times may not show in the final position.
  EXPECT_EQ(o->localPosition, (Vec3{3, -1.5f, 0}));
  EXPECT_EQ(updates, 9);  // every frame, the last one included
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
  // Further frames must not reach the finished tween: the update count stays at 9.
  Frames(3);
  EXPECT_EQ(updates, 9);
}

TEST_F(Tweening, WorldAndLocalShortcutsWriteTheRightTransform) {
  Object* parent = world.Create("board");
  parent->localPosition = {10, 0, 0};
  parent->localScale = {2, 2, 1};
  Object* child = world.Create("piece", parent);
  Tweens::Move(child, {12, 4, 0}, 0.1f);
  Tweens::Rotate(child, 30, 0.1f);
  Tweens::ScaleX(child, 0.5f, 0.1f);
  Object* other = world.Create("other", parent);
  Tweens::LocalMove(other, {1, 1, 0}, 0.1f);
  Tweens::LocalMoveY(other, 5, 0.1f);  // the later tween writes y last
  Tweens::Scale(other, 3, 0.1f);
  // Turned after the tweens were made and before their first frame. The child still has to reach
  // 30 in the world, which makes its local rotation 30 - 10 = 20.
  parent->localRotation = 10;
  Run(0.2f);
  EXPECT_NEAR(child->Position().x, 12, 1e-4);
  EXPECT_NEAR(child->Position().y, 4, 1e-4);
  EXPECT_NEAR(child->Rotation(), 30, 1e-4);
  EXPECT_NEAR(child->localRotation, 20, 1e-4);
  // ScaleX leaves y and z at 1.
  EXPECT_EQ(child->localScale, (Vec3{0.5f, 1, 1}));
  EXPECT_EQ(other->localPosition, (Vec3{1, 5, 0}));
  EXPECT_EQ(other->localScale, (Vec3{3, 3, 3}));
}

TEST_F(Tweening, DefaultEasingIsOutQuadAndCanBeChangedGlobally) {
  float x = 0, y = 0;
  Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
  // Applies to tweens made from here on; the one above keeps OutQuad.
  Tweens::SetDefaultEase(Ease::InQuad);
  Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
  EXPECT_EQ(Tweens::DefaultEase(), Ease::InQuad);
  Run(0.5f);
  // 1 - 0.5 * 0.5 = 0.75, against 0.5 * 0.5 = 0.25 for the second tween.
  EXPECT_NEAR(x, 0.75f, 1e-4);  // OutQuad(0.5)
  EXPECT_NEAR(y, 0.25f, 1e-4);  // InQuad(0.5)
  Tweens::Reset();
  EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

TEST_F(Tweening, TypedGettersAndSettersOfEveryValueType) {
  int coins = 10;
  Color color = Color::White();
  Vec2 v2{0, 0};
  Vec3 v3{1, 1, 1};
  Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 15, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0, 0, 0), 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, 4}, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 3, 3}, 1.0f)
      .SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_TRUE(coins == 12 || coins == 13) << coins;  // 12.5 rounded, whichever side
  // White goes to (1, 0, 0, 0), so green and alpha are both halfway from 1 to 0.
  EXPECT_NEAR(color.g, 0.5f, 1e-4);
  EXPECT_NEAR(color.a, 0.5f, 1e-4);
  EXPECT_NEAR(v2.y, 2.0f, 1e-4);
  EXPECT_NEAR(v3.z, 2.0f, 1e-4);
  Run(0.6f);
  // At the end each value equals its target exactly, with no rounding left over from the blend.
  EXPECT_EQ(coins, 15);
  EXPECT_EQ(color, Color(1, 0, 0, 0));
  EXPECT_EQ(v2, (Vec2{2, 4}));
}

TEST_F(Tweening, ToAlphaFadesOnlyTheAlpha) {
  Color c{0.2f, 0.4f, 0.6f, 1};
  // The setter receives a whole colour, so the fade has to take r, g and b from a read made no
  // earlier than its start. Read at creation, red would jump back to 0.2.
  Tweens::ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0, 0.2f);
  c.r = 0.9f;  // changed before the fade starts: kept
  Run(0.3f);
  EXPECT_EQ(c, Color(0.9f, 0.4f, 0.6f, 0));
}

TEST_F(Tweening, VirtualIntTweenCallsBackEveryUpdateEvenWithoutChange) {
  // A counter from 5 to 5 writes 5 on every update, the first included.
  std::vector<int> seen;
  Tweens::Int(5, 5, 0.2f, [&](int v) { seen.push_back(v); });
  Run(0.3f);
  // 0.2 s is six frames, hence six calls. The frames after the end add none.
  EXPECT_EQ(seen, std::vector<int>(6, 5));
  seen.clear();
  Tweens::Int(0, 100, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Run(0.5f);
  // 0.5 s is 15 frames, so each adds 100 / 15 = 6.67 before rounding.
  ASSERT_EQ(seen.size(), 15u);
  EXPECT_EQ(seen.front(), 7);  // 6.67 rounded
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  float last = -1;
  Tweens::Float(1, 0, 0.1f, [&](float v) { last = v; });
  Run(0.2f);
  EXPECT_EQ(last, 0);
}

TEST_F(Tweening, DelayWaitsThenReadsTheStartValueWhenItStarts) {
  Object* o = world.Create("o");
  Tween t =
      Tweens::LocalMoveX(o, 10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Log("start"));
  Run(0.4f);
  EXPECT_EQ(o->localPosition.x, 0);
  EXPECT_TRUE(log.empty());
  // Elapsed() leaves the delay out, so it stays at 0 while the tween waits.
  EXPECT_EQ(t.Elapsed(), 0);
  o->localPosition.x = 4;  // moved during the delay: the tween starts from here
  Run(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Run(0.5f);
  // Half of the way from 4 to 10 is 7. A start value read at creation would give 5.
  EXPECT_NEAR(o->localPosition.x, 7, 1e-3);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4);
  Run(0.5f);
  EXPECT_EQ(o->localPosition.x, 10);
}

// Values of a linear 1 s tween from 0 to 10 with three loops, at chosen instants.
TEST_F(Tweening, LoopKindsAtChosenInstants) {
  struct Case {
    LoopType type;
    // Seconds since the tween was made; 3 is the end of the last loop.
    float at;
    float expected;
  } cases[] = {
      {LoopType::Restart, 0.5f, 5},      {LoopType::Restart, 1.5f, 5},
      {LoopType::Restart, 2.2f, 2},      {LoopType::Restart, 3.0f, 10},
      {LoopType::Yoyo, 0.5f, 5},         {LoopType::Yoyo, 1.3f, 7},
      {LoopType::Yoyo, 1.7f, 3},         {LoopType::Yoyo, 2.5f, 5},
      {LoopType::Yoyo, 3.0f, 10},        {LoopType::Incremental, 0.5f, 5},
      {LoopType::Incremental, 1.5f, 15}, {LoopType::Incremental, 2.2f, 22},
      {LoopType::Incremental, 3.0f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.at);
    float v = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, c.type);
    Run(c.at);
    // Yoyo at 1.3 is 0.3 into the way back, so 10 - 3 = 7. Incremental at 2.2 has two full loops
    // behind it: 20 + 2 = 22. Restart at 3 stays on 10, because a finished tween does not rewind
    // to 0.
    EXPECT_NEAR(v, c.expected, 1e-3);
    EXPECT_EQ(t.IsActive(), c.at < 3.0f);
    // Needed because the tween holds a reference to `v`, which ends with this turn of the loop. A
    // tween left running would write to it in the next case. For the cases at 3 s the tween is
    // already over and the call does nothing.
    t.Kill();
  }
}

TEST_F(Tweening, YoyoEasesBackwardsAndCountsLoops) {
  float v = 0;
  int steps = 0;
  Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                .SetEase(Ease::InQuad)
                .SetLoops(2, LoopType::Yoyo)
                .OnStepComplete([&] { ++steps; })
                .OnComplete(Log("complete"));
  Run(1.5f);
  // The way back runs the curve in reverse, so halfway is InQuad(0.5) = 0.25. Easing afresh from 1
  // down to 0 would give 0.75.
  EXPECT_NEAR(v, 0.25f, 1e-3);  // halfway back: InQuad of the mirrored time
  EXPECT_EQ(t.CompletedLoops(), 1);
  EXPECT_EQ(steps, 1);
  Run(0.5f);
  EXPECT_EQ(v, 0);
  // OnStepComplete counts the last loop too, as well as OnComplete running.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(Tweening, EndlessLoopsRunUntilKilledAndCompleteEndsTheCurrentLoop) {
  Object* o = world.Create("pulse");
  bool completed = false;
  Tween t =
      Tweens::Scale(o, 2, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
      });
  EXPECT_TRUE(std::isinf(t.Duration()));
  Run(10.2f);  // 20 loops and 0.2 s: going up again
  EXPECT_TRUE(t.IsPlaying());
  // 0.2 s into a 0.5 s loop from 1 to 2: 1 + 0.4.
  EXPECT_NEAR(o->localScale.x, 1.4f, 1e-3);
  t.Complete();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(o->localScale, (Vec3{2, 2, 2}));  // end of the current (upward) loop
}

TEST_F(Tweening, RelativeAndFrom) {
  Object* o = world.Create("o");
  o->localPosition = {1, 1, 0};
  // The vector is an offset here: (1, 1) + (2, 0) ends at (3, 1).
  Tweens::LocalMove(o, {2, 0, 0}, 0.2f).SetRelative();
  Run(0.3f);
  EXPECT_EQ(o->localPosition, (Vec3{3, 1, 0}));

  // From: sent to the given value at once, then back to where it was.
  o->localScale = {1, 1, 1};
  Tweens::Scale(o, 0, 0.2f).From().SetEase(Ease::Linear);
  // Checked with no frame in between: From() writes the starting value itself.
  EXPECT_EQ(o->localScale, (Vec3{0, 0, 0}));
  Run(0.1f);
  EXPECT_NEAR(o->localScale.x, 0.5f, 1e-4);
  Run(0.2f);
  EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));

  // Relative From: starts the given offset away from the current value.
  Tweens::LocalMoveY(o, -3, 0.2f).From(true);
  // 1 - 3 = -2. The value before the call, 1, becomes the end of the move.
  EXPECT_EQ(o->localPosition.y, -2);
  Run(0.3f);
  EXPECT_EQ(o->localPosition.y, 1);
}

TEST_F(Tweening, RotationTakesTheShortWayUnlessRelative) {
  Object* o = world.Create("o");
  o->localRotation = 350;
  Tweens::LocalRotate(o, 10, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  // From 350 the short way to 10 is +20, so halfway is 360. Taking the remainder accepts 0 and 360
  // alike.
  EXPECT_NEAR(std::fmod(o->localRotation + 360, 360), 0, 1e-3);  // through 0, not back via 180
  Run(0.6f);
  // The final angle is the 10 that was asked for, not the 370 reached by turning through 360.
  EXPECT_EQ(o->localRotation, 10);
  // A relative turn is not shortened: from 10 it runs two full circles, passing 370 halfway and
  // ending on 730, unwrapped.
  Tweens::LocalRotate(o, 720, 1.0f).SetRelative().SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(o->localRotation, 370, 1e-3);
  Run(0.6f);
  EXPECT_EQ(o->localRotation, 730);
}

TEST_F(Tweening, JumpArcsAndLandsOnItsEnd) {
  Object* o = world.Create("troop");
  Tweens::LocalJump(o, {-0.5f, -1.5f, 0}, 1.3f, 1, 1.0f).SetEase(Ease::Linear);
  float highest = -100;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // Taking this line away leaves the height of the arc alone, which can then be compared with
    // the 1.3 asked for.
    float straight = -1.5f * (i + 1) / 30.0f;  // the line from start to end, in y
    highest = std::max(highest, o->localPosition.y - straight);
    if (i == 14) {
      EXPECT_NEAR(o->localPosition.y, -0.75f + 1.3f, 1e-3);  // the top, halfway
    }
  }
  EXPECT_NEAR(highest, 1.3f, 1e-3);
  EXPECT_EQ(o->localPosition, (Vec3{-0.5f, -1.5f, 0}));

  // Two hops touch the straight line in the middle.
  Object* p = world.Create("hopper");
  // The 2 is the number of hops. They share the 1 s, so the first one lands at 0.5 s, halfway
  // along x with y back at 0.
  Tweens::Jump(p, {2, 0, 0}, 1, 2, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(p->localPosition.y, 0, 1e-3);
  EXPECT_NEAR(p->localPosition.x, 1, 1e-3);
}

TEST_F(Tweening, ShakesStayWithinStrengthAndEndAtTheStart) {
  // A fixed seed repeats the same shake on each run. Without it the minimum movement checked after
  // the loop would depend on chance.
  Random::InitState(42);
  Object* o = world.Create("backdrop");
  o->localPosition = {0, -0.24f, 0};
  o->localRotation = 5;
  Tweens::ShakePosition(o, 0.5f, 0.2f, 10, 90);
  Tweens::ShakeRotation(o, 0.5f, 3, 10, 90);
  float far = 0, turned = 0;
  // The shake lasts 15 frames. Stopping at 14 keeps every sample inside it, and the two frames
  // after the loop carry it past its end.
  for (int i = 0; i < 14; ++i) {
    Frames(1);
    Vec3 d = o->localPosition - Vec3{0, -0.24f, 0};
    far = std::max(far, d.Length());
    turned = std::max(turned, std::fabs(o->localRotation - 5));
    EXPECT_LE(d.Length(), 0.2f + 1e-4);
    EXPECT_LE(std::fabs(o->localRotation - 5), 3 + 1e-4);
  }
  EXPECT_GT(far, 0.05f);  // it did shake
  EXPECT_GT(turned, 0.5f);
  Frames(2);
  // Both shakes have to end exactly on the starting values, so that repeated shakes do not make
  // the object drift.
  EXPECT_EQ(o->localPosition, (Vec3{0, -0.24f, 0}));
  EXPECT_EQ(o->localRotation, 5);
}

TEST_F(Tweening, SnappedShakeMovesInWholeUnits) {
  Object* o = world.Create("chest");
  // The object starts at 0, so whole offsets give whole positions. The 20 frames below stay within
  // the 1 s shake.
  Tweens::ShakePosition(o, 1, 10, 25, 90, /*snapping=*/true);
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_EQ(o->localPosition.x, std::round(o->localPosition.x));
    EXPECT_EQ(o->localPosition.y, std::round(o->localPosition.y));
  }
}

TEST_F(Tweening, PunchSwingsOutAndBackToWhereItStarted) {
  Object* icon = world.Create("coin");
  icon->localScale = {0.8f, 0.8f, 0.8f};
  // One vibration, no elasticity: out to +0.4 and straight back, never below the start.
  Tweens::PunchScale(icon, {0.4f, 0.4f, 0.4f}, 0.4f, 1, 0).SetEase(Ease::Linear);
  float peak = 0;
  // 12 frames are the full 0.4 s, so the last sample is the landing on the start value.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    EXPECT_GE(icon->localScale.x, 0.8f - 1e-5);
    peak = std::max(peak, icon->localScale.x);
  }
  EXPECT_NEAR(peak, 1.2f, 1e-4);  // the top falls on frame 6
  EXPECT_EQ(icon->localScale, (Vec3{0.8f, 0.8f, 0.8f}));

  // An elastic punch swings past the start on the way back, smaller each time.
  Object* o = world.Create("o");
  Tweens::PunchPosition(o, {1, 0, 0}, 1.0f, 6, 1).SetEase(Ease::Linear);
  float lowest = 0;
  // Stops one frame before the end of the 1 s punch; the single frame after the checks lands it on
  // 0.
  for (int i = 0; i < 29; ++i) {
    Frames(1);
    lowest = std::min(lowest, o->localPosition.x);
    EXPECT_LE(o->localPosition.x, 1 + 1e-5);
  }
  // With full elasticity the swing goes clearly below 0, yet stays short of the -1 that would
  // mirror the punch at full strength.
  EXPECT_LT(lowest, -0.3f);
  EXPECT_GT(lowest, -1);
  Frames(1);
  EXPECT_EQ(o->localPosition.x, 0);
}

TEST_F(Tweening, KillWithAndWithoutComplete) {
  Object* o = world.Create("o");
  Tween a = Tweens::LocalMoveX(o, 10, 1).OnComplete(Log("a.complete")).OnKill(Log("a.kill"));
  Tween b = Tweens::LocalMoveY(o, 10, 1).OnComplete(Log("b.complete")).OnKill(Log("b.kill"));
  Run(0.5f);
  float xAtKill = o->localPosition.x;
  a.Kill();
  // Finishes first and dies second: y jumps to its end, then OnComplete runs, then OnKill.
  b.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a.kill", "b.complete", "b.kill"}));
  EXPECT_EQ(o->localPosition.y, 10);
  Run(1);
  EXPECT_EQ(o->localPosition.x, xAtKill);  // stopped where it was
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
}

TEST_F(Tweening, CompletingBeforeTheStartRunsTheWholeTween) {
  float v = 0;
  // Complete() ends the chain before any frame has run. It skips the delay, reads the start value
  // and calls the callbacks in their usual order.
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 4.0f, 1)
      .SetDelay(2)
      .OnStart(Log("start"))
      .OnUpdate(Log("update"))
      .OnComplete(Log("complete"))
      .Complete();
  EXPECT_EQ(v, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete"}));
}

TEST_F(Tweening, DeadHandlesAreSafeAfterTheirSlotIsRecycled) {
  float v = 0;
  Tween old = Tweens::Float(0, 1, 0.1f, [&](float x) { v = x; });
  Run(0.2f);
  ASSERT_FALSE(old.IsActive());
  // The next tween reuses the slot; the old handle must not reach it.
  Tween fresh = Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear);
  old.Kill();
  old.Pause();
  // Setters on a dead handle still return something to chain on, but change nothing. If they
  // reached the new tween, its delay would hold `v` at 0 and "wrong" could be logged.
  old.SetDelay(5).SetLoops(3).OnComplete(Log("wrong"));
  old.Complete();
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old.IsPlaying());
  EXPECT_EQ(old.Duration(), 0);
  EXPECT_TRUE(fresh.IsActive());
  Run(0.5f);
  // Halfway on schedule, which shows that the calls above did not kill, pause, delay or complete
  // the new tween.
  EXPECT_NEAR(v, 0.5f, 1e-3);
  EXPECT_TRUE(log.empty());
  // A handle that never had a tween behaves like a dead one.
  Tween never;
  never.Kill(true);
  EXPECT_FALSE(never.IsActive());
}

TEST_F(Tweening, CallbacksMayKillTheirOwnTweenOrMakeNewOnes) {
  float v = 0;
  int updates = 0;
  // Declared before it is assigned, so that the callback can capture it by reference and find the
  // tween in it later.
  Tween self;
  self = Tweens::Float(0, 1, 1, [&](float x) { v = x; })
             .OnUpdate([&] {
               if (++updates == 3) self.Kill();
             })
             .OnComplete(Log("complete"))
             .OnKill(Log("kill"));
  Run(1.5f);
  // The kill takes effect at once: no fourth update, and OnKill without OnComplete.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));

  // A chain: each completion starts the next tween, which first runs on the next frame.
  log.clear();
  int links = 0;
  // The function captures itself by reference in order to start the next link, so it has to
  // outlive the calls it schedules.
  std::function<void()> next = [&] {
    if (++links < 3) Tweens::DelayedCall(0.1f, [&] { next(); });
  };
  Tweens::DelayedCall(0.1f, next);
  // Three links of 0.1 s fit easily into 1 s. The third one schedules nothing, which leaves no
  // active tween.
  Run(1);
  EXPECT_EQ(links, 3);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, CompleteFromItsOwnCallbackFinishesAfterThatFrame) {
  float v = 0;
  Tween t;
  t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 8.0f, 2)
          .OnStart([&] { t.Complete(); })
          .OnUpdate(Log("update"))
          .OnComplete(Log("complete"));
  Frames(1);
  EXPECT_EQ(v, 8);
  EXPECT_FALSE(t.IsActive());
  // Complete() from inside OnStart waits until the frame's own update is done. That gives the
  // first "update"; finishing the tween writes the end value and gives the second.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "complete"}));
}

TEST_F(Tweening, LinkedTweenDiesSilentlyWithItsObjectButRunsWhileInactive) {
  Object* o = world.Create("enemy");
  Object* other = world.Create("label");
  float v = 0;
  // Shortcuts on an object are tied to it without SetLink. The virtual tween below knows no object
  // and needs the call.
  Tween move = Tweens::LocalMoveX(o, 5, 1).OnComplete(Log("move.complete")).OnKill(Log("kill"));
  Tween linked = Tweens::Float(0, 1, 1, [&](float x) { v = x; })
                     .SetLink(other)
                     .OnComplete(Log("linked.complete"))
                     .OnKill(Log("kill"));
  other->SetActive(false);
  Run(0.5f);
  // The default OutQuad gives 0.75 at half time, well above this bound.
  EXPECT_GT(v, 0.5f);  // inactive is not destroyed
  EXPECT_TRUE(linked.IsPlaying());
  world.Destroy(o);
  world.Destroy(other);
  Run(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  // Neither the completions nor the OnKill callbacks ran.
  EXPECT_TRUE(log.empty());
  // A shortcut on an object already destroyed makes nothing.
  Object* gone = world.Create("gone");
  world.Destroy(gone);
  EXPECT_FALSE(Tweens::Move(gone, {1, 1, 0}, 1).IsActive());
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 0}, 1).IsActive());
}

TEST_F(Tweening, ObjectDestroyedDuringTheFrameIsNotWritten) {
  // The object goes in a component's Update; the layer runs after the updates of that frame.
  struct Killer : Component {
    int frames = 0;
    void Update() override {
      // Goes on the second frame, before the layer gets its turn in that frame.
      if (++frames == 2) GetObject()->GetWorld().Destroy(GetObject());
    }
  };
  Object* o = world.Create("o");
  o->AddComponent<Killer>();
  int updates = 0;
  Tweens::LocalMoveX(o, 5, 1).OnUpdate([&] { ++updates; });
  Run(0.5f);
  // The first frame counts as one. In the second the tween finds its object gone, so it neither
  // writes nor calls OnUpdate.
  EXPECT_EQ(updates, 1);
}

TEST_F(Tweening, KillByTargetTouchesOnlyThatObject) {
  Object* a = world.Create("a");
  Object* b = world.Create("b");
  Tweens::LocalMoveX(a, 5, 1);
  Tweens::Scale(a, 2, 1).OnComplete(Log("a.scale.complete"));
  // A virtual tween has no object of its own; SetTarget lets the kill by target find it.
  Tweens::Float(0, 1, 1, [](float) {}).SetTarget(a);
  Tween onB = Tweens::LocalMoveX(b, 5, 1);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // Returns how many tweens it ended: the move, the scale and the virtual one.
  EXPECT_EQ(Tweens::Kill(a, /*complete=*/true), 3);
  EXPECT_EQ(a->localPosition.x, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"a.scale.complete"}));
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(onB.IsActive());
  // Nothing is left on `a`, so the count is 0. A null target also gives 0.
  EXPECT_EQ(Tweens::Kill(a), 0);
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(Tweening, PauseAllHoldsScaledTweensWhileUnscaledOnesRun) {
  float game = 0, label = 0, paused = 0;
  Tween g = Tweens::Float(0, 1, 1, [&](float x) { game = x; }).SetEase(Ease::Linear);
  Tween counter =
      Tweens::Float(0, 1, 1, [&](float x) { label = x; }).SetEase(Ease::Linear).SetUpdate(true);
  Tween own = Tweens::Float(0, 1, 1, [&](float x) { paused = x; }).SetEase(Ease::Linear);
  Tweens::DelayedCall(0.5f, Log("gameover"), /*unscaled=*/true);
  Run(0.2f);
  // Paused by its owner before PauseAll, so two separate pauses now hold it.
  own.Pause();
  Tweens::PauseAll();
  EXPECT_FALSE(g.IsPlaying());
  EXPECT_TRUE(counter.IsPlaying());
  Run(0.6f);
  EXPECT_NEAR(game, 0.2f, 1e-3);
  EXPECT_NEAR(label, 0.8f, 1e-3);
  // The delayed call was made unscaled, so it fires at 0.5 s in the middle of the pause.
  EXPECT_EQ(log, (std::vector<std::string>{"gameover"}));
  // Made during the pause: runs.
  float fresh = 0;
  // PauseAll holds the tweens that exist when it is called; it is not a switch for later ones.
  Tweens::Float(0, 1, 1, [&](float x) { fresh = x; }).SetEase(Ease::Linear);
  Run(0.1f);
  EXPECT_NEAR(fresh, 0.1f, 1e-3);
  Tweens::PlayAll();
  Run(0.3f);
  // Continues from where it was held: 0.2 + 0.3.
  EXPECT_NEAR(game, 0.5f, 1e-3);
  EXPECT_NEAR(paused, 0.2f, 1e-3);  // its owner paused it: PlayAll leaves it paused
  own.Play();
  Run(0.1f);
  EXPECT_NEAR(paused, 0.3f, 1e-3);
}

TEST_F(Tweening, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, real = 0;
  Tweens::Float(0, 1, 1, [&](float x) { scaled = x; }).SetEase(Ease::Linear);
  Tweens::Float(0, 1, 1, [&](float x) { real = x; }).SetEase(Ease::Linear).SetUpdate(true);
  Time::timeScale = 0.5f;
  // 1 s of real frames at half speed advances the scaled tween by 0.5 and the unscaled one by its
  // full 1.
  Run(1);
  EXPECT_NEAR(scaled, 0.5f, 1e-3);
  EXPECT_EQ(real, 1);
  Time::timeScale = 0;
  Run(0.5f);
  EXPECT_NEAR(scaled, 0.5f, 1e-3);
}

TEST_F(Tweening, GotoProbesAnyInstantBothWays) {
  float v = 0;
  Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1)
                .SetEase(Ease::Linear)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete(Log("complete"));
  t.Goto(0.3f);
  EXPECT_NEAR(v, 3, 1e-4);
  t.Goto(1.6f);
  // 1.6 s is 0.6 into the way back, so 10 - 6 = 4.
  EXPECT_NEAR(v, 4, 1e-4);
  t.Goto(0.1f);  // backwards
  EXPECT_NEAR(v, 1, 1e-4);
  // Moving about inside the tween does not complete it, in either direction.
  EXPECT_TRUE(log.empty());
  t.Goto(5);  // past the end completes it
  // Two yoyo loops end where they began, so the final value is 0 and not 10.
  EXPECT_EQ(v, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, ZeroDurationTweenLandsOnItsEndOnTheFirstFrame) {
  Object* o = world.Create("o");
  // Endless loops of zero length would have no end to reach, so such a tween completes after
  // landing once.
  Tween t = Tweens::Scale(o, 0, 0).SetLoops(-1).OnComplete(Log("complete"));
  // Creating it writes nothing, even with no duration; the first frame does.
  EXPECT_EQ(o->localScale.x, 1);
  Frames(1);
  EXPECT_EQ(o->localScale.x, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(Tweening, CustomCurveShapesTheMove) {
  float v = 0;
  // The curve returns the share of the way covered: a jump from 0 to 1 at half time. The value
  // therefore stays at 0 at 0.4 s and is 10 at 0.6 s.
  Tweens::Float(0, 10, 1, [&](float x) { v = x; }).SetEase([](float t) {
    return t < 0.5f ? 0.0f : 1.0f;
  });
  Run(0.4f);
  EXPECT_EQ(v, 0);
  Run(0.2f);
  EXPECT_EQ(v, 10);
}

TEST_F(Tweening, InstallIntoANewWorldResetsAndTheOldWorldStopsAdvancing) {
  float v = 0;
  Tween t = Tweens::Float(0, 1, 1, [&](float x) { v = x; });
  World second;
  Tweens::Install(second);
  // Installing the layer again drops the tweens made before, so `u` is the only one left that
  // writes `v`.
  EXPECT_FALSE(t.IsActive());
  Tween u = Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear);
  world.Step(kFrame);  // the old world no longer drives the layer
  EXPECT_EQ(v, 0);
  second.Step(kFrame);
  // A linear tween of 1 s from 0 to 1 has the value of its elapsed time, so one frame of the new
  // world gives exactly one frame time.
  EXPECT_NEAR(v, kFrame, 1e-5);
  EXPECT_TRUE(u.IsActive());
}
