#pragma once
// A reference to an object, or to a component of one, that may be destroyed first: a button's
// target graphic, a board piece's combat ship, the label a running count writes to, the counter
// a coin flight flies to. It reads as null from the moment its object is destroyed
// (Object::Alive turns false at the Destroy call), so nothing follows a dangling pointer after a
// scene change.
//
// Components live exactly as long as their object, so the object's alive flag is enough. A
// pooled object handed out again is still alive: a reference says nothing about which use of a
// pooled fighter it meant (shots compare Targetable::Id for that).
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { Set(target); }  // NOLINT: implicit from a pointer, like a plain pointer
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }

  T* Get() const { return (_target && _alive && *_alive) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { Set(nullptr); }
  // It was given an object, and that object has been destroyed since (an empty reference is not
  // lost).
  bool Lost() const { return _alive && !*_alive; }

 private:
  static const Object* ObjectOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>)
      return target;
    else
      return target->GetObject();
  }
  void Set(T* target) {
    _target = target;
    const Object* o = target ? ObjectOf(target) : nullptr;
    _alive = o ? o->AliveFlag() : nullptr;
  }
  T* _target = nullptr;
  std::shared_ptr<const bool> _alive;
};

}  // namespace engine
