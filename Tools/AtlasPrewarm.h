#pragma once
// Paints the named atlases a few sprites per frame while a loading screen is up, so the scene
// after it opens without a long first-use pause; or, added as they become likely, the pictures of
// a screen about to open (the end screen while the battle's last moment plays out, a ship's info
// picture once the shop offers it). What is not done when it is destroyed is painted on first use
// as usual; it changes no game state. Without a renderer (a headless run that draws nothing) it
// paints nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AtlasPrewarm : public engine::Component {
 public:
  static constexpr int k_workPerFrame = 20;  // painting units a frame (about 14 ms)

  // In the order they are needed: atlases ("UI", "Pieces"), or one picture on a page of its own
  // ("Background/background_upper_morning"), which painting its atlas leaves out.
  std::vector<std::string> atlases;

  // Adds an entry at the end, unless it is listed already.
  void Add(const std::string& entry);

  void Update() override;
  bool Done() const { return _next >= atlases.size(); }

 private:
  size_t _next = 0;
};
