#pragma once
// A Sequence is a timeline: tweens, intervals and callbacks placed at times on one track, played
// together as one animation. It has every setting and control of a Tween (delay, loops, unscaled
// time, callbacks, link) and is driven as one.
//
// Placement: Append puts a tween where the timeline so far ends; Join starts it together with the
// step added just before (tween, interval or callback); Insert puts it at an absolute time;
// AppendInterval lengthens the timeline by a pause; PrependInterval pushes everything later.
// A step lasts its tween's delay plus all its loops. Callbacks are steps of no length.
//
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::Scale(picture, 1.6f, 0.2f).SetEase(Ease::OutBack))
//    .InsertCallback(0.45f, [] { SoundManager::Play("ship-water-splash2"); })
//    .Insert(0.45f, Tweens::LocalMoveY(picture, 0, 0.5f).SetEase(Ease::InOutBack))
//    .AppendInterval(0.5f)
//    .AppendCallback([this] { Idle(); })
//    .SetLink(GetObject());
//
// Playback: steps and callbacks run in time order. One long frame that crosses several steps
// finishes the earlier ones (their OnComplete included), fires the callbacks it passes and starts
// the later ones, in that order; steps that meet at one instant run in placement order. A tween's
// start value is read when the timeline first reaches it. A timeline with no length (only
// callbacks) fires them all, in order, on its first frame and completes.
// Loops of a timeline: Restart rewinds every step to its start values; Yoyo plays every second loop
// backwards (callbacks fire when passed in either direction); Incremental continues each loop from
// where the last one ended. A nested tween's OnStart and OnComplete fire on each pass. A timeline
// plays its steps in linear time: SetEase on a timeline does nothing (ease its tweens instead).
//
// Build a timeline in the frame it is made: once it has started to play its steps are fixed (later
// additions are ignored with a message on stderr). A tween can belong to one timeline only; adding
// a dead handle, a tween that has already started to play or belongs to a timeline, or a timeline
// to itself, does nothing.
#include <functional>

#include "engine/anim/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween tween);
  Sequence& Prepend(Tween tween);  // at 0, pushing everything else later by its length
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& JoinCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // The Tween settings, returning the Sequence so building can go on after them.
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
  }
  Sequence& SetTarget(Object* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetLink(Object* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& OnStart(std::function<void()> fn) {
    Tween::OnStart(std::move(fn));
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
  }
  Sequence& OnStepComplete(std::function<void()> fn) {
    Tween::OnStepComplete(std::move(fn));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
  }
  Sequence& OnKill(std::function<void()> fn) {
    Tween::OnKill(std::move(fn));
    return *this;
  }

 private:
  friend class TweenManager;
  Sequence(uint32_t index, uint32_t serial) : Tween(index, serial) {}
};

}  // namespace engine
