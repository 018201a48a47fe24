/*
 * Plays animations kept in recycled slots. Update advances each root, an animation without a
 * parent, through AdvanceRoot and Forward; for a timeline, SequenceForward walks its loops and
 * SweepForward its steps, calling Forward on the children. Backward and the rewind functions undo
 * that path. Positions are seconds including the delay, and a child's count from its step's time.
 * A callback may kill the running root, so the playing functions return false once it is dead and
 * callers must leave at once. DepthGuard postpones clearing released slots until the outermost
 * guarded call ends.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/anim/TweenValue.h"
#include "engine/core/Context.h"

namespace engine {

namespace {

// Float durations summed frame by frame land a hair off the exact instant; anything within a
// microsecond of a boundary counts as on it.
constexpr double kEps = 1e-6;
constexpr double kInf = std::numeric_limits<double>::infinity();

// One lost reference is enough. A root in this state dies silently; a step merely stays quiet
// while its timeline goes on.
bool LinkDead(const TweenSlot& s) { return s.target.Lost() || s.obj.Lost(); }

// The loops a slot plays: -1 endless. A loop of no length plays once whatever was asked.
int PlayedLoops(const TweenSlot& s) {
  if (s.duration <= 0) return 1;
  return s.loops < 0 ? -1 : std::max(1, s.loops);
}

// The delay counts once: delay 0.5, duration 2 and 3 loops give 6.5. Endless loops give infinity,
// which no position reaches, so Forward does not finish them.
double FullLength(const TweenSlot& s) {
  int loops = PlayedLoops(s);
  if (loops < 0) return kInf;
  return double(s.delay) + double(s.duration) * loops;
}

// A point in the loops: loop k, t seconds into it. An instant on a boundary belongs to the end of
// the earlier loop.
struct CyclePoint {
  int k;
  double t;
};

// With duration 2 and 3 loops, local 5 gives loop 2 at 1 s, local 4 gives loop 1 at 2 s, and local
// 6 gives loop 2 at 2 s. Keeping a boundary in the earlier loop lets the end value show before the
// next loop starts.
CyclePoint Split(const TweenSlot& s, double local) {
  double d = s.duration;
  if (d <= 0) return {0, 0};
  int loops = PlayedLoops(s);
  double kf = std::floor((local + kEps) / d);
  if (loops >= 0 && kf >= loops) return {loops - 1, d};
  // Keeps the conversion to int in range for endless animations.
  kf = std::min(kf, 1e9);
  if (kf < 1) return {0, std::max(0.0, local)};
  double t = local - kf * d;
  // The tolerance added before the division can leave t slightly below 0; this catches that case
  // too.
  if (t <= kEps) return {int(kf) - 1, d};
  return {int(kf), t};
}

// Unlike Split, a boundary counts as passed here: with duration 2, local 4 means two loops done
// although Split still points into loop 1.
int LoopsDone(const TweenSlot& s, double local) {
  double d = s.duration;
  if (d <= 0) return 1;
  int loops = PlayedLoops(s);
  double kf = std::floor((local + kEps) / d);
  if (loops >= 0 && kf >= loops) return loops;
  return int(std::min(kf, 1e9));
}

float Eased(const TweenSlot& s, CyclePoint p) {
  // An animation of no length is at its end value as soon as it starts.
  float f = s.duration > 0 ? Clamp01(float(p.t / s.duration)) : 1.0f;
  // Reversing before the curve makes the way back retrace the way out. For OutQuad, a quarter into
  // the back loop becomes 0.75 and eases to 0.9375.
  if (s.loopType == LoopType::Yoyo && (p.k & 1)) f = 1 - f;
  if (s.curve) return s.curve(f);
  return Easing::Evaluate(s.ease, f, s.overshoot);
}

// Whole changes one full play moves a value on: a restart play ends one change past its start, an
// even number of yoyo loops ends where it began, incremental loops add one each.
float NetChange(const TweenSlot& s) {
  // Three yoyo loops give 1 and four give 0; three incremental loops give 3. An endless count is
  // taken as one loop.
  int loops = std::max(1, PlayedLoops(s));
  switch (s.loopType) {
    case LoopType::Restart:
      return 1;
    case LoopType::Yoyo:
      return float(loops % 2);
    case LoopType::Incremental:
      return float(loops);
  }
  return 1;
}

// How far loop k starts past the start value, counting what enclosing Incremental timelines
// carried it (`incr` of their changes).
float LoopOffset(const TweenSlot& s, int k, float incr) {
  // Example: an incremental tween of 3 loops inside an incremental timeline on its third pass gets
  // incr = 2. Its loop 1 then starts 1 + 2 * 3 = 7 changes past the original start.
  return (s.loopType == LoopType::Incremental ? float(k) : 0.0f) + incr * NetChange(s);
}

bool IsBackCycle(const TweenSlot& s, int k) { return s.loopType == LoopType::Yoyo && (k & 1); }

}  // namespace

// In the engine's context (engine/core/Context.h): a run's animations are made and go with it.
TweenManager& TweenManager::Get() { return Context::Current().Get<TweenManager>(); }

// Only the outermost guard frees slots, because code further up the stack may still hold
// references into them.
TweenManager::DepthGuard::~DepthGuard() {
  if (--m._depth == 0 && !m._pendingFree.empty()) m.FlushFrees();
}

// Notes which root is playing, with its serial, so RootAlive can notice its death after a
// callback. The former root is saved because a callback may complete or move another animation,
// which opens a scope of its own.
TweenManager::RootScope::RootScope(TweenManager& m, uint32_t index)
    : m(m), savedIndex(m._root), savedSerial(m._rootSerial), serial(m.At(index).serial) {
  m._root = index;
  m._rootSerial = serial;
}

TweenManager::RootScope::~RootScope() {
  m._root = savedIndex;
  m._rootSerial = savedSerial;
}

// ---- Storage.

void TweenManager::Grow(bool sequence) {
  // Slot numbers run on from block to block. Existing blocks stay where they are, so references to
  // slots survive when a callback creates animations and makes the storage grow.
  uint32_t base = uint32_t(_blocks.size()) * kBlockSize;
  _blocks.push_back(std::make_unique<TweenSlot[]>(kBlockSize));
  auto& freeList = sequence ? _freeSequences : _freeTweens;
  freeList.reserve(freeList.size() + kBlockSize);
  // Counts down so that the lowest index ends up at the back of the free list and is handed out
  // first.
  for (uint32_t i = kBlockSize; i-- > 0;) {
    TweenSlot& s = At(base + i);
    s.isSequence = sequence;
    if (sequence)
      s.steps.reserve(kReservedSteps);
    else
      s.points.reserve(kReservedPoints);
    freeList.push_back(base + i);
  }
  (sequence ? _sequenceSlots : _tweenSlots) += kBlockSize;
  size_t total = _tweenSlots + _sequenceSlots;
  _active.reserve(total);
  _pendingFree.reserve(total);
}

// Resets settings and playing state only. The serial is left to Release, and callbacks, points and
// steps were emptied by FreeNow.
void TweenManager::InitSlot(TweenSlot& s, bool sequence) {
  s.inUse = true;
  s.isSequence = sequence;
  s.delay = 0;
  s.duration = 0;
  s.loops = 1;
  s.loopType = LoopType::Restart;
  s.pos = 0;
  s.cycle = 0;
  s.contentPos = 0;
  s.started = s.finished = s.startupDone = false;
  s.playing = true;
  s.held = s.unscaled = s.completeRequested = false;
  // Needed for reuse: AdvanceRoot, DoComplete and Goto return without lowering busy when their
  // animation dies under them.
  s.busy = 0;
  s.parent = kNoSlot;
  s.ease = defaultEase;
  s.overshoot = Easing::kBackOvershoot;
  s.property = TweenProperty::None;
  std::fill(s.start, s.start + 4, 0.0f);
  std::fill(s.end, s.end + 4, 0.0f);
  s.axis = 0;
  s.relative = s.fromApplied = s.alphaOnly = s.snapping = false;
  s.jumpPower = 0;
  s.numJumps = 1;
  s.lastAt = 0;
}

uint32_t TweenManager::Create(bool sequence) {
  auto& freeList = sequence ? _freeSequences : _freeTweens;
  if (freeList.empty()) Grow(sequence);
  uint32_t index = freeList.back();
  freeList.pop_back();
  TweenSlot& s = At(index);
  InitSlot(s, sequence);
  // Dead entries are dropped before the list would have to grow, but not during Update, which
  // walks it by position.
  if (!_updating && _active.size() == _active.capacity()) Compact();
  _active.push_back({index, s.serial});
  return index;
}

TweenSlot* TweenManager::Resolve(uint32_t index, uint32_t serial) {
  if (serial == 0 || index >= _blocks.size() * kBlockSize) return nullptr;
  TweenSlot& s = At(index);
  return s.inUse && s.serial == serial ? &s : nullptr;
}

void TweenManager::Release(uint32_t index) {
  TweenSlot& s = At(index);
  if (!s.inUse) return;
  s.inUse = false;
  // Changing the serial kills all handles at once, even if the slot is cleared later. 0 is skipped
  // on wrap-around because it marks a handle that is never valid.
  if (++s.serial == 0) s.serial = 1;
  if (_depth > 0)
    _pendingFree.push_back(index);
  else
    FreeNow(index);
}

// The slot joins the free list last, so it cannot be handed out while destructors of captured
// objects still run. Clearing the vectors keeps their reserved room for the next user.
void TweenManager::FreeNow(uint32_t index) {
  TweenSlot& s = At(index);
  s.curve = nullptr;
  s.onStart = s.onUpdate = s.onStepComplete = s.onComplete = s.onKill = s.action = nullptr;
  s.access = std::monostate{};
  s.target.Reset();
  s.obj.Reset();
  s.points.clear();
  s.steps.clear();
  (s.isSequence ? _freeSequences : _freeTweens).push_back(index);
}

void TweenManager::FlushFrees() {
  // Freeing destroys callbacks, whose captures may in turn touch the layer; take the list first.
  ++_depth;
  // The size is read again on each turn, because a destroyed capture may release further slots;
  // with the depth raised, those are appended here.
  for (size_t i = 0; i < _pendingFree.size(); ++i) FreeNow(_pendingFree[i]);
  _pendingFree.clear();
  --_depth;
}

void TweenManager::Compact() {
  // Create lists every new slot as a root, so tweens that have since joined a timeline are removed
  // here along with dead ones. The order of the rest is kept.
  std::erase_if(_active, [this](Entry e) {
    TweenSlot* s = Resolve(e.index, e.serial);
    return !s || s->parent != kNoSlot;
  });
}

// ---- Callbacks.

bool TweenManager::RootAlive() const { return _root == kNoSlot || At(_root).serial == _rootSerial; }

bool TweenManager::RootLinkAlive() {
  if (_root == kNoSlot || !LinkDead(At(_root))) return true;
  // Its object went during this frame (in an earlier callback): it dies silently now.
  KillSilently(_root);
  return false;
}

// The result tells whether the root still lives, not whether anything was called; on false the
// caller must stop playing.
bool TweenManager::Fire(uint32_t index, std::function<void()> TweenSlot::*callback) {
  TweenSlot& s = At(index);
  if (!(s.*callback)) return RootAlive();
  if (!RootLinkAlive()) return false;
  if (LinkDead(s)) return true;  // a step whose own object is gone stays quiet
  // Called from a local copy-free swap, so the callback may replace itself or kill its tween.
  uint32_t serial = s.serial;
  std::function<void()> call;
  // The slot's callback is empty while the call runs, so setting a new one from inside does not
  // destroy the function being executed.
  call.swap(s.*callback);
  {
    DepthGuard guard(*this);
    call();
  }
  // Put back for the next loop or pass, unless the animation died or the callback installed a
  // successor.
  if (s.serial == serial && !(s.*callback)) call.swap(s.*callback);
  return RootAlive();
}

bool TweenManager::FireStep(uint32_t sequence, size_t step) {
  if (!RootLinkAlive()) return false;
  TweenSlot& s = At(sequence);
  if (LinkDead(s)) return true;
  uint32_t serial = s.serial;
  std::function<void()> call;
  call.swap(s.steps[step].callback);
  {
    DepthGuard guard(*this);
    call();
  }
  // The step is looked up again by number after the call, and its callback goes back only if the
  // timeline is still the same one.
  if (s.serial == serial && step < s.steps.size() && !s.steps[step].callback)
    call.swap(s.steps[step].callback);
  return RootAlive();
}

// ---- Playing.

bool TweenManager::Forward(uint32_t index, double to, bool fire, float incr) {
  // `to` includes the delay and is limited to the range from the current position to the end. With
  // `fire` false the values move but no callback runs; `incr` carries the changes added by
  // enclosing incremental timelines.
  TweenSlot& s = At(index);
  double full = FullLength(s);
  // Snapping to the exact end lets the finish test below hold despite rounding in summed frame
  // times.
  if (to >= full - kEps) to = full;
  if (to < s.pos) to = s.pos;
  if (s.finished) return true;
  bool entering = false;
  if (!s.started) {
    // Still waiting: only the position moves, and no start value is read yet.
    if (to + kEps < s.delay) {
      s.pos = to;
      return true;
    }
    s.started = true;
    entering = true;
    // Rewinding clears started but not startupDone, so a replay uses the start values read the
    // first time.
    if (!s.startupDone) {
      s.startupDone = true;
      TweenValue::Startup(s);
    }
    if (fire && !LinkDead(s) && !Fire(index, &TweenSlot::onStart)) return false;
  }
  double fromLocal = entering ? 0.0 : std::max(0.0, s.pos - s.delay);
  double toLocal = std::max(0.0, to - double(s.delay));
  bool loud = fire && !LinkDead(s);
  if (s.isSequence) {
    if (!SequenceForward(index, fromLocal, toLocal, entering, loud, incr)) return false;
    s.pos = to;
    if (loud && !Fire(index, &TweenSlot::onUpdate)) return false;
  } else {
    CyclePoint p = Split(s, toLocal);
    // Stored before the callbacks run, so a query from inside them sees the new position.
    s.pos = to;
    TweenValue::Apply(s, Eased(s, p), LoopOffset(s, p.k, incr));
    if (loud) {
      if (!Fire(index, &TweenSlot::onUpdate)) return false;
      // A long frame reports each loop it ends: with duration 1, going from 0.5 to 2.5 fires
      // OnStepComplete twice after a single OnUpdate. On entry the count starts at 0, since
      // LoopsDone gives 1 for a length of zero.
      int before = entering ? 0 : LoopsDone(s, fromLocal);
      for (int n = LoopsDone(s, toLocal) - before; n > 0; --n)
        if (!Fire(index, &TweenSlot::onStepComplete)) return false;
    }
  }
  if (to >= full) {
    // Set before the callbacks, so IsPlaying already answers false for a root inside its
    // OnComplete.
    s.finished = true;
    if (loud) {
      if (!Fire(index, &TweenSlot::action)) return false;
      if (!Fire(index, &TweenSlot::onComplete)) return false;
    }
  }
  return true;
}

bool TweenManager::SequenceForward(uint32_t index, double fromLocal, double toLocal, bool entering,
                                   bool fire, float incr) {
  (void)fromLocal;  // the timeline knows where it is: cycle and contentPos
  TweenSlot& s = At(index);
  double d = s.duration;
  if (entering) {
    s.cycle = 0;
    s.contentPos = 0;
  }
  // Without length there is only the instant 0, so its steps run once, on entry.
  if (d <= 0) {
    if (!entering) return true;
    if (!SweepForward(index, 0, 0, true, fire, LoopOffset(s, 0, incr))) return false;
    return !fire || Fire(index, &TweenSlot::onStepComplete);
  }
  CyclePoint target = Split(s, toLocal);
  // On entering a loop, callbacks exactly at its start must count. Later sweeps leave out the
  // instant they begin at, or those callbacks would fire twice.
  bool inclusive = entering;
  for (;;) {
    int c = s.cycle;
    bool back = IsBackCycle(s, c);
    // Earlier loops are played to their end. With duration 2, going from 1.5 to 4.5 sweeps 1.5 to
    // 2, then a whole loop, then 0 to 0.5 of the third.
    double goal = c < target.k ? d : target.t;  // time into this loop to reach
    // On a yoyo's way back the content runs from d down to 0: with d = 2 and contentPos 0.5, 1.5 s
    // of this loop have been played.
    double now = back ? d - s.contentPos : s.contentPos;
    if (goal > now || inclusive) {
      float childIncr = LoopOffset(s, c, incr);
      bool ok = back ? SweepBackward(index, s.contentPos, d - goal, fire, childIncr)
                     : SweepForward(index, s.contentPos, goal, inclusive, fire, childIncr);
      if (!ok) return false;
      if (goal >= d && fire && !Fire(index, &TweenSlot::onStepComplete)) return false;
    }
    inclusive = false;
    if (c >= target.k) break;
    // On into the next loop.
    if (s.loopType == LoopType::Restart) {
      RewindSteps(index, incr);
      s.contentPos = 0;
      inclusive = true;
    } else if (s.loopType == LoopType::Incremental) {
      // Only progress is cleared; writing start values as for Restart would throw the objects
      // back. Yoyo needs neither, as its content simply turns round where it is.
      ResetChildren(index);
      s.contentPos = 0;
      inclusive = true;
    }
    s.cycle = c + 1;
    UpdateSequencePos(s);
  }
  return true;
}

// Derives the position from loop and content. With delay 1, duration 2, loop 1 running back and
// contentPos 0.5, it is 1 + 2 + 1.5 = 4.5.
void TweenManager::UpdateSequencePos(TweenSlot& s) {
  double d = s.duration;
  double inCycle = IsBackCycle(s, s.cycle) ? d - s.contentPos : s.contentPos;
  s.pos = double(s.delay) + double(s.cycle) * d + inCycle;
}

bool TweenManager::SweepForward(uint32_t index, double a, double b, bool inclusive, bool fire,
                                float incr) {
  // Moves in legs that stop at each instant where a step begins, ends its delay or ends. Going
  // from 0.9 to 1.2 with one tween ending and another starting at 1, the leg to 1 finishes the
  // first and starts the second, and the next leg plays on to 1.2.
  TweenSlot& s = At(index);
  double cur = a;
  bool incl = inclusive;
  for (;;) {
    // The next instant where a step starts or ends, or b.
    double next = b;
    auto consider = [&](double t) {
      // Keeps the nearest instant ahead. The tolerance merges instants that differ only by
      // rounding, so a leg cannot stop at the same place again.
      if (t > cur + kEps && t < next - kEps) next = t;
    };
    for (const TweenStep& st : s.steps) {
      consider(st.at);
      if (st.child != kNoSlot) {
        consider(st.at + At(st.child).delay);
        consider(st.at + st.length);
      }
    }
    for (size_t j = 0; j < s.steps.size(); ++j) {
      TweenStep& st = s.steps[j];
      if (st.child == kNoSlot) {
        if (!fire || !st.callback) continue;
        // A leg covers the times after cur up to and including next, so a callback on a stop
        // belongs to one leg only; `incl` adds the starting instant.
        bool passed = (st.at > cur + kEps || (incl && st.at >= cur - kEps)) && st.at <= next + kEps;
        if (passed && !FireStep(index, j)) return false;
        continue;
      }
      TweenSlot& c = At(st.child);
      if (c.serial != st.childSerial || st.at > next + kEps) continue;
      double local = std::clamp(next - st.at, 0.0, st.length);
      // A child is due if its time has moved, if it must start at this very instant (no delay,
      // local 0), or if it has reached its end unfinished, as one of no length does. A finished
      // child meets none of these.
      bool due = local > c.pos || (!c.started && local + kEps >= c.delay) ||
                 (!c.finished && local >= st.length);
      if (due && !Forward(st.child, local, fire, incr)) return false;
    }
    s.contentPos = next;
    UpdateSequencePos(s);
    if (next >= b) break;
    cur = next;
    incl = false;
  }
  return true;
}

// Mirrors SweepForward from a down to b. Steps are taken in reverse order, so where several
// animate one object the latest is undone first.
bool TweenManager::SweepBackward(uint32_t index, double a, double b, bool fire, float incr) {
  TweenSlot& s = At(index);
  double cur = a;
  for (;;) {
    double next = b;
    auto consider = [&](double t) {
      if (t < cur - kEps && t > next + kEps) next = t;
    };
    for (const TweenStep& st : s.steps) {
      consider(st.at);
      if (st.child != kNoSlot) {
        consider(st.at + At(st.child).delay);
        consider(st.at + st.length);
      }
    }
    for (size_t j = s.steps.size(); j-- > 0;) {
      TweenStep& st = s.steps[j];
      if (st.child == kNoSlot) {
        if (!fire || !st.callback) continue;
        // Here a leg includes next but not cur. In a yoyo of length 2, a callback at 2 fires on
        // the way out and is not repeated at the turn.
        bool passed = st.at < cur - kEps && st.at >= next - kEps;
        if (passed && !FireStep(index, j)) return false;
        continue;
      }
      TweenSlot& c = At(st.child);
      // A child that was not reached has nothing to undo.
      if (c.serial != st.childSerial || (!c.started && c.pos <= 0)) continue;
      double local = std::clamp(next - st.at, 0.0, st.length);
      // The second case catches a started child back at the end of its delay, which must return to
      // its start values even if its position hardly moved.
      bool due = local < c.pos || (c.started && local <= c.delay + kEps);
      if (due && !Backward(st.child, local, fire, incr)) return false;
    }
    s.contentPos = next;
    UpdateSequencePos(s);
    if (next <= b) break;
    cur = next;
  }
  return true;
}

bool TweenManager::Backward(uint32_t index, double to, bool fire, float incr) {
  TweenSlot& s = At(index);
  if (to > s.pos) to = s.pos;
  // Moving back from the end makes the animation playable again.
  if (to < FullLength(s) - kEps) s.finished = false;
  if (!s.started) {
    s.pos = to;
    return true;
  }
  bool loud = fire && !LinkDead(s);
  // A timeline in its first loop sweeps back to 0 first, so callbacks on the way still fire;
  // RewindAll itself is silent.
  if (to <= s.delay + kEps) {
    // Back at (or before) its start: everything returns to its start values.
    if (s.isSequence && loud && !IsBackCycle(s, s.cycle) && s.cycle == 0 &&
        !SweepBackward(index, s.contentPos, 0, true, LoopOffset(s, 0, incr)))
      return false;
    RewindAll(index, incr);
    // Stored after the rewind, which sets the position to 0.
    s.pos = to;
    return true;
  }
  CyclePoint p = Split(s, to - double(s.delay));
  if (!s.isSequence) {
    s.pos = to;
    TweenValue::Apply(s, Eased(s, p), LoopOffset(s, p.k, incr));
    return !loud || Fire(index, &TweenSlot::onUpdate);
  }
  if (p.k != s.cycle) {
    // Back across loops: rewind and replay quietly.
    RewindAll(index, incr);
    return Forward(index, to, false, incr);
  }
  // On a yoyo's back loop, going back in time moves the content forward. With duration 2, 0.5 s
  // into that loop is content 1.5, hence SweepForward there.
  double content = IsBackCycle(s, p.k) ? s.duration - p.t : p.t;
  float childIncr = LoopOffset(s, p.k, incr);
  bool ok = IsBackCycle(s, p.k) ? SweepForward(index, s.contentPos, content, false, loud, childIncr)
                                : SweepBackward(index, s.contentPos, content, loud, childIncr);
  if (!ok) return false;
  s.pos = to;
  return !loud || Fire(index, &TweenSlot::onUpdate);
}

void TweenManager::RewindSteps(uint32_t index, float incr) {
  TweenSlot& s = At(index);
  // Latest steps first, so an object animated by several steps ends at the first one's start.
  float childIncr = LoopOffset(s, 0, incr);
  for (size_t j = s.steps.size(); j-- > 0;) {
    const TweenStep& st = s.steps[j];
    if (st.child != kNoSlot && At(st.child).serial == st.childSerial)
      RewindAll(st.child, childIncr);
  }
}

void TweenManager::RewindAll(uint32_t index, float incr) {
  // A value is written only if Startup has read the start and something was played; before that
  // there is no start to return to. startupDone is kept, so the next pass begins from the same
  // values.
  TweenSlot& s = At(index);
  if (s.isSequence) {
    RewindSteps(index, incr);
  } else if (s.startupDone && (s.started || s.pos > 0)) {
    TweenValue::Apply(s, Eased(s, {0, 0}), LoopOffset(s, 0, incr));
  }
  s.started = s.finished = false;
  s.pos = 0;
  s.cycle = 0;
  s.contentPos = 0;
}

// Clears progress, nested timelines included, without touching values. The next loop's larger
// LoopOffset then carries on from where the objects stand.
void TweenManager::ResetChildren(uint32_t index) {
  TweenSlot& s = At(index);
  for (const TweenStep& st : s.steps) {
    if (st.child == kNoSlot || At(st.child).serial != st.childSerial) continue;
    TweenSlot& c = At(st.child);
    c.started = c.finished = false;
    c.pos = 0;
    c.cycle = 0;
    c.contentPos = 0;
    if (c.isSequence) ResetChildren(st.child);
  }
}

// ---- Roots: the animations the layer advances itself.

void TweenManager::AdvanceRoot(uint32_t index, double dt) {
  TweenSlot& s = At(index);
  RootScope scope(*this, index);
  // Marks the animation as being on the call stack: Update and Goto skip it, and a request to
  // complete it waits for FinishRoot.
  ++s.busy;
  bool ok = Forward(index, s.pos + dt, true, 0);
  // Once the animation is dead its counter must be left alone; InitSlot resets it for the next
  // user.
  if (!ok || s.serial != scope.serial) return;
  --s.busy;
  FinishRoot(index);
}

void TweenManager::FinishRoot(uint32_t index) {
  TweenSlot& s = At(index);
  // Carries out a Complete requested from the animation's own callback. If this frame reached the
  // end anyway, only the kill below remains.
  if (s.completeRequested) {
    s.completeRequested = false;
    if (!s.finished) {
      DoComplete(index);
      return;
    }
  }
  if (s.finished) KillNow(index, true);
}

void TweenManager::DoComplete(uint32_t index) {
  TweenSlot& s = At(index);
  if (LinkDead(s)) {
    KillSilently(index);
    return;
  }
  RootScope scope(*this, index);
  // An endless animation gets a last loop so that its length becomes finite: 5 s into loops of 2 s
  // is loop 2, so loops becomes 3 and the end lies at 6 s.
  if (PlayedLoops(s) < 0) s.loops = Split(s, std::max(0.0, s.pos - s.delay)).k + 1;
  ++s.busy;
  bool ok = Forward(index, FullLength(s), true, 0);
  if (!ok || s.serial != scope.serial) return;
  --s.busy;
  s.completeRequested = false;
  KillNow(index, true);
}

void TweenManager::KillNow(uint32_t index, bool fireOnKill) {
  TweenSlot& s = At(index);
  if (!s.inUse) return;
  DepthGuard guard(*this);  // the steps stay readable until the children are gone
  std::function<void()> onKill;
  // Taken out before the slot is given up, since it is called last, after the children's own
  // OnKill.
  if (fireOnKill) onKill.swap(s.onKill);
  // Released before any callback runs, so the handle is already dead inside OnKill and another
  // Kill from there does nothing.
  Release(index);
  for (const TweenStep& st : s.steps)
    if (st.child != kNoSlot && At(st.child).serial == st.childSerial) KillNow(st.child, fireOnKill);
  if (onKill) onKill();
}

// ---- Handle operations.

void TweenManager::Kill(uint32_t index, bool complete) {
  DepthGuard guard(*this);
  TweenSlot& s = At(index);
  if (s.parent != kNoSlot) return;
  if (!complete) {
    KillNow(index, true);
  } else if (s.busy > 0) {
    // Playing to the end now would re-enter a Forward still in progress, so FinishRoot does it
    // when the frame is over.
    s.completeRequested = true;
  } else {
    DoComplete(index);
  }
}

void TweenManager::Complete(uint32_t index) { Kill(index, true); }

void TweenManager::Goto(uint32_t index, double seconds) {
  TweenSlot& s = At(index);
  if (s.parent != kNoSlot || s.busy > 0) return;
  DepthGuard guard(*this);
  if (LinkDead(s)) {
    KillSilently(index);
    return;
  }
  double to = double(s.delay) + std::max(0.0, seconds);
  RootScope scope(*this, index);
  ++s.busy;
  bool ok;
  if (to >= s.pos) {
    ok = Forward(index, to, true, 0);
  } else {
    // Going back is a full rewind and a silent replay. With delay 1 and position 4, Goto(0.5)
    // resets to 0 and plays to 1.5 without callbacks.
    RewindAll(index, 0);
    ok = Forward(index, to, false, 0);
  }
  if (!ok || s.serial != scope.serial) return;
  --s.busy;
  FinishRoot(index);
}

bool TweenManager::IsPlaying(uint32_t index) {
  // A step answers for its outermost timeline, the only one whose flags decide whether time
  // passes.
  TweenSlot* s = &At(index);
  while (s->parent != kNoSlot) s = &At(s->parent);
  return s->inUse && s->playing && !s->held && !s->finished;
}

float TweenManager::Elapsed(uint32_t index, bool includeLoops) {
  TweenSlot& s = At(index);
  double local = std::max(0.0, s.pos - s.delay);
  if (!s.started && s.pos < s.delay) local = 0;
  // Exactly on a boundary the current loop reads as full: with duration 2 and 4 s played this is
  // 2, not 0.
  return float(includeLoops ? local : Split(s, local).t);
}

float TweenManager::Duration(uint32_t index, bool includeLoops) {
  TweenSlot& s = At(index);
  if (!includeLoops) return s.duration;
  int loops = PlayedLoops(s);
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return s.duration * float(loops);
}

int TweenManager::CompletedLoops(uint32_t index) {
  TweenSlot& s = At(index);
  // LoopsDone gives 1 for an animation of no length, so one that has not begun is sorted out
  // first.
  if (!s.started && !s.finished) return 0;
  return LoopsDone(s, std::max(0.0, s.pos - s.delay));
}

void TweenManager::AddStep(uint32_t sequence, Placement placement, double time, Tween child,
                           std::function<void()> callback) {
  TweenSlot& s = At(sequence);
  if (!s.isSequence) return;
  // Positions and loop numbers are worked out from the duration, so a timeline must not change
  // length once it has begun to play.
  if (s.started || s.pos > 0 || s.busy > 0) {
    if (!_warnedLateStep) {
      _warnedLateStep = true;
      std::fprintf(stderr,
                   "animation: a timeline that has started cannot take new steps; ignored\n");
    }
    return;
  }
  time = std::max(0.0, time);
  double length = 0;
  uint32_t childIndex = kNoSlot, childSerial = 0;
  bool tweenStep = placement == Placement::Append || placement == Placement::Prepend ||
                   placement == Placement::Join || placement == Placement::Insert;
  if (tweenStep) {
    TweenSlot* c = Resolve(child._index, child._serial);
    if (!c || c->parent != kNoSlot || c->busy > 0 || c->started || c->pos > 0 ||
        child._index == sequence)
      return;
    // Walks up the enclosing timelines, since the child may be one that already holds this
    // sequence further down.
    for (uint32_t p = s.parent; p != kNoSlot; p = At(p).parent)
      if (p == child._index) return;  // the timeline would contain itself
    // An endless child would give an infinite length and leave no time for what follows it.
    if (c->loops < 0) c->loops = 1;
    // From here Update passes the child over and its time comes from the timeline alone, so any
    // pause or pending completion of its own is cleared.
    c->parent = sequence;
    c->held = false;
    c->playing = true;
    c->completeRequested = false;
    // Fixed now, delay and loops included: delay 0.5 and 2 loops of 1 s occupy 2.5 s.
    length = FullLength(*c);
    childIndex = child._index;
    childSerial = c->serial;
  } else if (!callback && placement != Placement::AppendInterval &&
             placement != Placement::PrependInterval) {
    return;
  }
  auto shift = [&s](double by) {
    for (TweenStep& st : s.steps) st.at += by;
    s.lastAt += by;
    s.duration = float(s.duration + by);
  };
  double at = 0;
  switch (placement) {
    case Placement::Append:
    case Placement::AppendCallback:
      at = s.duration;
      break;
    case Placement::Join:
    case Placement::JoinCallback:
      // The start of the step placed last, not the end: after appending 2 s and then 1 s, a Join
      // lands at 2.
      at = s.lastAt;
      break;
    case Placement::Insert:
    case Placement::InsertCallback:
      at = time;
      break;
    case Placement::Prepend:
      shift(length);
      at = 0;
      break;
    case Placement::AppendInterval:
      // A pause stores no step but counts as the last one: on a 2 s timeline a pause of 1 s sets
      // lastAt to 2 and the length to 3, so a Join now starts with the pause.
      s.lastAt = s.duration;
      s.duration = float(s.duration + time);
      return;
    case Placement::PrependInterval:
      shift(time);
      s.lastAt = 0;
      return;
  }
  s.lastAt = at;
  // Steps stay sorted by time, and a new one goes after those at the same instant. The sweeps rely
  // on this to run ties in placement order.
  auto pos = std::upper_bound(s.steps.begin(), s.steps.end(), at,
                              [](double t, const TweenStep& st) { return t < st.at; });
  s.steps.insert(pos, TweenStep{at, length, childIndex, childSerial, std::move(callback)});
  // A step inserted inside the existing length leaves the duration as it was.
  s.duration = float(std::max(double(s.duration), at + length));
}

// ---- The layer as a whole.

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  DepthGuard guard(*this);
  bool wasUpdating = _updating;
  _updating = true;
  // Animations created by callbacks during this pass lie beyond the count and first advance in the
  // next update.
  size_t count = _active.size();
  for (size_t j = 0; j < count && j < _active.size(); ++j) {
    // Copied, because a callback that creates an animation may make the list reallocate.
    Entry e = _active[j];
    TweenSlot* s = Resolve(e.index, e.serial);
    // A busy root is already being advanced further up the stack, for instance when a callback
    // calls Update again.
    if (!s || s->parent != kNoSlot || s->busy > 0) continue;
    if (LinkDead(*s)) {
      KillSilently(e.index);
      continue;
    }
    if (!s->playing || s->held) continue;
    double dt = s->unscaled ? unscaledDeltaTime : deltaTime;
    // With no time passed nothing happens at all, so a new animation does not start while its
    // clock stands still.
    if (dt <= 0) continue;
    AdvanceRoot(e.index, dt);
  }
  _updating = wasUpdating;
  // Only the outermost update may shorten the list, because an outer one is still walking it by
  // position.
  if (!_updating) Compact();
}

// Looks at roots only; a step linked to the object goes with its timeline. The count includes a
// root whose completion is merely postponed because it is busy.
int TweenManager::KillTarget(Object* target, bool complete) {
  if (!target) return 0;
  DepthGuard guard(*this);
  int killed = 0;
  size_t count = _active.size();
  for (size_t j = 0; j < count && j < _active.size(); ++j) {
    Entry e = _active[j];
    TweenSlot* s = Resolve(e.index, e.serial);
    if (!s || s->parent != kNoSlot || s->target.Get() != target) continue;
    Kill(e.index, complete);
    ++killed;
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  DepthGuard guard(*this);
  size_t count = _active.size();
  for (size_t j = 0; j < count && j < _active.size(); ++j) {
    Entry e = _active[j];
    TweenSlot* s = Resolve(e.index, e.serial);
    if (s && s->parent == kNoSlot) Kill(e.index, complete);
  }
}

bool TweenManager::IsTweening(Object* target) {
  if (!target) return false;
  for (Entry e : _active) {
    TweenSlot* s = Resolve(e.index, e.serial);
    if (s && s->parent == kNoSlot && s->target.Get() == target && s->playing && !s->held &&
        !s->finished)
      return true;
  }
  return false;
}

void TweenManager::PauseAll() {
  for (Entry e : _active) {
    TweenSlot* s = Resolve(e.index, e.serial);
    // Kept apart from playing, so PlayAll does not wake animations stopped with Pause. Animations
    // created afterwards start unheld.
    if (s && s->parent == kNoSlot && !s->unscaled) s->held = true;
  }
}

void TweenManager::PlayAll() {
  for (Entry e : _active) {
    TweenSlot* s = Resolve(e.index, e.serial);
    if (s) s->held = false;
  }
}

// Paused and held animations count too; a timeline counts once, whatever it contains.
int TweenManager::ActiveCount() {
  int n = 0;
  for (Entry e : _active) {
    TweenSlot* s = Resolve(e.index, e.serial);
    if (s && s->parent == kNoSlot) ++n;
  }
  return n;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  while (_tweenSlots < size_t(std::max(0, tweens))) Grow(false);
  while (_sequenceSlots < size_t(std::max(0, sequences))) Grow(true);
}

void TweenManager::Reset() {
  DepthGuard guard(*this);
  // Releases steps and roots alike without OnKill or OnComplete, and turns every existing handle
  // dead.
  for (uint32_t i = 0; i < _blocks.size() * kBlockSize; ++i)
    if (At(i).inUse) Release(i);
  // During an update the list is left for the running loop; its entries no longer resolve, and
  // Compact removes them at the end.
  if (!_updating) _active.clear();
  defaultEase = Ease::OutQuad;
  shakeScale = 1;
}

}  // namespace engine
