#pragma once
// A Component is behaviour attached to an Object. The World calls, in this order:
//   Awake      once, when the component is added (or, inside a build scope, when the scope
//              closes, so a template's whole tree and its references exist first);
//   OnEnable   each time the component becomes enabled and its object active in the hierarchy;
//   Start      once, before its first Update;
//   Update     every frame while enabled and active in the hierarchy;
//   LateUpdate every frame after every Update of that frame;
//   OnDisable  each time it stops being enabled-and-active;
//   OnDestroy  once, when its object is destroyed (at the end of the frame of the Destroy call).
#include <cstdint>
#include <string_view>

namespace engine {

class Object;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object* GetObject() const { return _object; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Which per-frame calls the world needs to make; components without them cost nothing per frame.
  virtual bool WantsUpdate() const { return true; }

  // The interface kinds this component is (bits that engine/ui/UiKind.h defines), so the
  // interface's per-frame layout and hit walks find their components without run-time type
  // checks. 0 for every other component.
  uint16_t UiKinds() const { return _uiKinds; }

 protected:
  void AddUiKind(uint16_t kind) { _uiKinds |= kind; }

 private:
  friend class Object;
  friend class World;
  Object* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable has been called without a matching OnDisable
  bool _destroyed = false;
  uint16_t _uiKinds = 0;
};

}  // namespace engine
