#pragma once
// The game's sounds as the engine's resource folder "Sounds": every effect of SoundEffects.h and
// the "music" of SeaShanty.h, made by code when the folder is first loaded.
//
// The application registers the provider once at start-up, before anything loads the folder:
//
//   sound::RegisterSounds();
//   auto& clips = engine::AudioResources::LoadAll("Sounds");  // made here, once
//
// Making everything costs about a tenth of a second of processor time, all of it the effects:
// the music is a streamed clip, made as it plays. The game itself registers the sounds to be
// made in the background (RegisterSoundsInBackground), so its first frame does not wait.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sound {

inline constexpr const char* k_folder = "Sounds";

// Registers the provider of "Sounds" (once: later calls do nothing while one is registered).
void RegisterSounds();
// The same made on a thread of its own, starting at once: the effects arrive within a tenth of
// a second, then the music, and nothing waits for them (the game). Without `music` there is no
// tune at all (a run that nobody hears). It
// replaces the provider RegisterSounds registered while nothing has loaded the folder yet.
void RegisterSoundsInBackground(bool music = true);
// Every clip: the effects in their order, then "music".
std::vector<engine::AudioClip> MakeAllSounds();

}  // namespace sound
