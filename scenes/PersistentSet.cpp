/*
 * Builds the object that carries the shared services and creates it on demand. EnsurePersistentSet
 * asks PersistentSetComplete first, so a call made while all five instances are live changes
 * nothing.
 */
#include "scenes/PersistentSet.h"

#include "Managers/FXManager.h"
#include "Managers/ResourcesManager.h"
#include "Managers/RewardManager.h"
#include "Managers/SoundManager.h"
#include "Managers/TutorialManager.h"
#include "Tools/DontDestroyOnLoad.h"

using namespace engine;

namespace scenes {

Object* PersistentSetTemplate(World& world, Object* parent) {
  Object* set = world.Create("PersistentSet", parent);
  set->AddComponent<DontDestroyOnLoad>();
  SoundManagerTemplate(world, set);
  ResourcesManagerTemplate(world, set);
  FXManagerTemplate(world, set);
  RewardManagerTemplate(world, set);
  TutorialManagerTemplate(world, set);
  return set;
}

bool PersistentSetComplete() {
  return SoundManager::s_Instance && ResourcesManager::s_Instance && FXManager::s_Instance &&
         RewardManager::s_Instance && TutorialManager::s_Instance;
}

bool EnsurePersistentSet(World& world, bool startMusic) {
  if (PersistentSetComplete()) return false;
  world.Instantiate(PersistentSetTemplate);
  // Music starts only along with a new set, so entering another scene does not restart it. The
  // check has to follow Instantiate, which is what registers a missing sound service.
  if (startMusic && SoundManager::s_Instance)
    SoundManager::s_Instance->PlayMusic(clips::Music, 0.1f);
  return true;
}

}  // namespace scenes
