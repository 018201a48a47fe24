#pragma once
// The World owns every object, runs the frame and switches scenes.
//
// A frame (Step) runs, in order: Time advances; the before-update systems (pointer routing);
// Start of the new components that want no updates; Start of each new updating component just
// before its first Update, and every Update;
// the after-update systems (the animation layer, delayed calls); every LateUpdate; the
// end-of-frame hooks; queued destroys; a pending scene load. Objects and components created
// during a frame get their first Update in the next one.
//
// Scenes are builders registered by name. LoadScene takes effect at the end of the frame: every
// root object not marked DontDestroyOnLoad is destroyed, the builder runs inside a build scope,
// then the active-scene-changed listeners are told (old name, new name).
//
// Build scope: while one is open, Awake and OnEnable of the components created in it wait until
// it closes, so a template can build its whole tree and wire references before any Awake.
// Scopes nest: an Instantiate inside a scene builder wakes its copy when the Instantiate returns,
// while the builder's own objects wait for the builder's scope.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;
// A template is a factory: it builds an object tree under `parent` and returns its root.
using Template = std::function<Object*(World&, Object* parent)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run (the most recently constructed one that is still alive).
  static World* Current() { return s_current; }

  Object* Create(std::string name, Object* parent = nullptr);
  // Builds a template inside a build scope.
  Object* Instantiate(const Template& tmpl, Object* parent = nullptr);
  // Deferred to the end of the frame; the object reads !Alive() at once.
  void Destroy(Object* object);
  // Destroys at once (OnDisable, OnDestroy, delete). Not to be called on an object that is
  // being iterated; used by scene changes and tests.
  void DestroyImmediate(Object* object);

  const std::vector<Object*>& Roots() const { return _roots; }
  Object* Find(std::string_view name);  // first active object of that name, depth first
  template <class T>
  T* FindComponent(bool includeInactive = false) {
    for (Object* r : _roots)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) {
    for (Object* r : _roots) r->GetComponentsInChildren<T>(out, includeInactive);
  }

  // Scenes.
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return _scenes.count(name) != 0; }
  void LoadScene(const std::string& name);     // deferred to the end of the frame
  void LoadSceneNow(const std::string& name);  // at once (start-up, tests)
  const std::string& ActiveScene() const { return _activeScene; }
  const std::string& PendingScene() const { return _pendingScene; }
  using SceneChanged = std::function<void(const std::string& from, const std::string& to)>;
  int AddSceneChangedListener(SceneChanged listener);
  void RemoveSceneChangedListener(int id);

  // Systems run once per frame at fixed points; registered once, never per frame.
  int AddBeforeUpdate(std::function<void()> fn);  // after time advances, before any Update
  int AddAfterUpdate(std::function<void()> fn);   // between Update and LateUpdate
  int AddEndOfFrame(std::function<void()> fn);    // after every LateUpdate
  void RemoveSystem(int id);

  // Advances one frame of `delta` game seconds (scaled by Time::timeScale) and `delta`
  // unscaled seconds.
  void Step(float delta);
  uint64_t FrameCount() const { return _frame; }

  // Build scopes (see above). Prefer the RAII BuildScope.
  void BeginBuild() {
    ++_buildDepth;
    _buildMarks.push_back(_pendingAwake.size());
  }
  void EndBuild();

  // Number of live objects (tests and benchmarks).
  size_t ObjectCount() const { return _objectCount; }

 private:
  friend class Object;
  friend class Component;
  void Register(Component* c);
  void ComponentAttached(Component* c);
  void Activate(Component* c);  // Awake (once) and OnEnable as the state demands
  void RefreshLive(Component* c);
  void DestroyTree(Object* o);
  void FlushDestroys();
  void StartUpdateless();
  void DoLoadScene(const std::string& name);

  static World* s_current;
  World* _previous = nullptr;
  std::vector<Object*> _roots;
  std::vector<Component*> _behaviours;
  std::vector<Component*> _startOnly;  // components without updates that have not started yet
  size_t _behaviourLimit = 0;
  bool _behavioursDirty = false;
  std::vector<Object*> _destroyQueue;
  std::vector<Component*> _pendingAwake;
  std::vector<size_t> _buildMarks;  // where each open scope's components start in _pendingAwake
  int _buildDepth = 0;
  std::unordered_map<std::string, SceneBuilder> _scenes;
  std::string _activeScene;
  std::string _pendingScene;
  struct Listener {
    int id;
    SceneChanged fn;
  };
  std::vector<Listener> _sceneListeners;
  struct System {
    int id;
    std::function<void()> fn;
  };
  std::vector<System> _beforeUpdate, _afterUpdate, _endOfFrame;
  int _nextId = 1;
  uint64_t _frame = 0;
  size_t _objectCount = 0;
};

class BuildScope {
 public:
  explicit BuildScope(World& w) : _w(w) { _w.BeginBuild(); }
  ~BuildScope() { _w.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  World& _w;
};

}  // namespace engine
