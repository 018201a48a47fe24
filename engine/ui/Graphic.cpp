/*
 * Looks up a graphic's rectangle through its object, null when it has none, and its canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
  return GetObject() ? UiFind<RectTransform>(GetObject()) : nullptr;
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetObject()); }

}  // namespace engine
