#include "Game/ShipManager.h"

CombatShip* ShipManager::Spawn(Piece*, CombatShip::StartCallback, std::function<void()>) {
  return nullptr;
}
void ShipManager::Clean() { Ships.clear(); }
int ShipManager::AliveCount() const { return 0; }
void ShipManager::Awake() { s_Instance = this; }
void ShipManager::LateUpdate() {}
void ShipManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
