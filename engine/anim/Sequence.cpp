/*
 * Builds timelines by forwarding. Each builder method turns its arguments into one placement, a
 * time and either a tween or a callback, and Add hands these to TweenManager::AddStep, where the
 * step is checked, timed and stored. Returning the Sequence itself lets calls be chained, even
 * when a step was refused.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/TweenManager.h"

namespace engine {

namespace {

using Placement = TweenManager::Placement;

void Add(uint32_t index, uint32_t serial, Placement placement, double time, Tween child,
         std::function<void()> callback) {
  TweenManager& m = TweenManager::Get();
  // On a dead handle the step is dropped before the child is claimed, so a tween passed in keeps
  // no parent and goes on playing by itself.
  if (m.Resolve(index, serial)) m.AddStep(index, placement, time, child, std::move(callback));
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  Add(_index, _serial, Placement::Append, 0, tween, nullptr);
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  Add(_index, _serial, Placement::Prepend, 0, tween, nullptr);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  Add(_index, _serial, Placement::Join, 0, tween, nullptr);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  Add(_index, _serial, Placement::Insert, atSeconds, tween, nullptr);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The empty Tween only fills the parameter; AddStep looks at the child for tween placements
  // alone.
  Add(_index, _serial, Placement::AppendInterval, seconds, Tween(), nullptr);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  Add(_index, _serial, Placement::PrependInterval, seconds, Tween(), nullptr);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  Add(_index, _serial, Placement::AppendCallback, 0, Tween(), std::move(callback));
  return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> callback) {
  Add(_index, _serial, Placement::JoinCallback, 0, Tween(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  Add(_index, _serial, Placement::InsertCallback, atSeconds, Tween(), std::move(callback));
  return *this;
}

}  // namespace engine
