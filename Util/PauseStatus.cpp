#include "Util/PauseStatus.h"

#include "engine/anim/Tweens.h"

void PauseStatus::Pause() {
  _pause = true;
  engine::Tweens::PauseAll();
}

void PauseStatus::UnPause() {
  _pause = false;
  engine::Tweens::PlayAll();
}
