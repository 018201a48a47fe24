/*
 * Keeps one row of damage per unit for a single wave. Dealt and Taken do nothing without an
 * instance; otherwise both go through Entry, which finds or adds the row. Entry also compares wave
 * numbers and clears the rows itself once the wave has changed.
 */
#include "Game/WaveReport.h"

#include "Game/CombatShip.h"
#include "Game/Piece.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/GameManager.h"

void WaveReport::Awake() {
  s_Instance = this;
  Units.reserve(k_reserve);
}

void WaveReport::OnDestroy() {
  // A newer instance that has already taken over stays registered.
  if (s_Instance == this) s_Instance = nullptr;
}

void WaveReport::Clear(int wave) {
  Wave = wave;
  Units.clear();
}

const WaveReportUnit* WaveReport::Find(int id) const {
  for (const WaveReportUnit& u : Units)
    if (u.Id == id) return &u;
  return nullptr;
}

WaveReportUnit* WaveReport::Entry(const Targetable* unit) {
  if (!unit) return nullptr;
  const GameManager* gm = GameManager::s_Instance;
  const int wave = gm ? gm->Wave : -1;
  if (wave != Wave) Clear(wave);
  for (WaveReportUnit& u : Units)
    if (u.Id == unit->Id) return &u;
  WaveReportUnit u;
  u.Id = unit->Id;
  if (const auto* troop = dynamic_cast<const Troop*>(unit)) {
    u.Type = troop->PieceData.Type;
    u.Level = troop->PieceData.Level;
  } else if (const auto* ship = dynamic_cast<const CombatShip*>(unit)) {
    u.Type = ship->Type();
    u.Level = ship->Level();
    u.Ship = true;
  } else {
    return nullptr;  // an enemy is no unit of the fleet
  }
  Units.push_back(u);
  // Valid only until the rows next grow or are cleared, so callers use it at once and do not keep
  // it.
  return &Units.back();
}

void WaveReport::Dealt(const Targetable* unit, float amount) {
  if (!s_Instance || amount <= 0) return;
  if (WaveReportUnit* u = s_Instance->Entry(unit)) u->Dealt += amount;
}

void WaveReport::Taken(const Targetable* unit, float amount) {
  if (!s_Instance || amount <= 0) return;
  if (WaveReportUnit* u = s_Instance->Entry(unit)) u->Taken += amount;
}

void WaveReport::Complete() {
  const ShipManager* ships = ShipManager::s_Instance;
  if (!ships) return;
  for (const CombatShip* ship : ships->Ships) {
    // Called only for its effect of adding a missing row.
    Entry(ship);
    for (const Troop* t : ship->Troops) Entry(t);
  }
}
