#include "Util/PauseStatus.h"

#include "engine/anim/Tweens.h"
#include "engine/core/StateReset.h"

void PauseStatus::Pause() {
  _pause = true;
  engine::Tweens::PauseAll();
}

void PauseStatus::UnPause() {
  _pause = false;
  engine::Tweens::PlayAll();
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_pauseReset{&PauseStatus::UnPause};
