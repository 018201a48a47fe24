#pragma once
// A Tween is a handle to one animation of the animation layer: a value tween, a delayed call or a
// timeline (Sequence derives from it). It is a small value (slot index + serial): copy it, keep it
// in a field, compare it. Once the animation has finished or been killed its slot is recycled and
// the handle reports !IsActive(); every other call on a dead handle does nothing. A
// default-constructed handle is dead.
//
// Make animations with Tweens (engine/anim/Tweens.h); set them up with the chainable setters here,
// in the same frame, before they first advance:
//   Tween t = Tweens::Scale(obj, 1.1f, 0.2f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
//
// Time model: an animation waits `delay` seconds (once), then plays `loops` loops of `duration`
// seconds each (-1: without end). OnStart fires once, when the delay is over; OnUpdate every frame
// it advances after the delay (the last frame included); OnStepComplete at the end of each loop;
// OnComplete once at the very end, after all loops; OnKill once when it dies by Kill, KillAll or by
// completing. A tween linked to an object (SetLink / SetTarget, and every object shortcut) dies
// silently, with no callback at all, when that object is destroyed; an inactive object does not
// stop it.
//
// A tween added to a timeline belongs to it: the timeline drives its time, and Kill, Complete,
// Pause, Play and Goto called on the tween's own handle do nothing (call them on the timeline).
// Its delay, loops and duration are fixed when it is added; endless loops count as one loop there.
#include <cstdint>
#include <functional>

#include "engine/anim/Easing.h"

namespace engine {

class Object;

// How loops follow each other: Restart jumps back to the start value, Yoyo plays every second loop
// backwards, Incremental starts each loop where the previous one ended (a move by +1 x, looped
// three times, ends at +3 x).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class Tween {
 public:
  Tween() = default;

  // ---- Settings (chainable). Timing settings take effect only before the first advance.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshoot);  // overshoot for the Back curves (1.70158 default)
  // A custom curve: fraction of the loop played (0..1) -> fraction of the change applied.
  Tween& SetEase(std::function<float(float)> curve);
  // loops: 1 plays once (the default), 2 twice, -1 without end; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the value at the start (or, with From, the start value an
  // offset from the current one). A shake, a punch and a delayed call ignore it.
  Tween& SetRelative(bool relative = true);
  // Plays from the given end value back to the current value: the target is sent to the given
  // value at once, and the current value becomes the end.
  Tween& From(bool relative = false);
  // true: advances by real (unscaled) time and keeps running through Tweens::PauseAll.
  Tween& SetUpdate(bool unscaled);
  // Ties the animation's life to an object: it dies silently when the object is destroyed, and
  // Tweens::Kill(object) finds it. SetLink is the same call under its other usual name.
  Tween& SetTarget(Object* target);
  Tween& SetLink(Object* target) { return SetTarget(target); }

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // ---- Control. All do nothing on a dead handle.
  // Stops the animation where it is (OnKill fires). complete = true first jumps to the end as
  // Complete does.
  void Kill(bool complete = false);
  // Jumps to the end: the remaining timeline steps and callbacks run in order, the final value is
  // set, OnUpdate and OnComplete fire, then the animation dies. An endless animation ends at the
  // end of its current loop. Called from the animation's own callback, it happens as soon as that
  // frame of the animation is done.
  void Complete();
  void Pause();
  void Play();
  // Moves to `seconds` after the delay (loops counted). Forward it plays the way there as time
  // would (callbacks fire, reaching the end completes it); backward it rewinds silently and
  // replays silently to that instant.
  void Goto(float seconds);

  // ---- Queries.
  // False once killed, completed or recycled.
  bool IsActive() const;
  // Active and advancing: not paused, not held by PauseAll, not completed.
  bool IsPlaying() const;
  // Seconds played after the delay: all loops, or only the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of one loop, or of all loops (infinity for endless loops), delay excluded. A timeline's
  // loop is the length of its steps. 0 for a dead handle.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  // The delay (seconds) and loop count (-1 endless) as set.
  float Delay() const;
  int Loops() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  Tween(uint32_t index, uint32_t serial) : _index(index), _serial(serial) {}
  uint32_t _index = 0;
  uint32_t _serial = 0;  // 0: never valid
};

}  // namespace engine
