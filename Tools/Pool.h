#pragma once
// A pool of pre-made scene objects of one component type T, copied from a template and handed
// out again and again. The pool owns every instance; callers only hold references. Instances are
// never destroyed while the scene runs: they are deactivated and retrieved again.
//
// An instance counts as free when it is inactive in the hierarchy, so an instance hidden only
// because its parent is hidden is free too: objects parented under other pooled objects must be
// moved back under their pool before their parent is hidden.
#include <string>
#include <vector>

#include "engine/core/World.h"

template <class T>
class Pool : public engine::Component {
 public:
  static constexpr int k_InitialPoolCount = 30;

  // Builds one instance; its root object must carry a T.
  engine::Template Template;
  // Every instance the pool ever made, in creation order.
  std::vector<T*> poolObjects;
  bool IsActive = false;

  // The first free instance, still inactive (the caller's set-up activates it); a new one when
  // all are in use; nullptr before Setup.
  virtual T* Retrieve() {
    if (!IsActive) return nullptr;
    for (T* t : poolObjects)
      if (!t->GetObject()->ActiveInHierarchy()) return t;
    return Create();
  }

  void Setup(int count) {
    poolObjects.reserve(poolObjects.size() + size_t(count));
    for (int i = 0; i < count; ++i) Create();
    IsActive = true;
  }

  // Deactivates every instance.
  void Reset() {
    for (T* t : poolObjects) t->GetObject()->SetActive(false);
    IsActive = true;
  }

  bool WantsUpdate() const override { return false; }

 protected:
  virtual T* Create() {
    engine::Object* self = GetObject();
    engine::World& world = self->GetWorld();
    engine::Object* o = world.Instantiate(Template, self);
    if (!o) return nullptr;
    T* t = o->GetComponent<T>();
    if (!t) {
      world.DestroyImmediate(o);
      return nullptr;
    }
    float rotation = o->localRotation;  // the template's own rotation
    o->SetPosition(self->Position());
    o->SetRotation(rotation);
    o->SetActive(false);
    o->SetName("Object[" + std::to_string(poolObjects.size()) + "]");
    poolObjects.push_back(t);
    return t;
  }
};
