#pragma once
// The onboarding part of the battle scene "Game": the intro popup a new player sees first (a
// dimmed screen, a rounded card with the welcome text and a "Let's go!" button), on its own
// canvas above the scene's interface. It starts hidden; the battle driver opens it.
//
//   scenes::OnboardingSceneParts onboarding = scenes::BuildOnboarding(world, nullptr);
//   battle.gameManager->Onboarding = onboarding.onboarding;
//
// The tutorial overlay and the effects are services of the persistent set (TutorialManager-
// Template, FXManagerTemplate); this file also offers the pointer-following hand cursor and the
// automation dump's "tutorial" key.
#include "engine/core/World.h"

namespace engine {
class Canvas;
class Object;
}  // namespace engine

class HandFollow;
class Onboarding;

namespace scenes {

struct OnboardingSceneParts {
  Onboarding* onboarding = nullptr;  // GameManager::Onboarding
  engine::Canvas* canvas = nullptr;  // the popup's canvas (camera mode, sort order 50)
  engine::Object* popup = nullptr;   // the popup panel, hidden until Launch
};

// Builds the popup under `parent` (null: a scene root). The close button is "OnboardingClose".
OnboardingSceneParts BuildOnboarding(engine::World& world, engine::Object* parent);

// A hand cursor that follows the pointer (HandFollow) on its own canvas; not part of the game's
// scene, for recordings and demonstrations.
HandFollow* BuildHandCursor(engine::World& world, engine::Object* parent);

// Adds the "tutorial" key to the automation dump (once per runtime): the overlay's alpha, the
// hand (mode, world from / to), the circle marker, the text, the popup.
void InstallOnboardingDump();

}  // namespace scenes
