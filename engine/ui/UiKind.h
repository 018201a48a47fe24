#pragma once
// The interface's component kinds as bits of Component::UiKinds(). Each kind's class declares
// k_uiKind and UiKindBase (itself); Object::GetComponent<T> of such a class then finds it by the
// bit, with no run-time type check, for the layout, drawing and hit walks that visit every
// interface object every frame.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace UiKind {
inline constexpr uint16_t k_rectTransform = 1 << 0;
inline constexpr uint16_t k_graphic = 1 << 1;
inline constexpr uint16_t k_selectable = 1 << 2;
inline constexpr uint16_t k_canvasGroup = 1 << 3;
inline constexpr uint16_t k_canvas = 1 << 4;
inline constexpr uint16_t k_rectMask = 1 << 5;
inline constexpr uint16_t k_pointerTarget = 1 << 6;
}  // namespace UiKind

// The first component of `object` that is a T, or null: Object::GetComponent, which for the
// interface kinds needs no run-time type check.
template <class T>
T* UiFind(const Object* object) {
  return object->GetComponent<T>();
}

// The first enabled component of the kind T (a kind's own base class) on `object` or one of its
// parents, or null: the handler a hit on a child reaches.
template <class T>
T* UiFindEnabledInParents(const Object* object) {
  static_assert(std::is_same_v<T, typename T::UiKindBase>);
  for (const Object* o = object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->UiKinds() & T::k_uiKind) {
        auto* t = static_cast<T*>(c.get());
        if (t->Enabled()) return t;
      }
  return nullptr;
}

}  // namespace engine
