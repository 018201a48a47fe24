#include "Game/Troop.h"

void Troop::Setup(const ::PieceData& pieceData) { PieceData = pieceData; }
void Troop::DoAttack(float) {}
bool Troop::TakeDamage(float dmg, DamageType t) { return Targetable::TakeDamage(dmg, t); }
void Troop::Die() { Clean(); }
void Troop::Idle() {}
void Troop::Clean() { IsActive = false; }
void Troop::ShowHealth(float) {}
