#pragma once
// The game's sounds as the engine's resource folder "Sounds": every effect of SoundEffects.h and
// the "music" of SeaShanty.h, made by code when the folder is first loaded.
//
// The application registers the provider once at start-up, before anything loads the folder:
//
//   sound::RegisterSounds();
//   auto& clips = engine::AudioResources::LoadAll("Sounds");  // made here, once
//
// Making everything costs about 0.6 s of processor time (the effects 0.1 s, the music the rest);
// the music is made on two more threads while the effects are made on this one, so the load takes
// about a third to a half of a second on an idle machine. The game itself registers the sounds
// to be made in the background (RegisterSoundsInBackground), so its first frame does not wait.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sound {

inline constexpr const char* k_folder = "Sounds";

// Registers the provider of "Sounds" (once: later calls do nothing while one is registered).
void RegisterSounds();
// The same made on a thread of its own, starting at once: the effects arrive within a tenth of
// a second, the music about half a second later, and nothing waits for them (the game). Without
// `music` the tune is not made at all (a run that nobody hears: it would only cost time). It
// replaces the provider RegisterSounds registered while nothing has loaded the folder yet.
void RegisterSoundsInBackground(bool music = true);
// Every clip: the effects in their order, then "music".
std::vector<engine::AudioClip> MakeAllSounds();

}  // namespace sound
