/*
 * Turns a press during combat into a stats view: the screen point becomes a world point, the
 * nearest unit in reach is looked up first and then a ship, and Stats shows the result. Update
 * runs alongside to close the panel outside combat and to keep the fleet's health current.
 */
#include "Game/StatsTap.h"

#include <cmath>
#include <limits>

#include "Game/CombatShip.h"
#include "Game/Piece.h"
#include "Game/ShipManager.h"
#include "Game/Stats.h"
#include "Game/Troop.h"
#include "Managers/GameManager.h"
#include "Managers/TroopManager.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

Troop* StatsTap::UnitAt(engine::Vec3 world) {
  TroopManager* registry = TroopManager::s_Instance;
  if (!registry) return nullptr;
  Troop* best = nullptr;
  // Distances are compared squared, starting from 0.45 * 0.45 = 0.2025. A unit 0.3 off on both
  // axes (0.18) answers; one 0.3 and 0.4 off (0.25) does not. Each hit tightens the limit, so the
  // nearest unit wins, and on a tie the later one.
  float bestDistance = k_unitReach * k_unitReach;
  for (Troop* t : registry->Troops) {
    if (!t->IsActive || t->IsDead()) continue;
    engine::Vec3 d = t->GetObject()->Position() - world;
    // Depth is dropped so that only the distance on the screen plane counts.
    d.z = 0;
    if (d.SqrLength() <= bestDistance) {
      bestDistance = d.SqrLength();
      best = t;
    }
  }
  return best;
}

CombatShip* StatsTap::ShipAt(engine::Vec3 world) {
  ShipManager* registry = ShipManager::s_Instance;
  if (!registry) return nullptr;
  for (CombatShip* ship : registry->Ships) {
    if (!ship->IsAfloat()) continue;
    const engine::Vec3 p = ship->GetObject()->Position();
    // A box test, not a distance: where two hulls overlap, the ship earlier in the list wins, even
    // if the other is nearer.
    if (std::fabs(p.x - world.x) <= k_shipReach.x && std::fabs(p.y - world.y) <= k_shipReach.y)
      return ship;
  }
  return nullptr;
}

void StatsTap::TapAt(engine::Vec3 world) {
  Stats* stats = Stats::s_Instance;
  if (!stats) return;
  // Each tap shows one view: the Show operations leave the other groups as they are.
  stats->HideAll();
  if (Troop* unit = UnitAt(world)) {
    // The numbers are those at the moment of the tap; Update does not refresh this view.
    stats->ShowUnit(unit->Attack, unit->Cooldown(), unit->PieceData.Name);
  } else if (CombatShip* ship = ShipAt(world)) {
    // A ship without a Piece gets an empty name. The const reference keeps the temporary string
    // alive until the end of the block.
    const std::string& name = ship->Piece ? ship->Piece->Data.Name : std::string();
    if (ship->GetAttack() > 0)
      stats->ShowAttackShip(ship->Health, ship->GetAttack(), name);
    else
      stats->ShowShip(ship->Health, name);
  }
}

void StatsTap::Update() {
  Stats* stats = Stats::s_Instance;
  GameManager* gm = GameManager::s_Instance;
  if (!stats) return;
  // A missing GameManager counts as being outside combat, so the panel closes then too.
  if (!gm || gm->State != GameState::Combat) {
    if (stats->IsShown()) stats->HideAll();
    return;
  }
  if (stats->ShownGroup() == "general") stats->UpdateHealth();
}

bool StatsTap::OnPointerPress(engine::Vec2 screen, engine::Collider2D*) {
  GameManager* gm = GameManager::s_Instance;
  engine::Camera* camera = engine::Camera::Main();
  if (!Stats::s_Instance || !gm || gm->State != GameState::Combat || !camera) return false;
  TapAt(camera->ScreenToWorldPoint(screen));
  // True even when the tap hit nothing, since TapAt has then closed the panel.
  return true;
}

void StatsTap::OnEnable() { engine::EventSystem::Listen(this); }

void StatsTap::OnDisable() {
  engine::EventSystem::Unlisten(this);
  PointerTarget::OnDisable();
}
