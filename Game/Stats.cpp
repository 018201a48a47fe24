/*
 * Switches the stats panel between its label groups and fills in their numbers. The Show
 * operations first set which group is active, then write its labels; the plate behind them is
 * derived from the groups' own active flags by RefreshPanel, which has to run after each switch.
 * Fleet totals are summed afresh from the ship and troop managers whenever they are written, and a
 * missing manager adds 0.
 */
#include "Game/Stats.h"

#include <fmt/format.h>

#include "Game/Combat.h"
#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/TroopManager.h"
#include "Tools/SpriteHorizontalLayout2D.h"
#include "engine/core/Object.h"
#include "engine/ui/UIText.h"

namespace {

void Write(engine::UIText* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(engine::Object* group, bool shown) {
  if (group && group->ActiveSelf() != shown) group->SetActive(shown);
}

// Reads the group's own flag, not its state in the hierarchy, so a group still counts as shown
// while a parent is inactive.
bool Shown(const engine::Object* group) { return group && group->ActiveSelf(); }

// True when `o` is `root` or lies under it.
bool Under(const engine::Object* o, const engine::Object* root) {
  // Climbs the parent chain and stops at the top. With a null root the result is always false,
  // because the loop ends before `o` could match it.
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

}  // namespace

void Stats::Awake() {
  s_Instance = this;
  // Gives the labels a defined text before the first view; the two spawn labels keep this "0".
  for (engine::UIText* number :
       {_generalLife, _generalAttack, _statHealth, _statSpawn, _statAttackHealth, _statAttackAttack,
        _statAttackSpawn, _statUnitAttack, _statUnitCooldown})
    Write(number, "0");
  for (engine::UIText* name : {_statName, _statAttackName, _statUnitName}) Write(name, "");
  HideAll();
}

void Stats::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

std::string Stats::General(float value) { return fmt::format("{}", value); }

// From about 100 upwards two digits no longer fit the plain form, and the format switches to an
// exponent: 123 gives "1.2e+02".
std::string Stats::TwoDigits(float value) { return fmt::format("{:.2g}", value); }

void Stats::HideAll() {
  for (engine::Object* group : {_generalGO, _shipGO, _attackShipGO, _unitGO})
    SetShown(group, false);
  RefreshPanel();
}

void Stats::Show(engine::Object* group) {
  SetShown(_generalGO, false);
  SetShown(group, true);
  RefreshPanel();
}

void Stats::ShowUnit(float Attack, float Cooldown, const std::string& Name) {
  Show(_unitGO);
  Write(_statUnitAttack, General(Attack));
  Write(_statUnitCooldown, TwoDigits(Cooldown));
  Write(_statUnitName, Name);
}

void Stats::ShowAttackShip(float Health, float Attack, const std::string& Name) {
  Show(_attackShipGO);
  Write(_statAttackHealth, General(Health));
  Write(_statAttackAttack, General(Attack));
  Write(_statAttackName, Name);
}

void Stats::ShowShip(float Health, const std::string& Name) {
  Show(_shipGO);
  Write(_statHealth, General(Health));
  Write(_statName, Name);
}

float Stats::TotalHealth() {
  float total = 0;
  if (ShipManager* ships = ShipManager::s_Instance)
    for (const CombatShip* ship : ships->Ships) total += ship->Health;
  return total;
}

void Stats::ShowGeneral() {
  // Clears the three single views itself, so unlike the other Show operations it needs no HideAll
  // before it.
  for (engine::Object* group : {_shipGO, _attackShipGO, _unitGO}) SetShown(group, false);
  SetShown(_generalGO, true);
  float attack = 0;
  // Troops outside the combat root, or inactive in the hierarchy, are left out of the attack
  // total. Without a Combat instance the root is null, so no troop counts and only the ships'
  // attack remains.
  const engine::Object* root = Combat::s_Instance ? Combat::s_Instance->GetObject() : nullptr;
  if (TroopManager* troops = TroopManager::s_Instance)
    for (const Troop* t : troops->Troops)
      if (t->GetObject()->ActiveInHierarchy() && Under(t->GetObject(), root)) attack += t->Attack;
  if (ShipManager* ships = ShipManager::s_Instance)
    for (const CombatShip* ship : ships->Ships) attack += ship->GetAttack();
  Write(_generalLife, General(TotalHealth()));
  Write(_generalAttack, General(attack));
  // The inventory's row of pieces lays itself out again under the panel.
  if (Inventory* inventory = Inventory::s_Instance)
    if (inventory->Layout) inventory->Layout->Rebuild();
  RefreshPanel();
}

// Cheap enough to repeat during a wave: it changes no group and leaves the attack total as
// ShowGeneral last wrote it.
void Stats::UpdateHealth() { Write(_generalLife, General(TotalHealth())); }

bool Stats::IsShown() const { return !ShownGroup().empty(); }

std::string Stats::ShownGroup() const {
  // StatsTap compares this name with "general", so the two strings must change together.
  if (Shown(_generalGO)) return "general";
  if (Shown(_shipGO)) return "ship";
  if (Shown(_attackShipGO)) return "attackShip";
  if (Shown(_unitGO)) return "unit";
  return "";
}

void Stats::RefreshPanel() {
  const bool any = Shown(_generalGO) || Shown(_shipGO) || Shown(_attackShipGO) || Shown(_unitGO);
  SetShown(Panel, any);
}
