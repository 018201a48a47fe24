#pragma once
// The fought wave's damage, unit by unit: how much each crew or weapon unit and each ship dealt
// to the enemies and took from them. Shots remember their shooter; a strike on an enemy counts
// what it took off the enemy's health (never more than the enemy had left), and a hit on a unit
// or a ship counts what it took off that fighter's health (healing is not damage). The numbers
// are internal values, as Stats shows them; the player reads ten times them.
//
// The report of a wave starts empty when its first damage is counted and keeps its units in the
// order they first dealt or took damage; every unit of the fleet that did neither is added with
// zeros when the report is read (Complete). One instance per battle scene (s_Instance).
#include <vector>

#include "Game/GameTypes.h"
#include "engine/core/Component.h"

class Targetable;

struct WaveReportUnit {
  int Id = 0;  // the fighter's Id in the wave
  PieceType Type = PieceType::Swordman;
  int Level = 0;  // the piece's merge level
  bool Ship = false;
  float Dealt = 0;
  float Taken = 0;
};

class WaveReport : public engine::Component {
 public:
  static inline WaveReport* s_Instance = nullptr;
  static constexpr size_t k_reserve = 64;  // units of the largest fleet, so a wave never grows it

  // The wave the units belong to (GameManager::Wave), -1 before the first.
  int Wave = -1;
  std::vector<WaveReportUnit> Units;

  // From the fight: `unit` (a Troop or a CombatShip, or null) dealt or took `amount`.
  static void Dealt(const Targetable* unit, float amount);
  static void Taken(const Targetable* unit, float amount);

  // Adds every ship and unit of the fleet not yet listed, with zeros.
  void Complete();
  void Clear(int wave);
  // The listed unit with this fighter's Id, or null.
  const WaveReportUnit* Find(int id) const;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  WaveReportUnit* Entry(const Targetable* unit);
};
