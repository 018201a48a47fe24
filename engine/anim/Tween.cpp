/*
 * Implements the handle as a thin layer over the manager's slots. Each call resolves index and
 * serial again; setters then write into the slot directly, while control calls and time queries go
 * on to TweenManager. Settings that decide an animation's length close once it has moved or joined
 * a timeline; ease, target and callbacks stay open for as long as the handle is live.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/anim/TweenValue.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// The pointer is good for the current call only: slots are recycled, and the serial tells whether
// this one still holds the same animation.
TweenSlot* Live(uint32_t index, uint32_t serial) {
  return TweenManager::Get().Resolve(index, serial);
}

// Timing may change only while nothing has been played and no timeline owns the tween.
bool TimingOpen(const TweenSlot& s) {
  // A timeline stores a child's length when it is added, so a later change of delay or loops would
  // no longer fit its step. A position above 0 means the delay is already running.
  return !s.started && s.pos == 0 && s.parent == kNoSlot && s.busy == 0;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
  if (TweenSlot* s = Live(_index, _serial); s && TimingOpen(*s)) s->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenSlot* s = Live(_index, _serial)) {
    s->ease = ease;
    // Eased prefers a custom curve over the enum, so a leftover curve would hide the new ease.
    s->curve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (TweenSlot* s = Live(_index, _serial)) {
    s->ease = ease;
    s->overshoot = overshoot;
    s->curve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (TweenSlot* s = Live(_index, _serial)) s->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSlot* s = Live(_index, _serial); s && TimingOpen(*s)) {
    // Any negative count becomes -1, 0 becomes 1, and 3 stays 3.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Startup runs once per animation, and rewinding does not reopen it, so a later change would
  // come too late.
  if (TweenSlot* s = Live(_index, _serial); s && !s->startupDone) s->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  if (TweenSlot* s = Live(_index, _serial); s && !s->started) TweenValue::ApplyFrom(*s, relative);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenSlot* s = Live(_index, _serial)) {
    s->unscaled = unscaled;
    // PauseAll passes over unscaled animations, so one it already holds has to be let go here.
    if (unscaled) s->held = false;
  }
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (TweenSlot* s = Live(_index, _serial)) {
    s->target = target;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (TweenSlot* s = Live(_index, _serial)) s->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenSlot* s = Live(_index, _serial)) s->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenSlot* s = Live(_index, _serial)) s->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSlot* s = Live(_index, _serial)) s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenSlot* s = Live(_index, _serial)) s->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // The manager's calls take a bare index, so the serial is checked first; otherwise an old handle
  // could kill the slot's next user.
  if (Live(_index, _serial)) TweenManager::Get().Kill(_index, complete);
}

void Tween::Complete() {
  if (Live(_index, _serial)) TweenManager::Get().Complete(_index);
}

void Tween::Pause() {
  // A timeline drives its steps without reading their own playing flag, so only an animation
  // without a parent is changed.
  if (TweenSlot* s = Live(_index, _serial); s && s->parent == kNoSlot) s->playing = false;
}

void Tween::Play() {
  if (TweenSlot* s = Live(_index, _serial); s && s->parent == kNoSlot) s->playing = true;
}

void Tween::Goto(float seconds) {
  if (Live(_index, _serial)) TweenManager::Get().Goto(_index, seconds);
}

bool Tween::IsActive() const { return Live(_index, _serial) != nullptr; }

bool Tween::IsPlaying() const {
  return Live(_index, _serial) && TweenManager::Get().IsPlaying(_index);
}

float Tween::Elapsed(bool includeLoops) const {
  return Live(_index, _serial) ? TweenManager::Get().Elapsed(_index, includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
  return Live(_index, _serial) ? TweenManager::Get().Duration(_index, includeLoops) : 0.0f;
}

int Tween::CompletedLoops() const {
  return Live(_index, _serial) ? TweenManager::Get().CompletedLoops(_index) : 0;
}

float Tween::Delay() const {
  TweenSlot* s = Live(_index, _serial);
  return s ? s->delay : 0.0f;
}

int Tween::Loops() const {
  TweenSlot* s = Live(_index, _serial);
  return s ? s->loops : 0;
}

}  // namespace engine
