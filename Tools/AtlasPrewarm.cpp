#include "Tools/AtlasPrewarm.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

void AtlasPrewarm::Update() {
  // Pictures are painted for a screen: a run that draws nothing (headless) paints nothing ahead.
  if (!engine::Renderer::Current()) return;
  int budget = k_workPerFrame;
  while (budget > 0 && _next < atlases.size()) {
    auto atlas = engine::SpriteAtlas::Load("Atlas/" + atlases[_next]);
    if (!atlas || atlas->PaintSome(budget)) ++_next;
  }
}
