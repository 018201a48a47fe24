/*
 * Works through a list of atlas entries in order, spending a limited painting budget each frame
 * and resuming at _next on the following one.
 */
#include "Tools/AtlasPrewarm.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

void AtlasPrewarm::Add(const std::string& entry) {
  if (std::find(atlases.begin(), atlases.end(), entry) == atlases.end()) atlases.push_back(entry);
}

void AtlasPrewarm::Update() {
  // Pictures are painted for a screen: a run that draws nothing (headless) paints nothing ahead.
  if (!engine::Renderer::Current()) return;
  int budget = k_workPerFrame;
  while (budget > 0 && _next < atlases.size()) {
    const std::string& entry = atlases[_next];
    const size_t slash = entry.find('/');
    // "UI" has no slash, so substr keeps it whole; "Background/background_upper_morning" loads
    // "Atlas/Background" and paints only that picture.
    auto atlas = engine::SpriteAtlas::Load("Atlas/" + entry.substr(0, slash));
    // An atlas that fails to load counts as done, so it cannot block the entries behind it.
    const bool done = !atlas || (slash == std::string::npos
                                     ? atlas->PaintSome(budget)
                                     : atlas->PaintSomeOf(entry.substr(slash + 1), budget));
    if (done) ++_next;
  }
}
