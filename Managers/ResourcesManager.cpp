#include "Managers/ResourcesManager.h"

#include "engine/core/World.h"

void ResourcesManager::Awake() {
  if (s_Instance && s_Instance != this) {
    GetObject()->GetWorld().Destroy(GetObject());
    return;
  }
  s_Instance = this;
}

void ResourcesManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
