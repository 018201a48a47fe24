#pragma once
// A graphic that draws nothing but catches the pointer in its rectangle: an invisible touch
// area, or a full-screen blocker behind a popup.
#include "engine/ui/Graphic.h"

namespace engine {

class RaycastTargetGraphic : public Graphic {
 public:
  void EmitGraphic(const UiDrawArgs&) override {}
};

}  // namespace engine
