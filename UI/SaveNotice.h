#pragma once
// The line that tells the player their progress is not being saved: shown over every scene while
// the settings store cannot write its file (a full disk, a read-only folder, a lock another
// program holds, a file that could not be read), gone again as soon as a write gets through.
// It asks nothing and covers no control: a thin line along the top edge, taps pass through it.
#include "engine/core/World.h"

class SaveNotice : public engine::Component {
 public:
  static constexpr const char* k_Text = "Progress cannot be saved";
  engine::Object* Label = nullptr;  // shown while the store cannot save
  void Update() override;
};

// The notice's object, kept across scene loads, on its own canvas above every other.
engine::Object* SaveNoticeTemplate(engine::World& world, engine::Object* parent);
