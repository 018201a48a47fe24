/*
 * Lends out pooled units through Spawn and takes back through Clean those that have joined Troops
 * by then.
 */
#include "Managers/TroopManager.h"

#include "Game/CombatPools.h"
#include "engine/core/Object.h"

void TroopManager::Awake() {
  s_Instance = this;
  if (Pool && !Pool->IsActive) Pool->Setup(TroopPool::k_InitialPoolCount);
}

void TroopManager::OnDestroy() {
  // A later instance that took over s_Instance in Awake keeps it when this one goes.
  if (s_Instance == this) s_Instance = nullptr;
}

// Null without a pool or when Retrieve yields none, so callers must check.
Troop* TroopManager::Spawn(const PieceData& data) {
  if (!Pool) return nullptr;
  Troop* troop = Pool->Retrieve();
  if (!troop) return nullptr;
  troop->Setup(data);
  return troop;
}

void TroopManager::Clean() {
  engine::Object* poolObject = Pool ? Pool->GetObject() : nullptr;
  for (Troop* troop : Troops) {
    troop->GetObject()->SetActive(false);
    troop->Clean();
    if (poolObject) troop->GetObject()->SetParent(poolObject, true);
  }
  Troops.clear();
}

// Unlike Clean, this only reparents, without deactivating or cleaning.
void TroopManager::LateUpdate() {
  engine::Object* poolObject = Pool ? Pool->GetObject() : nullptr;
  for (Troop* troop : TroopsToRemove)
    if (poolObject) troop->GetObject()->SetParent(poolObject, true);
  TroopsToRemove.clear();
}
