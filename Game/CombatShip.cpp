#include "Game/CombatShip.h"

void CombatShip::Setup(::Piece* piece, StartCallback, std::function<void()>) { Piece = piece; }
float CombatShip::GetAttack() const { return 0; }
float CombatShip::GetHealth() const { return 0; }
PieceType CombatShip::Type() const { return PieceType::basic_ship_1; }
int CombatShip::Level() const { return 0; }
void CombatShip::DoUpdate() { Targetable::DoUpdate(); }
void CombatShip::DoAttack(float) {}
bool CombatShip::TakeDamage(float dmg, DamageType t) { return Targetable::TakeDamage(dmg, t); }
void CombatShip::Die() { IsActive = false; }
void CombatShip::SetOnNet(float time) { NetTimer = time; }
void CombatShip::ClearNet() { NetTimer = 0; }
void CombatShip::HitEffect() {}
void CombatShip::Clean() { IsActive = false; }
void CombatShip::Idle() {}
const CombatShip::SlotList* CombatShip::TroopSlots(PieceType) const { return nullptr; }
const CombatShip::SlotList* CombatShip::WeaponSlots(PieceType) const { return nullptr; }
const PieceData* CombatShip::ShipData() const { return nullptr; }
void CombatShip::ShowHealth(float) {}
