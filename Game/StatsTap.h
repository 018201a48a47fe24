#pragma once
// Opens the unit stats panel (Stats) from taps during a wave: a tap on a crew or weapon unit
// shows its attack, shot period and name; a tap on a ship shows its health (and attack, for a
// ship that has one) and name; a tap on the open sea closes the panel, as does its close button.
// Units win over the ship they stand on. The panel closes when the wave ends.
//
// It listens to every press in the world that no hit area takes (the event system asks it).
//
// Reach is in world units around the fighter's position: a unit answers within 0.45, a ship
// within its hull (about 1.9 x 1.6 on the water, drawn under the combat root's 0.8 scale).
#include "engine/core/Math.h"
#include "engine/ui/PointerTarget.h"

class CombatShip;
class Troop;

class StatsTap : public engine::PointerTarget {
 public:
  static constexpr float k_unitReach = 0.45f;
  static constexpr engine::Vec2 k_shipReach{0.95f, 0.8f};  // half width, half height

  // The unit or ship a tap at this world point picks (units first); null when none.
  static Troop* UnitAt(engine::Vec3 world);
  static CombatShip* ShipAt(engine::Vec3 world);

  // Shows the panel for what lies at the world point, or closes it when nothing does.
  void TapAt(engine::Vec3 world);

  // A press during a wave: the panel for what lies under it.
  bool OnPointerPress(engine::Vec2 screen, engine::Collider2D* hit) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
