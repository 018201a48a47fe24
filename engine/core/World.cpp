/*
 * Owns the object tree, wakes and retires its components, and runs the frame. A new component goes
 * into an update list or a start-only list, then Activate gives it Awake and RefreshLive switches
 * it between OnEnable and OnDisable. Step calls Start, Update and LateUpdate on live components,
 * and leaves queued destroys and a requested scene load to the end of the frame. The component
 * lists are walked by index, and destroyed entries become null until they are compacted, because
 * callbacks can change the lists midway.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

World* World::s_current = nullptr;

// Worlds nest like a stack: the newest is current, and its destructor restores the one before it.
World::World() : _previous(s_current) { s_current = this; }

World::~World() {
  // Tear down everything, persistent objects included.
  while (!_roots.empty()) DestroyImmediate(_roots.back());
  if (s_current == this) s_current = _previous;
}

Object* World::Create(std::string name, Object* parent) {
  Object* o = new Object(this, std::move(name));
  ++_objectCount;
  if (parent) {
    o->_parent = parent;
    parent->_children.push_back(o);
    // Links are set directly instead of through SetParent: a new object has no components or
    // children to notify, so copying the parent's active state is enough.
    o->_activeInHierarchy = parent->_activeInHierarchy;
  } else {
    _roots.push_back(o);
  }
  return o;
}

Object* World::Instantiate(const Template& tmpl, Object* parent) {
  // The template runs inside a build scope, so its components wake only once the whole tree is in
  // place.
  BuildScope scope(*this);
  return tmpl ? tmpl(*this, parent) : nullptr;
}

void World::ComponentAttached(Component* c) {
  if (c->WantsUpdate())
    _behaviours.push_back(c);
  else
    _startOnly.push_back(c);
  if (_buildDepth > 0) {
    _pendingAwake.push_back(c);
    return;
  }
  Activate(c);
}

void World::Activate(Component* c) {
  // A component can wait in the pending list while its object is destroyed; it then never wakes.
  if (c->_destroyed || !c->_object->Alive()) return;
  if (!c->_awoken) {
    if (!c->_object->ActiveInHierarchy()) return;  // wakes on first activation
    // Set before the call, so an activity change made inside Awake cannot run Awake a second time.
    // _enabled is not tested: a disabled component on an active object still gets Awake, but no
    // OnEnable.
    c->_awoken = true;
    c->Awake();
    if (c->_destroyed) return;
  }
  RefreshLive(c);
}

void World::RefreshLive(Component* c) {
  if (c->_destroyed) return;
  if (!c->_awoken) {
    if (_buildDepth > 0) return;  // the scope's end will wake it
    if (c->_object->ActiveInHierarchy()) Activate(c);
    return;
  }
  bool shouldLive = c->_enabled && c->_object->ActiveInHierarchy() && c->_object->Alive();
  if (shouldLive == c->_live) return;
  // Stored before the callback, so a nested RefreshLive compares against the new state and
  // OnEnable and OnDisable keep alternating.
  c->_live = shouldLive;
  if (shouldLive)
    c->OnEnable();
  else
    c->OnDisable();
}

void World::EndBuild() {
  if (_buildDepth <= 0) return;
  --_buildDepth;
  // The mark is where this scope's batch begins. With a mark of 2 and five entries pending,
  // entries 2 to 4 wake here and the first two stay for the outer scope.
  size_t mark = _buildMarks.back();
  _buildMarks.pop_back();
  if (mark > _pendingAwake.size()) mark = _pendingAwake.size();
  // Awake and enable what this scope created, in creation order. What an Awake creates inside
  // an outer scope joins this batch; outside any scope it wakes at once.
  for (size_t i = mark; i < _pendingAwake.size(); ++i) Activate(_pendingAwake[i]);
  if (_pendingAwake.size() > mark) _pendingAwake.resize(mark);
}

void World::Destroy(Object* object) {
  if (!object || object->_destroyQueued) return;
  object->_destroyQueued = true;
  // Alive() turns false at once, but _live does not change here, so components may still get
  // updates until the queue is flushed.
  object->MarkDead();
  _destroyQueue.push_back(object);
}

void World::DestroyTree(Object* o) {
  // Children are retired before their parent, and OnDisable comes before OnDestroy. A component
  // that never woke gets neither.
  for (Object* child : o->_children) DestroyTree(child);
  for (auto& c : o->_components) {
    if (c->_destroyed) continue;
    if (c->_live) {
      c->_live = false;
      c->OnDisable();
    }
    if (c->_awoken) c->OnDestroy();
    c->_destroyed = true;
  }
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  object->MarkDead();
  // All callbacks run before anything in the tree is freed, so they can still reach their own
  // object and its relatives.
  DestroyTree(object);
  // Forget its components in the per-frame list.
  std::vector<Component*> gone;
  std::vector<Object*> stack{object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    --_objectCount;
    for (auto& c : o->_components) gone.push_back(c.get());
    for (Object* child : o->_children) stack.push_back(child);
  }
  if (!gone.empty()) {
    // Sorted by address so that each list entry below needs only a binary search.
    std::sort(gone.begin(), gone.end());
    // Nulled, not erased: Step may be in the middle of this list, and erasing would shift entries
    // past its index.
    for (auto& b : _behaviours)
      if (b && std::binary_search(gone.begin(), gone.end(), b)) b = nullptr;
    for (auto& s : _startOnly)
      if (s && std::binary_search(gone.begin(), gone.end(), s)) s = nullptr;
    _pendingAwake.erase(std::remove_if(_pendingAwake.begin(), _pendingAwake.end(),
                                       [&](Component* c) {
                                         return std::binary_search(gone.begin(), gone.end(), c);
                                       }),
                        _pendingAwake.end());
    _behavioursDirty = true;
  }
  auto& list = object->_parent ? object->_parent->_children : _roots;
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
  _destroyQueue.erase(std::remove(_destroyQueue.begin(), _destroyQueue.end(), object),
                      _destroyQueue.end());
  delete object;
}

void World::FlushDestroys() {
  while (!_destroyQueue.empty()) {
    Object* o = _destroyQueue.back();
    _destroyQueue.pop_back();
    // A child queued after its parent was already deleted with the parent.
    bool ancestorQueued = false;
    for (Object* p = o->_parent; p; p = p->_parent)
      if (p->_destroyQueued) ancestorQueued = true;
    if (ancestorQueued) continue;
    DestroyImmediate(o);
  }
}

Object* World::Find(std::string_view name) {
  // Pushed in reverse so that the first sibling is popped first. The walk is depth first, parent
  // before children, and skips the whole subtree of an inactive or dead object.
  std::vector<Object*> stack(_roots.rbegin(), _roots.rend());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy() || !o->Alive()) continue;
    if (o->Name() == name) return o;
    for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  _scenes[name] = std::move(builder);
}

// Only the name is kept: the last request in a frame wins, and the load happens at the end of
// Step.
void World::LoadScene(const std::string& name) { _pendingScene = name; }

void World::LoadSceneNow(const std::string& name) {
  _pendingScene.clear();
  DoLoadScene(name);
}

void World::DoLoadScene(const std::string& name) {
  auto it = _scenes.find(name);
  // An unknown name leaves the current scene untouched.
  if (it == _scenes.end()) return;
  FlushDestroys();
  // Collected first because DestroyImmediate erases from _roots, which would upset a loop over it.
  std::vector<Object*> doomed;
  for (Object* r : _roots)
    if (!r->_dontDestroyOnLoad) doomed.push_back(r);
  for (Object* r : doomed) DestroyImmediate(r);
  std::string from = _activeScene;
  _activeScene = name;
  {
    // The inner block ends the scope before the listeners run, so they see a scene whose active
    // components are awake.
    BuildScope scope(*this);
    it->second(*this);
  }
  for (size_t i = 0; i < _sceneListeners.size(); ++i) _sceneListeners[i].fn(from, name);
}

int World::AddSceneChangedListener(SceneChanged listener) {
  _sceneListeners.push_back({_nextId, std::move(listener)});
  return _nextId++;
}

void World::RemoveSceneChangedListener(int id) {
  std::erase_if(_sceneListeners, [id](const Listener& l) { return l.id == id; });
}

int World::AddBeforeUpdate(std::function<void()> fn) {
  // All systems and scene listeners draw ids from one counter, so RemoveSystem can try every
  // system list without hitting a stranger.
  _beforeUpdate.push_back({_nextId, std::move(fn)});
  return _nextId++;
}

int World::AddAfterUpdate(std::function<void()> fn) {
  _afterUpdate.push_back({_nextId, std::move(fn)});
  return _nextId++;
}

int World::AddEndOfFrame(std::function<void()> fn) {
  _endOfFrame.push_back({_nextId, std::move(fn)});
  return _nextId++;
}

void World::RemoveSystem(int id) {
  std::erase_if(_beforeUpdate, [id](const System& s) { return s.id == id; });
  std::erase_if(_afterUpdate, [id](const System& s) { return s.id == id; });
  std::erase_if(_endOfFrame, [id](const System& s) { return s.id == id; });
}

void World::StartUpdateless() {
  // Those that existed at the start of the frame and are live start now; the others wait for a
  // frame in which they are live. A Start may add components: they start next frame.
  const size_t count = _startOnly.size();
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = _startOnly[i];
    if (!c) {
      any = true;
      continue;
    }
    if (!c->_live) continue;
    // Each component leaves the list before its Start; the null is swept after the loop so that
    // indexes hold.
    _startOnly[i] = nullptr;
    any = true;
    if (!c->_started) {
      c->_started = true;
      c->Start();
    }
  }
  if (any) std::erase(_startOnly, nullptr);
}

void World::Step(float delta) {
  ++_frame;
  Time::frameCount = _frame;
  Time::unscaledDeltaTime = delta;
  // At a timeScale of 0.5 a frame of 1/30 s adds 1/60 s of game time. At 0 game time stands still,
  // but Update still runs.
  Time::deltaTime = delta * Time::timeScale;
  Time::unscaledTime += delta;
  Time::time += Time::deltaTime;

  for (size_t i = 0; i < _beforeUpdate.size(); ++i) _beforeUpdate[i].fn();
  StartUpdateless();
  // Only components that existed at the start of the frame run this frame.
  size_t count = _behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _behaviours[i];
    if (!c || !c->_live) continue;
    if (!c->_started) {
      c->_started = true;
      c->Start();
      // Start may have disabled or destroyed the component, which then gets no Update.
      if (!c->_live) continue;
    }
    c->Update();
  }
  for (size_t i = 0; i < _afterUpdate.size(); ++i) _afterUpdate[i].fn();
  for (size_t i = 0; i < count && i < _behaviours.size(); ++i) {
    Component* c = _behaviours[i];
    // A component enabled after its turn in the update loop is live but not started; it waits for
    // the next frame.
    if (!c || !c->_live || !c->_started) continue;
    c->LateUpdate();
  }
  for (size_t i = 0; i < _endOfFrame.size(); ++i) _endOfFrame[i].fn();

  FlushDestroys();
  // Compacting is left until the loops over the list are done.
  if (_behavioursDirty) {
    std::erase(_behaviours, nullptr);
    _behavioursDirty = false;
  }
  if (!_pendingScene.empty()) {
    std::string name = std::move(_pendingScene);
    // Cleared before loading, so a LoadScene call made by the new scene is kept for the end of the
    // next frame.
    _pendingScene.clear();
    DoLoadScene(name);
  }
}

}  // namespace engine
