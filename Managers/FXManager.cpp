#include "Managers/FXManager.h"

#include "engine/core/World.h"

void FXManager::Awake() {
  if (s_Instance && s_Instance != this) {
    GetObject()->GetWorld().Destroy(GetObject());
    return;
  }
  s_Instance = this;
}

void FXManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

void FXManager::MouseFeedbackFX(engine::Vec3 position) { (void)position; }
