#include "engine/runtime/Runtime.h"

#include <cassert>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioResources.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Context.h"
#include "engine/core/Publisher.h"
#include "engine/core/Random.h"
#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteEffects.h"
#include "engine/render/TextEngine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Runtime* Runtime::s_current = nullptr;

// A fresh process's state: the state that does not live in the run's context puts itself back
// (each piece registers its reset where it is defined, engine/core/StateReset.h), then the run's
// options are applied.
// The settings store and the sound device are opened by the constructor and closed by the
// destructor.
void Runtime::ResetEngineState(const RuntimeOptions& options, bool atStart) {
  StateReset::RunAll(atStart);
  Random::Reset(options.seed ? &*options.seed : nullptr);
  Screen::SetSize(options.width, options.height);
  SpriteAtlas::SetPaintPixels(options.paintSprites);
  Publisher::SetReadyDelay(options.readyDelay);
}

Runtime::Runtime(RuntimeOptions options) {
  assert(!s_current && "one runtime at a time");
  s_current = this;
#if defined(__GLIBC__)
  // Large blocks (atlas pages, the driver's textures, sound clips) come and go with scenes and
  // runs. Left to itself the C library raises the size it maps from the system to that of the
  // largest block freed so far, after which such blocks are cut from the heap and their room is
  // not given back: a process that makes a second run or a second battle grew by tens of MiB.
  // With the size fixed, every large block is mapped on its own and returned when freed.
  mallopt(M_MMAP_THRESHOLD, k_mappedBlockBytes);
#endif
  // The run's own context, empty; whatever was left in the process's own goes.
  Context::Process().Clear();
  _context = std::make_unique<Context>();
  Context::Use(_context.get());
  ResetEngineState(options, /*atStart=*/true);
  SettingsStore::Open(options.storePath);
  Audio::SetDevice(std::move(options.audio));
  _world = std::make_unique<World>();
  Tweens::Install(*_world);
  EventSystem::Install(*_world);
  Audio::Install(*_world);
}

Runtime::~Runtime() {
  _world.reset();  // every object, the persistent ones too
  for (auto it = _teardowns.rbegin(); it != _teardowns.rend(); ++it) (*it)();
  Audio::Shutdown();
  SettingsStore::Close();
  ResetEngineState(RuntimeOptions{}, /*atStart=*/false);
  Publisher::SetReadyDelay(Publisher::k_defaultReadyDelay);
  Context::Use(nullptr);
  _context.reset();
  Context::Process().Clear();
  if (s_current == this) s_current = nullptr;
}

void Runtime::AddTeardown(std::function<void()> reset) { _teardowns.push_back(std::move(reset)); }

long Runtime::FramesFor(float seconds) { return long(std::lround(seconds / Time::kFrameTime)); }

void Runtime::StepFrame() {
  if (!_steps.empty()) {
    QueuedStep step = std::move(_steps.front());
    _steps.pop_front();
    switch (step.kind) {
      case QueuedStep::Press:
        Input::QueuePress(step.screen);
        break;
      case QueuedStep::Move:
        Input::QueueMove(step.screen);
        break;
      case QueuedStep::Release:
        Input::QueueRelease(step.screen);
        break;
      case QueuedStep::Key:
        Input::QueueKey(step.key);
        break;
    }
  }
  const uint64_t frame = _world->FrameCount();
  for (size_t i = 0; i < _observers.size(); ++i) _observers[i]->BeforeInput(frame);
  Input::BeginFrame();
  _world->Step(Time::kFrameTime);
  for (size_t i = 0; i < _observers.size(); ++i) _observers[i]->AfterFrame(frame);
}

void Runtime::RemoveFrameObserver(FrameObserver* observer) { std::erase(_observers, observer); }

void Runtime::Step(int frames) {
  for (int i = 0; i < frames; ++i) StepFrame();
}

void Runtime::Wait(float seconds) { Step(int(FramesFor(seconds))); }

void Runtime::RunQueued() {
  while (!_steps.empty()) StepFrame();
}

void Runtime::QueueTap(Vec2 screen) {
  QueuePress(screen);
  QueueRelease(screen);
}

void Runtime::QueueDrag(Vec2 from, Vec2 to, float seconds) {
  const long moves = std::max(1L, FramesFor(seconds));
  QueuePress(from);
  for (long i = 1; i <= moves; ++i) QueueMove(from + (to - from) * (float(i) / float(moves)));
  QueueRelease(to);
}

void Runtime::Press(Vec2 screen) {
  QueuePress(screen);
  RunQueued();
}

void Runtime::Move(Vec2 screen) {
  QueueMove(screen);
  RunQueued();
}

void Runtime::Release(Vec2 screen) {
  QueueRelease(screen);
  RunQueued();
}

void Runtime::Tap(Vec2 screen) {
  QueueTap(screen);
  RunQueued();
}

void Runtime::Drag(Vec2 from, Vec2 to, float seconds) {
  QueueDrag(from, to, seconds);
  RunQueued();
}

bool Runtime::Click(const std::string& name) {
  std::optional<Vec2> at = ButtonCenter(name);
  if (!at) return false;
  Tap(*at);
  return true;
}

void Runtime::Key(const std::string& name) {
  QueueKey(name);
  RunQueued();
}

nlohmann::json Runtime::Dump() { return StateDump::Build(*_world); }

Vec2 Runtime::ScreenOf(Vec3 world) const {
  Camera* cam = Camera::Main();
  return cam ? cam->WorldToScreenPoint(world) : world.xy();
}

std::optional<Vec2> Runtime::ButtonCenter(const std::string& name) const {
  Button* b = Button::Find(name);
  if (!b) return std::nullopt;
  return b->ScreenCenter();
}

}  // namespace engine
