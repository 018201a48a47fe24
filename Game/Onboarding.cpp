#include "Game/Onboarding.h"

#include "engine/core/Object.h"

void Onboarding::Awake() {}
void Onboarding::OnDestroy() {}
void Onboarding::Launch(std::function<void()> onClose) { _onClose = std::move(onClose); }
void Onboarding::OnClosePressed() {
  auto action = std::move(_onClose);
  _onClose = nullptr;
  if (action) action();
}
bool Onboarding::IsOpen() const { return false; }
void Onboarding::ExecuteStep(OnboardingPhases) {}
engine::Vec3 Onboarding::InventoryHandStart() { return {0, 0, 0}; }
engine::Vec3 Onboarding::FirstPiecePosition() { return {0, 0, 0}; }
void Onboarding::SetDragging(bool) {}
