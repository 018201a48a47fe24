/*
 * Runs one obstacle from Init to purchase: IsActive gates both the per-frame picture refresh and
 * presses, and buying it switches off the renderer and collider but leaves the object active.
 */
#include "Game/Obstacle.h"

#include "Game/GridSegment.h"
#include "Managers/FXManager.h"
#include "Managers/GameManager.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

int Coins() { return GameManager::s_Instance ? GameManager::s_Instance->Coins : 0; }
void SparkleFX(Vec3 position) {
  if (FXManager::s_Instance) FXManager::s_Instance->SparkleFX(position);
}

}  // namespace

// Turns back on the renderer and collider that a purchase disables, so the same obstacle can be
// shown again.
void Obstacle::Init(GridSegment* cell) {
  _parentSegment = cell;
  IsActive = true;
  GetObject()->SetActive(true);
  if (ObstacleRender) ObstacleRender->GetObject()->SetActive(true);
  if (ObstacleRender) ObstacleRender->SetEnabled(true);
  if (ObstacleCollider) ObstacleCollider->SetEnabled(true);
  UpdateCost();
}

void Obstacle::UpdateCost() {
  if (!ObstacleRender) return;
  // Without a GameManager, Coins() gives 0, so the red picture is chosen.
  SpriteRef wanted = Coins() < k_Cost ? _obstacleRedSprite : _obstacleSprite;
  if (wanted && ObstacleRender->sprite != wanted) ObstacleRender->sprite = wanted;
}

void Obstacle::OnPointerDown() {
  GameManager* gm = GameManager::s_Instance;
  // Exactly 5 coins is enough: 5 < 5 is false, and the purchase leaves 0.
  if (!IsActive || !gm || gm->Coins < k_Cost) return;
  SparkleFX(GetObject()->Position());
  IsActive = false;
  if (ObstacleRender) ObstacleRender->SetEnabled(false);
  if (ObstacleCollider) ObstacleCollider->SetEnabled(false);
  if (_parentSegment) _parentSegment->HasObstacle = false;
  gm->UpdateCoins(-k_Cost);
}

void Obstacle::Update() {
  if (!IsActive) return;
  UpdateCost();
}

// Returns true for a hit on the active obstacle even when OnPointerDown refuses the purchase for
// lack of coins.
bool Obstacle::OnPointerPress(Vec2, Collider2D* hit) {
  if (!IsActive || !hit || hit != ObstacleCollider) return false;
  OnPointerDown();
  return true;
}
