#include "scenes/game/OnboardingScene.h"

#include "Game/Onboarding.h"
#include "Tools/HandFollow.h"

namespace scenes {

OnboardingSceneParts BuildOnboarding(engine::World& world, engine::Object* parent) {
  OnboardingSceneParts parts;
  engine::Object* o = world.Create("Onboarding", parent);
  parts.onboarding = o->AddComponent<Onboarding>();
  return parts;
}

HandFollow* BuildHandCursor(engine::World& world, engine::Object* parent) {
  return world.Create("HandCursor", parent)->AddComponent<HandFollow>();
}

void InstallOnboardingDump() {}

}  // namespace scenes
