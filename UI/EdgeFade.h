#pragma once
// Fades the children of a content object out as they near the top or bottom edge of a view
// rectangle, so that a column that runs past its window (the stage path) melts into the sea
// instead of being cut by a hard line. A child is fully drawn while its outer edge is more than
// `band` canvas units inside the view and gone by the time its middle reaches the edge's
// neighbourhood. Only children with a CanvasGroup fade (the templates give them one). The content
// must be a child of the view at scale 1.
#include "engine/core/Component.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

class EdgeFade : public engine::Component {
 public:
  engine::RectTransform* View = nullptr;
  engine::Object* Content = nullptr;
  float band = 150;  // canvas units over which a child fades

  // The alpha of a child whose middle lies `inside` units within the nearest edge and whose
  // half height is `half`.
  static float AlphaAt(float inside, float half, float band);

  void LateUpdate() override;
};
