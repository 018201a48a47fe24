/*
 * Hands out pooled ships through Spawn and tracks them in Ships until Clean puts them back under
 * the pool's object. Awake publishes the instance and prepares the pool, so it has to run before
 * the first Spawn.
 */
#include "Game/ShipManager.h"

#include "Game/CombatPools.h"
#include "engine/core/Object.h"

void ShipManager::Awake() {
  s_Instance = this;
  // A pool that is already active is left as it is, not set up a second time.
  if (Pool && !Pool->IsActive) Pool->Setup(ShipPool::k_InitialPoolCount);
}

void ShipManager::OnDestroy() {
  // A newer manager may have taken the static pointer, so only its current holder clears it.
  if (s_Instance == this) s_Instance = nullptr;
}

CombatShip* ShipManager::Spawn(Piece* piece, CombatShip::StartCallback onStart,
                               std::function<void()> onComplete) {
  // On either null return Ships is unchanged and the callbacks are not passed on.
  if (!Pool) return nullptr;
  CombatShip* ship = Pool->Retrieve();
  if (!ship) return nullptr;
  ship->Setup(piece, std::move(onStart), std::move(onComplete));
  Ships.push_back(ship);
  return ship;
}

void ShipManager::Clean() {
  engine::Object* poolObject = Pool ? Pool->GetObject() : nullptr;
  for (CombatShip* ship : Ships) {
    ship->GetObject()->SetActive(false);
    ship->Clean();
    if (poolObject) ship->GetObject()->SetParent(poolObject, true);
  }
  Ships.clear();
}

int ShipManager::AliveCount() const {
  int n = 0;
  for (const CombatShip* ship : Ships)
    if (!ship->IsDead()) ++n;
  return n;
}

void ShipManager::LateUpdate() {
  engine::Object* poolObject = Pool ? Pool->GetObject() : nullptr;
  for (CombatShip* ship : ShipsToRemove)
    if (poolObject) ship->GetObject()->SetParent(poolObject, true);
  ShipsToRemove.clear();
}
