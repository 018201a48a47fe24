#pragma once
// A reference from one interface component to another that may be destroyed first (a button's
// target graphic, a slider's fill rectangle, the button being held). It reads as null from the
// moment its object is destroyed (Object::Alive turns false at the Destroy call), so a widget
// never follows a dangling pointer after a scene change.
//
// Components live exactly as long as their object, so the object's alive flag is enough.
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class UiRef {
 public:
  UiRef() = default;
  UiRef(T* target) { Set(target); }  // NOLINT: implicit from a pointer, like a plain pointer
  UiRef& operator=(T* target) {
    Set(target);
    return *this;
  }

  T* Get() const { return (_target && _alive && *_alive) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  void Set(T* target) {
    _target = target;
    _alive = (target && target->GetObject()) ? target->GetObject()->AliveFlag() : nullptr;
  }
  T* _target = nullptr;
  std::shared_ptr<const bool> _alive;
};

}  // namespace engine
