// Timelines driven by real frames: placement, time order, leftover time in long frames, loops,
// nesting, control and links.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"

using namespace engine;
using animtest::AnimTest;

using Timeline = AnimTest;

namespace {

// A linear virtual tween of `seconds` that logs "<name>.start" and "<name>.complete".
Tween Step(AnimTest* test, std::vector<std::string>& log, const std::string& name, float seconds) {
  (void)test;
  // The empty setter makes this step pure duration, so the log alone shows when it ran. `name` is
  // captured by copy because the callbacks outlive this call; `log` is captured by reference, so
  // it has to outlive the tween.
  return Tweens::Float(0, 1, seconds, [](float) {})
      .SetEase(Ease::Linear)
      .OnStart([&log, name] { log.push_back(name + ".start"); })
      .OnComplete([&log, name] { log.push_back(name + ".complete"); });
}

}  // namespace

TEST_F(Timeline, PlacementOfAppendJoinInsertAndIntervals) {
  // Each case builds a timeline and lists when its steps start (read back through Goto).
  struct Case {
    const char* name;
    std::function<void(Sequence&, std::vector<Tween>&)> build;
    // Whole length, set by whichever step ends last. An inserted step can stretch it: 2.5 + 0.2
    // gives 2.7.
    float duration;
    // One entry per tween, in the order of `k` and not of time: the prepend case lists {0.5, 0}. A
    // step's own delay is left out, since the loop below adds it.
    std::vector<float> starts;
  };
  auto t = [](float seconds) { return Tweens::Float(0, 1, seconds, [](float) {}); };
  Case cases[] = {
      {"append",
       [&](Sequence& s, std::vector<Tween>& k) {
         k = {t(1), t(0.5f)};
         s.Append(k[0]).Append(k[1]);
       },
       1.5f,
       {0, 1}},
      {"join starts with the step before",
       [&](Sequence& s, std::vector<Tween>& k) {
         k = {t(1), t(0.5f), t(2)};
         // The third step starts with the second, at 1, and outlasts it, so the length is 1 + 2 =
         // 3 and not 1.5.
         s.Append(k[0]).Append(k[1]).Join(k[2]);
       },
       3,
       {0, 1, 1}},
      {"insert at an absolute time",
       [&](Sequence& s, std::vector<Tween>& k) {
         k = {t(1), t(0.2f)};
         s.Append(k[0]).Insert(2.5f, k[1]);
       },
       2.7f,
       {0, 2.5f}},
      {"interval lengthens, join after it starts with it",
       [&](Sequence& s, std::vector<Tween>& k) {
         k = {t(1), t(0.5f)};
         // The interval fills 1 to 1.8. The joined step takes the interval's start, 1, and ends at
         // 1.5, so it adds nothing to the length.
         s.Append(k[0]).AppendInterval(0.8f).Join(k[1]);
       },
       1.8f,
       {0, 1}},
      {"prepend interval pushes everything later",
       [&](Sequence& s, std::vector<Tween>& k) {
         k = {t(1), t(0.5f)};
         // Before the shift the steps start at 0 and 0.25; prepending 0.5 moves both, to 0.5 and
         // 0.75, and the end from 1 to 1.5.
         s.Append(k[0]).Insert(0.25f, k[1]).PrependInterval(0.5f);
       },
       1.5f,
       {0.5f, 0.75f}},
      {"prepend goes first",
       [&](Sequence& s, std::vector<Tween>& k) {
         k = {t(1), t(0.5f)};
         s.Append(k[0]).Prepend(k[1]);
       },
       1.5f,
       {0.5f, 0}},
      {"a nested tween's delay and loops lengthen its step",
       [&](Sequence& s, std::vector<Tween>& k) {
         // The delay counts once and not per loop: 0.5 + 2 * 1 = 2.5, which is where the next step
         // starts.
         k = {t(1).SetDelay(0.5f).SetLoops(2), t(0.5f)};
         s.Append(k[0]).Append(k[1]);
       },
       3,
       {0, 2.5f}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sequence s = Tweens::Sequence();
    std::vector<Tween> steps;
    c.build(s, steps);
    EXPECT_NEAR(s.Duration(), c.duration, 1e-5);
    for (size_t i = 0; i < steps.size(); ++i) {
      // Just before its start the step has not played; just after it has.
      float at = c.starts[i] + steps[i].Delay();
      // For a step at 0 this asks for -0.01, an instant before the timeline, and the step still
      // has to read 0.
      s.Goto(at - 0.01f);
      EXPECT_EQ(steps[i].Elapsed(), 0) << "step " << i;
      s.Goto(at + 0.01f);
      EXPECT_NEAR(steps[i].Elapsed(), 0.01f, 1e-4) << "step " << i;
      // Going back to 0 undoes the steps played so far, so each step is probed from the same
      // state. In the prepend case the next step starts earlier than this one.
      s.Goto(0);
    }
    s.Kill();
  }
}

TEST_F(Timeline, StepsAndCallbacksRunInTimeOrderFrameByFrame) {
  Sequence s = Tweens::Sequence();
  s.Append(Step(this, log, "a", 0.2f))
      .AppendCallback(Log("cb1"))
      .Append(Step(this, log, "b", 0.2f))
      .JoinCallback(Log("cb2"))
      .InsertCallback(0.1f, Log("cb@0.1"))
      .OnStart(Log("seq.start"))
      .OnComplete(Log("seq.complete"));
  Run(0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"seq.start", "a.start", "cb@0.1", "a.complete", "cb1",
                                           "b.start", "cb2", "b.complete", "seq.complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Timeline, OneLongFrameRunsEverythingItCrossesInTimeOrder) {
  // A long step, a short one inside it and a callback in between: the order is that of time,
  // not of placement.
  Sequence s = Tweens::Sequence();
  // In time: long fills 0 to 2, short 0.5 to 1, last 2 to 3. Both callbacks fall inside long
  // although they are placed after it.
  s.Append(Step(this, log, "long", 2))
      .Insert(0.5f, Step(this, log, "short", 0.5f))
      .InsertCallback(0.7f, Log("cb@0.7"))
      .InsertCallback(1.5f, Log("cb@1.5"))
      .Append(Step(this, log, "last", 1))
      .OnComplete(Log("seq.complete"));
  // Calling the layer directly gives one frame of 10 s, which crosses all 3 s at once. Stepping
  // through normal frames would not test the sorting inside a single frame.
  Tweens::Update(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"long.start", "short.start", "cb@0.7", "short.complete",
                                           "cb@1.5", "long.complete", "last.start", "last.complete",
                                           "seq.complete"}));
}

TEST_F(Timeline, LeftoverTimeIsHandedToTheNextStep) {
  Object* o = world.Create("o");
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::LocalMoveX(o, 1, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(o, 2, 0.5f).SetEase(Ease::Linear));
  // The first move uses 0.5 of the 0.75 s. The remaining 0.25 s is half of the second move, so y
  // is 2 * 0.5 = 1.
  Tweens::Update(0.75f, 0.75f);
  // Compared exactly: the step has to stop on its end value even though the frame runs past it.
  EXPECT_EQ(o->localPosition.x, 1);
  EXPECT_NEAR(o->localPosition.y, 1, 1e-5);
  EXPECT_NEAR(s.Elapsed(), 0.75f, 1e-6);
}

TEST_F(Timeline, AStepReadsItsStartValueWhenTheTimelineReachesIt) {
  Object* picture = world.Create("picture");
  picture->localPosition = {0, 3, 0};
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::Scale(picture, 1.6f, 0.2f).SetEase(Ease::OutBack))
      .Insert(0.45f, Tweens::LocalMoveY(picture, 0, 0.5f).SetEase(Ease::Linear));
  // At 0.3 s the scale has finished (0.2) and the move has not begun (0.45), so y can be changed
  // in between without a step overwriting it.
  Run(0.3f);
  picture->localPosition.y = 5;  // moved before the move step starts: it starts from here
  Run(0.4f);
  // At 0.7 s the move is 0.25 s into its 0.5 s, halfway from 5 to 0. Had it read its start when it
  // was built, it would be halfway from 3, at 1.5.
  EXPECT_NEAR(picture->localPosition.y, 5 - 5 * 0.25f / 0.5f, 0.02f);
  Run(0.3f);
  EXPECT_EQ(picture->localPosition.y, 0);
  EXPECT_NEAR(picture->localScale.x, 1.6f, 1e-5);
}

TEST_F(Timeline, CallbacksOnlyTimelineFiresInOrderAndCompletesOnItsFirstFrame) {
  Sequence s = Tweens::Sequence();
  // All three sit at time 0, so placement order decides. An insert at 0 does not jump ahead of
  // callbacks already there.
  s.AppendCallback(Log("1")).AppendCallback(Log("2")).InsertCallback(0, Log("3"));
  s.OnComplete(Log("done"));
  EXPECT_EQ(s.Duration(), 0);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Timeline, RestartLoopsRewindTheSteps) {
  Object* hand = world.Create("hand");
  int passes = 0;
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::LocalMoveY(hand, 1, 0.4f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(hand, 2, 0.4f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++passes; })
      .SetLoops(-1, LoopType::Restart);
  // One pass lasts 0.8 s.
  Run(1.0f);  // 0.2 s into the second pass: back at the start, moving up again
  EXPECT_EQ(passes, 1);
  EXPECT_NEAR(hand->localPosition.y, 0.5f, 1e-3);
  // The first pass left x at 2. The restart has to put it back although the x step has not begun
  // in this pass.
  EXPECT_EQ(hand->localPosition.x, 0);
  // 9 s in all is 11.25 passes of 0.8 s, so the callback has run 11 times.
  Run(8.0f);
  EXPECT_EQ(passes, 11);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(Timeline, RestartRewindsAPropertyAnimatedTwiceToItsFirstStart) {
  Object* o = world.Create("o");
  int starts = 0;
  Sequence s = Tweens::Sequence();
  // One pass is 1 s: a wait to 0.2, a move from 0 to 1 until 0.5, then a move from 1 to 3. Both
  // moves write x, so rewinding them in forward order would leave x at 1, the second one's start.
  s.AppendInterval(0.2f)
      .Append(Tweens::LocalMoveX(o, 1, 0.3f).SetEase(Ease::Linear).OnStart([&] { ++starts; }))
      .Append(Tweens::LocalMoveX(o, 3, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2);
  Run(1.1f);  // second pass, before its first move: back at the very start, not at 1
  EXPECT_EQ(o->localPosition.x, 0);
  EXPECT_EQ(starts, 1);
  // 1.4 s is 0.4 s into the second pass, so the first move has run 0.2 of its 0.3 s: two thirds of
  // the way to 1.
  Run(0.3f);
  EXPECT_NEAR(o->localPosition.x, 2 / 3.0f, 1e-3);
  EXPECT_EQ(starts, 2);  // a nested OnStart fires on every pass
  Run(1);
  EXPECT_EQ(o->localPosition.x, 3);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Timeline, CompletingAnEndlessTimelineEndsItsCurrentLoop) {
  Object* o = world.Create("o");
  int passes = 0;
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::LocalMoveY(o, 1, 0.4f))
      .AppendCallback([&] { ++passes; })
      .SetLoops(-1)
      .OnComplete(Log("complete"));
  Run(1.0f);  // in the third pass
  // With endless loops there is no final end to jump to, so the current pass is the last. Its
  // remaining callback still fires, raising passes from 2 to 3.
  s.Complete();
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(o->localPosition.y, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(Timeline, YoyoLoopsPlayTheStepsBackwards) {
  Object* o = world.Create("o");
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::LocalMoveX(o, 1, 1).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(o, 1, 1).SetEase(Ease::Linear))
      .InsertCallback(0.5f, Log("cb"))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Log("complete"));
  // A pass lasts 2 s, so 2.5 s mirrors to 1.5 s: x is still at its end and y is halfway.
  Run(2.5f);  // going back: y is undone first
  EXPECT_EQ(o->localPosition.x, 1);
  EXPECT_NEAR(o->localPosition.y, 0.5f, 1e-3);
  // 3.5 s mirrors to 0.5 s, inside the x step; y has to be back at exactly 0 by then.
  Run(1.0f);
  EXPECT_NEAR(o->localPosition.x, 0.5f, 1e-3);
  EXPECT_EQ(o->localPosition.y, 0);
  Run(0.5f);
  EXPECT_EQ(o->localPosition, (Vec3{0, 0, 0}));
  // The callback at 0.5 fires in both directions, at 0.5 s going out and at 3.5 s coming back.
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "cb", "complete"}));
}

TEST_F(Timeline, IncrementalLoopsContinueFromTheLastEnd) {
  Object* o = world.Create("o");
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::LocalMoveX(o, 1, 1).SetEase(Ease::Linear)).SetLoops(3, LoopType::Incremental);
  Run(1.5f);
  // The second loop starts from 1, where the first ended, and is half done: 1 + 0.5.
  EXPECT_NEAR(o->localPosition.x, 1.5f, 1e-3);
  Run(1.5f);
  EXPECT_EQ(o->localPosition.x, 3);
}

TEST_F(Timeline, DelayAndNestedTimelines) {
  Sequence inner = Tweens::Sequence();
  inner.AppendInterval(0.2f).AppendCallback(Log("inner")).AppendInterval(0.2f);
  Sequence outer = Tweens::Sequence();
  // The steps lie at 0 (first), 0 to 0.4 (inner) and 0.4 (last). The delay holds back all of them
  // and OnStart as well, but is not part of Duration().
  outer.AppendCallback(Log("outer.first"))
      .Append(inner)
      .AppendCallback(Log("outer.last"))
      .SetDelay(0.5f)
      .OnStart(Log("outer.start"));
  EXPECT_NEAR(outer.Duration(), 0.4f, 1e-6);
  Run(0.4f);
  EXPECT_TRUE(log.empty());
  // 0.6 s minus the 0.5 s delay is 0.1 s into the timeline, before the inner callback at 0.2.
  Run(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"outer.start", "outer.first"}));
  Run(0.2f);
  EXPECT_EQ(log.back(), "inner");
  // 1 s minus the delay is 0.5 s, past the end at 0.4. The nested timeline ends together with the
  // outer one.
  Run(0.2f);
  EXPECT_EQ(log.back(), "outer.last");
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(Timeline, KillWithCompleteRunsTheRestInOrder) {
  Object* o = world.Create("o");
  int coins = 0;
  Sequence s = Tweens::Sequence();
  // The wait ends at 0.8, the pulse fills 0.8 to 1.2 (two loops of 0.2) with the callback at its
  // start, the coins are paid at 1.6 and the end is at 2. The kill at 0.5 comes before all of it.
  s.AppendInterval(0.8f)
      .Append(Tweens::Scale(o, 1.3f, 0.2f).SetLoops(2, LoopType::Yoyo))
      .JoinCallback(Log("fly coins"))
      .AppendInterval(0.4f)
      .AppendCallback([&] { coins += 5; })
      .AppendInterval(0.4f)
      .OnComplete(Log("complete"));
  Run(0.5f);
  s.Kill(true);
  EXPECT_EQ(coins, 5);  // nothing the timeline pays is lost
  EXPECT_EQ(log, (std::vector<std::string>{"fly coins", "complete"}));
  EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));  // the yoyo pulse ended where it began

  Sequence t = Tweens::Sequence();
  // Killed at 0.5 s, before its callback at 1 s. A plain kill runs OnKill but none of the
  // remaining steps.
  t.AppendInterval(1).AppendCallback(Log("never")).OnKill(Log("killed"));
  Run(0.5f);
  t.Kill();
  Run(1);
  EXPECT_EQ(log.back(), "killed");
}

TEST_F(Timeline, KilledFromItsOwnCallbackStopsAtOnce) {
  Sequence s = Tweens::Sequence();
  // The three callbacks share time 0, and the frame below is longer than the whole timeline. The
  // kill has to be noticed between two callbacks of one frame, or b and complete would be logged
  // too.
  s.AppendCallback(Log("a"))
      .AppendCallback([&] { s.Kill(); })
      .AppendCallback(Log("b"))
      .AppendInterval(1)
      .OnComplete(Log("complete"));
  Tweens::Update(2, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Timeline, OnCompleteMayKillItselfAndStartTheNextTimelineInTheSameField) {
  // A ship's arrival ends by replacing its own timeline with an endless idle one.
  Object* ship = world.Create("ship");
  Sequence current;
  // Captures `current` by reference, so the callback replaces the same handle that the timeline
  // calling it is stored in.
  auto idle = [&] {
    // At this point `current` still names the timeline whose OnComplete is running. Killing it
    // here must not run its OnKill a second time when it ends.
    current.Kill();
    current = Tweens::Sequence();
    current.Append(Tweens::ShakeRotation(ship, 5, 4, 2, 90, false))
        .SetLoops(-1, LoopType::Incremental)
        .SetLink(ship);
  };
  current = Tweens::Sequence();
  current.Append(Tweens::Scale(ship, 1.6f, 0.2f)).OnComplete(idle).OnKill(Log("arrival.kill"));
  // A second handle to the first timeline, taken because `current` is overwritten when the arrival
  // completes.
  Sequence arrival = current;
  Run(0.3f);
  EXPECT_FALSE(arrival.IsActive());
  EXPECT_TRUE(current.IsActive());
  EXPECT_FALSE(current == arrival);
  EXPECT_EQ(log, (std::vector<std::string>{"arrival.kill"}));  // once, not twice
  // 12 s reaches the third loop of the 5 s shake. Incremental loops must not add up here: the
  // rotation has to stay within the strength of 4.
  Run(12);
  EXPECT_TRUE(current.IsPlaying());
  EXPECT_LE(std::fabs(ship->localRotation), 4 + 1e-4);
  world.Destroy(ship);
  Frames(2);
  EXPECT_FALSE(current.IsActive());
}

TEST_F(Timeline, LinkedTimelineDiesSilentlyWithItsObject) {
  Object* enemy = world.Create("enemy");
  Object* skin = world.Create("skin", enemy);
  Sequence s = Tweens::Sequence();
  // The move acts on the child, while the link is to the parent, so it is the parent's destruction
  // that ends the timeline.
  s.Append(Tweens::LocalMoveY(skin, -0.8f, 0.2f))
      .AppendCallback(Log("attack"))
      .OnComplete(Log("complete"))
      .OnKill(Log("kill"))
      .SetLink(enemy);
  // Two frames are less than the 0.2 s move, so the attack callback is still ahead when the enemy
  // goes.
  Frames(2);
  world.Destroy(enemy);
  Run(1);
  // Unlike Kill(), which runs OnKill, the loss of the linked object calls nothing at all.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Timeline, DestroyingItsObjectFromItsOwnCallbackStopsItAtOnce) {
  Object* enemy = world.Create("enemy");
  Sequence s = Tweens::Sequence();
  // All callbacks lie at time 0 and run in one frame, so the link has to be checked between them
  // and not just once per frame.
  s.AppendCallback(Log("hit"))
      .AppendCallback([&] { world.Destroy(enemy); })
      .AppendCallback(Log("after"))
      .OnComplete(Log("complete"))
      .SetLink(enemy);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Timeline, NestedTweensBelongToTheirTimeline) {
  Object* o = world.Create("o");
  Tween move = Tweens::LocalMoveX(o, 1, 1).SetEase(Ease::Linear).SetLoops(-1);
  Sequence s = Tweens::Sequence();
  s.Append(move);
  EXPECT_EQ(s.Duration(), 1);  // endless loops count as one inside a timeline
  move.Kill();                 // its own handle no longer controls it
  move.Pause();
  Run(0.5f);
  EXPECT_TRUE(move.IsActive());
  EXPECT_NEAR(o->localPosition.x, 0.5f, 1e-3);
  // A tween can be in one timeline only, and a timeline never in itself.
  Sequence other = Tweens::Sequence();
  // All three are refused, which the length of 0 shows: move already belongs to s, other would
  // contain itself, and s, 1 s long, adds nothing either.
  other.Append(move).Append(other).Append(s);
  EXPECT_EQ(other.Duration(), 0);
  // This takes s past its 1 s. The move ends with it despite its endless loops.
  Run(0.6f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);  // `other` had nothing and completed on its first frame
}

TEST_F(Timeline, StepsCannotBeAddedOnceItPlays) {
  Sequence s = Tweens::Sequence();
  s.AppendInterval(1);
  Frames(1);
  // One frame is enough to close the timeline. Both calls are ignored without an error, so the
  // length stays 1 and the log stays empty.
  s.AppendCallback(Log("late")).AppendInterval(5);
  EXPECT_EQ(s.Duration(), 1);
  Run(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Timeline, PauseAllHoldsTimelinesButNotUnscaledOnes) {
  int scaled = 0, unscaled = 0;
  Sequence a = Tweens::Sequence();
  a.AppendInterval(0.5f).AppendCallback([&] { ++scaled; });
  Sequence b = Tweens::Sequence();
  // SetUpdate(true) puts this timeline on unscaled time, which also exempts it from PauseAll.
  b.AppendInterval(0.5f).AppendCallback([&] { ++unscaled; }).SetUpdate(true);
  Tweens::PauseAll();
  Run(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  Tweens::PlayAll();
  Run(1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(Timeline, GotoProbesATimelineAtAnyInstant) {
  Object* o = world.Create("o");
  Sequence s = Tweens::Sequence();
  s.Append(Tweens::LocalMoveX(o, 2, 1).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(o, 4, 1).SetEase(Ease::Linear))
      .InsertCallback(1.5f, Log("cb"));
  // No frame is run here. At 1.25 the x step is over (2) and the y step is a quarter done: 4 *
  // 0.25 = 1.
  s.Goto(1.25f);
  EXPECT_EQ(o->localPosition, (Vec3{2, 1, 0}));
  s.Goto(0.5f);  // back, silently
  EXPECT_EQ(o->localPosition, (Vec3{1, 0, 0}));
  // This is the first time the probe passes 1.5, so the log holds one entry. The y step is at 0.75
  // of 4.
  s.Goto(1.75f);  // forward again: the callback at 1.5 fires
  EXPECT_EQ(o->localPosition, (Vec3{2, 3, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
}
