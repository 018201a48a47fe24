#pragma once
// Stats is the small panel of the battle scene that shows either the whole fleet's totals or the
// numbers of one crew or weapon unit, one ship with an attack, or one plain ship. It holds four
// groups of labels and its operations show at most one group each (ShowUnit, ShowAttackShip and
// ShowShip hide only the totals group, so callers that switch views hide all first).
//
// Numbers are the internal values, not the tenfold ones of the damage popups: "{0}" writes a
// float in its shortest form (3 -> "3", 2.5 -> "2.5"), a cooldown shows two significant digits
// (0.456 -> "0.46", 12.3 -> "12").
//
// The labels and groups are built by scenes/game/StatsPanelScene; StatsTap opens and closes the
// panel from taps during a wave.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Object;
class UIText;
}  // namespace engine

class Stats : public engine::Component {
 public:
  static inline Stats* s_Instance = nullptr;

  engine::Object* _generalGO = nullptr;  // fleet totals
  engine::UIText* _generalLife = nullptr;
  engine::UIText* _generalAttack = nullptr;
  engine::Object* _shipGO = nullptr;  // one plain ship
  engine::UIText* _statHealth = nullptr;
  engine::UIText* _statSpawn = nullptr;  // never written after creation
  engine::UIText* _statName = nullptr;
  engine::Object* _attackShipGO = nullptr;  // one ship with an attack
  engine::UIText* _statAttackHealth = nullptr;
  engine::UIText* _statAttackAttack = nullptr;
  engine::UIText* _statAttackSpawn = nullptr;  // never written after creation
  engine::UIText* _statAttackName = nullptr;
  engine::Object* _unitGO = nullptr;  // one crew or weapon unit
  engine::UIText* _statUnitAttack = nullptr;
  engine::UIText* _statUnitCooldown = nullptr;
  engine::UIText* _statUnitName = nullptr;
  // Scene data: the plate behind the groups, shown while any group is.
  engine::Object* Panel = nullptr;

  void HideAll();
  void ShowUnit(float Attack, float Cooldown, const std::string& Name);
  void ShowAttackShip(float Health, float Attack, const std::string& Name);
  void ShowShip(float Health, const std::string& Name);
  // The fleet's totals: health of every ship of ShipManager.Ships; attack of every active unit
  // under the combat root plus every ship's GetAttack.
  void ShowGeneral();
  // Rewrites the total-health label only.
  void UpdateHealth();

  // Whether any group is shown, and which ("general", "ship", "attackShip", "unit"; the first
  // shown in that order; empty when none).
  bool IsShown() const;
  std::string ShownGroup() const;

  // "{0}" of a float: its shortest general form. "{0:G2}": two significant digits.
  static std::string General(float value);
  static std::string TwoDigits(float value);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Show(engine::Object* group);
  void RefreshPanel();
  static float TotalHealth();
};
