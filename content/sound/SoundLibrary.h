#pragma once
// The game's sounds as the engine's resource folder "Sounds": every effect of SoundEffects.h and
// the "music" of SeaShanty.h, made by code when the folder is first loaded.
//
// The application registers the provider once at start-up, before anything loads the folder:
//
//   sound::RegisterSounds();
//   auto& clips = engine::AudioResources::LoadAll("Sounds");  // made here, once
//
// Making everything takes about half a second on one core; the music is made on a second thread
// while the effects are made on this one, so loading costs about the music's time.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sound {

inline constexpr const char* k_folder = "Sounds";

// Registers the provider of "Sounds" (once: later calls do nothing while one is registered).
void RegisterSounds();
// Every clip: the effects in their order, then "music".
std::vector<engine::AudioClip> MakeAllSounds();

}  // namespace sound
