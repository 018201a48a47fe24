#include "Managers/TroopManager.h"

Troop* TroopManager::Spawn(const PieceData&) { return nullptr; }
void TroopManager::Clean() { Troops.clear(); }
void TroopManager::Awake() { s_Instance = this; }
void TroopManager::LateUpdate() {}
void TroopManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
