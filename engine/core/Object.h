#pragma once
// An Object is a node of the scene: a name, an active flag, a parent, children, a transform and
// components. "Active in the hierarchy" means the object and all of its parents are active.
//
// Transform: local position (world units), rotation about z (degrees, counter-clockwise) and
// scale, relative to the parent. World values compose parent first. z is a depth hint only: it is
// added through the hierarchy but not rotated or scaled.
//
// Objects are created and owned by the World (World::Create); children are owned by their
// parent. Destroy is deferred to the end of the frame; Alive() turns false at once.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // False once Destroy has been called on this object or an ancestor.
  bool Alive() const { return *_alive; }
  // A flag shared with anything that must notice this object's death (tweens, callbacks).
  std::shared_ptr<const bool> AliveFlag() const { return _alive; }

  Object* Parent() const { return _parent; }
  const std::vector<Object*>& Children() const { return _children; }
  // Moves this object under `parent` (nullptr: a root of the scene). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local ones are.
  void SetParent(Object* parent, bool worldPositionStays = false);
  int SiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Object* FindChild(std::string_view name) const;  // direct children only
  Object* FindDescendant(std::string_view name);   // depth first, this included

  // Local transform.
  Vec3 localPosition{0, 0, 0};
  float localRotation = 0;  // degrees about z
  Vec3 localScale{1, 1, 1};

  // World transform.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  // The world matrix: x' = m0 x + m1 y + m4, y' = m2 x + m3 y + m5.
  void Affine(float m[6]) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Survives scene loads (only meaningful on a root object).
  void MarkDontDestroyOnLoad();
  bool IsDontDestroyOnLoad() const { return _dontDestroyOnLoad; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    if constexpr (requires { T::k_uiKind; }) {
      // Interface components carry their kind (Component::UiKinds): no run-time type check for
      // the kind itself, and one only on components of the kind for a class derived from it.
      for (auto& c : _components) {
        if (!(c->UiKinds() & T::k_uiKind)) continue;
        if constexpr (std::is_same_v<T, typename T::UiKindBase>) {
          return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
          return t;
        }
      }
    } else {
      for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Object* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  World& GetWorld() const { return *_world; }

 private:
  friend class World;
  friend class Component;
  Object(World* world, std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void MarkDead();

  World* _world;
  std::string _name;
  std::string _tag;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _dontDestroyOnLoad = false;
  bool _destroyQueued = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  Object* _parent = nullptr;
  std::vector<Object*> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
