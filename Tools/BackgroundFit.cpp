/*
 * Centres a background sprite on the main camera each frame and scales it evenly to cover the
 * view.
 */
#include "Tools/BackgroundFit.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

void BackgroundFit::LateUpdate() {
  Camera* cam = Camera::Main();
  auto* renderer = GetObject()->GetComponent<SpriteRenderer>();
  if (!cam || !renderer || !renderer->sprite) return;
  Rect view = cam->ViewRect();
  Vec2 size = renderer->sprite->WorldSize();
  if (size.x <= 0 || size.y <= 0) return;
  // The larger ratio wins: a 12 x 20 view over a 10 x 16 sprite gives max(1, 1.2, 1.25) = 1.25.
  float scale = std::max({1.0f, view.width / size.x, view.height / size.y});
  Vec3 c = cam->GetObject()->Position();
  Object* o = GetObject();
  // Keeps the sprite's own z.
  o->SetPosition({c.x, c.y, o->Position().z});
  o->localScale = {scale, scale, 1};
}
