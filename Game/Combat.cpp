/*
 * Publishes the battle root through a static pointer and steps the fighters by hand once per
 * frame, unless the game is paused or no wave is being fought.
 */
#include "Game/Combat.h"

#include "Game/CombatShip.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/GameManager.h"
#include "Managers/TroopManager.h"
#include "Util/PauseStatus.h"
#include "engine/core/Object.h"

void Combat::Awake() {
  s_Instance = this;
  GetObject()->localScale = {k_rootScale, k_rootScale, k_rootScale};
}

void Combat::OnDestroy() {
  // A newer root may already have taken the pointer in its Awake; the check keeps the old one from
  // clearing it.
  if (s_Instance == this) s_Instance = nullptr;
}

void Combat::Update() {
  if (PauseStatus::IsPaused()) return;
  GameManager* gm = GameManager::s_Instance;
  if (!gm || gm->State != GameState::Combat || gm->Wave < 0) return;
  // Index loops: a fighter's update may append to these lists (a unit finishing its arrival).
  if (ShipManager* ships = ShipManager::s_Instance)
    for (size_t i = 0; i < ships->Ships.size(); ++i) ships->Ships[i]->DoUpdate();
  // Ships went first, so a net that ran out this frame has already released its units here.
  if (TroopManager* troops = TroopManager::s_Instance)
    for (size_t i = 0; i < troops->Troops.size(); ++i) troops->Troops[i]->DoUpdate();
}
