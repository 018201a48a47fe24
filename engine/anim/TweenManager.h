#pragma once
// Internal to the animation layer: the one owner of every animation slot. Tween, Sequence and
// Tweens are thin front ends over it; game code never includes this header.
//
// Storage: slots in blocks of 64 that never move, value tweens and timelines from separate free
// lists, recycled by bumping the serial. While callbacks may be running (`_depth` > 0) a dead
// slot is only marked and its callbacks are cleared later, so a callback may kill its own
// animation, make new ones or reset the layer without pulling the ground from under itself.
//
// Playing: Forward(slot, t) moves one animation (its delay, loops and, for a timeline, its steps)
// to local time t, firing what it passes; Backward moves back silently or, inside a yoyo
// timeline, with the callbacks it passes. A timeline sweeps its steps from one instant where
// something starts or ends to the next, so a long frame runs steps and callbacks in time order.
// Every function that may call back returns false when the animation being advanced died there.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSlot.h"

namespace engine {

class TweenManager {
 public:
  static TweenManager& Get();

  // A new slot, registered as a running animation (not nested). Returns its index.
  uint32_t Create(bool sequence);
  TweenSlot& At(uint32_t index) { return _blocks[index >> kBlockShift][index & kBlockMask]; }
  const TweenSlot& At(uint32_t index) const {
    return _blocks[index >> kBlockShift][index & kBlockMask];
  }
  // The slot of a live handle, or nullptr.
  TweenSlot* Resolve(uint32_t index, uint32_t serial);
  TweenSlot* Resolve(const Tween& t) { return Resolve(t._index, t._serial); }
  static Tween HandleOf(uint32_t index, uint32_t serial) { return Tween(index, serial); }
  static engine::Sequence SequenceOf(uint32_t index, uint32_t serial) {
    return engine::Sequence(index, serial);
  }
  Tween HandleOf(uint32_t index) { return Tween(index, At(index).serial); }

  // Handle operations (index + serial of a live slot; dead handles are checked by the caller).
  void Kill(uint32_t index, bool complete);
  void Complete(uint32_t index);
  void Goto(uint32_t index, double seconds);
  bool IsPlaying(uint32_t index);
  float Elapsed(uint32_t index, bool includeLoops);
  float Duration(uint32_t index, bool includeLoops);
  int CompletedLoops(uint32_t index);

  enum class Placement : uint8_t {
    Append,
    Prepend,
    Join,
    Insert,
    AppendInterval,
    PrependInterval,
    AppendCallback,
    JoinCallback,
    InsertCallback,
  };
  void AddStep(uint32_t sequence, Placement placement, double time, Tween child,
               std::function<void()> callback);

  // The layer as a whole.
  void Update(float deltaTime, float unscaledDeltaTime);
  int KillTarget(Object* target, bool complete);
  void KillAll(bool complete);
  bool IsTweening(Object* target);
  void PauseAll();
  void PlayAll();
  int ActiveCount();
  void SetCapacity(int tweens, int sequences);
  void Reset();
  Ease defaultEase = Ease::OutQuad;
  float shakeScale = 1;            // how far shakes move (0: they hold still)
  uint32_t installGeneration = 0;  // bumped by each Tweens::Install

 private:
  static constexpr uint32_t kBlockShift = 6;
  static constexpr uint32_t kBlockSize = 1u << kBlockShift;
  static constexpr uint32_t kBlockMask = kBlockSize - 1;
  static constexpr int kReservedSteps = 12;  // a crew member's attack has 9
  static constexpr int kReservedPoints = 16;

  struct Entry {
    uint32_t index;
    uint32_t serial;
  };
  // Counts nested entries into callback-running code; frees wait until it is back at zero.
  struct DepthGuard {
    explicit DepthGuard(TweenManager& m) : m(m) { ++m._depth; }
    ~DepthGuard();
    TweenManager& m;
  };
  // The animation being advanced at the outermost level (what "died during a callback" means).
  struct RootScope {
    RootScope(TweenManager& m, uint32_t index);
    ~RootScope();
    TweenManager& m;
    uint32_t savedIndex, savedSerial;
    uint32_t serial;
  };

  void Grow(bool sequence);
  void InitSlot(TweenSlot& s, bool sequence);
  void Release(uint32_t index);  // the slot dies now (serial bumped), is freed when safe
  void FreeNow(uint32_t index);
  void FlushFrees();
  void KillNow(uint32_t index, bool fireOnKill);
  void KillSilently(uint32_t index) { KillNow(index, false); }
  void DoComplete(uint32_t index);
  void AdvanceRoot(uint32_t index, double dt);
  void FinishRoot(uint32_t index);
  void Compact();

  bool RootAlive() const;
  bool RootLinkAlive();  // false (and the root killed silently) once its linked object is gone
  bool Fire(uint32_t index, std::function<void()> TweenSlot::*callback);
  bool FireStep(uint32_t sequence, size_t step);

  bool Forward(uint32_t index, double to, bool fire, float incr);
  bool Backward(uint32_t index, double to, bool fire, float incr);
  bool SequenceForward(uint32_t index, double fromLocal, double toLocal, bool entering, bool fire,
                       float incr);
  bool SweepForward(uint32_t index, double a, double b, bool inclusive, bool fire, float incr);
  bool SweepBackward(uint32_t index, double a, double b, bool fire, float incr);
  void RewindAll(uint32_t index, float incr);    // back to its start values, not started
  void RewindSteps(uint32_t index, float incr);  // a timeline's steps only
  void ResetChildren(uint32_t index);
  void UpdateSequencePos(TweenSlot& s);

  std::vector<std::unique_ptr<TweenSlot[]>> _blocks;
  std::vector<uint32_t> _freeTweens, _freeSequences;
  size_t _tweenSlots = 0, _sequenceSlots = 0;
  std::vector<Entry> _active;  // animations not nested in a timeline, in creation order
  std::vector<uint32_t> _pendingFree;
  int _depth = 0;
  bool _updating = false;
  uint32_t _root = kNoSlot;
  uint32_t _rootSerial = 0;
  bool _warnedLateStep = false;
};

}  // namespace engine
