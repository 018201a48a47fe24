#include "Managers/GameManager.h"

float GameManager::OrthoSize() const { return 7; }
bool GameManager::IsBossWave() const { return false; }
void GameManager::InitBuy() {}
void GameManager::InitCombat() {}
void GameManager::UpdateCoins(int value) { Coins += value; }
void GameManager::UpdateAmmo(int value) { Ammo += value; }
void GameManager::InitFoodBehaviour() {}
void GameManager::StopFoodBehaviour() {}
void GameManager::ExecuteOnboarding() {}
void GameManager::AdvanceOnboarding() {}
void GameManager::ExecuteAndAdvanceOnboarding() {}
void GameManager::Awake() { s_Instance = this; }
void GameManager::Start() {}
void GameManager::Update() {}
void GameManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
void GameManager::SetCamera(float) {}
void GameManager::RefreshWaveText() {}
void GameManager::FoodTick() {}
void GameManager::EndStage(bool) {}
void GameManager::PlayNextWaveTimeline() {}
void GameManager::HideForNewUser() {}
