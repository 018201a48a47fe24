#pragma once
// The interface's component kinds as bits of Component::UiKinds(), and the lookup that uses
// them: UiFind<RectTransform>(object) is GetComponent without a run-time type check, for the
// layout, drawing and hit walks that visit every interface object every frame.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

namespace UiKind {
inline constexpr uint16_t k_rectTransform = 1 << 0;
inline constexpr uint16_t k_graphic = 1 << 1;
inline constexpr uint16_t k_selectable = 1 << 2;
inline constexpr uint16_t k_canvasGroup = 1 << 3;
inline constexpr uint16_t k_canvas = 1 << 4;
inline constexpr uint16_t k_rectMask = 1 << 5;
}  // namespace UiKind

// The first component of `object` of kind T (T::k_uiKind), or null.
template <class T>
T* UiFind(const Object* object) {
  for (auto& c : object->Components())
    if (c->UiKinds() & T::k_uiKind) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine
