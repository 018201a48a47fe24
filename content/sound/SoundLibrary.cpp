#include "content/sound/SoundLibrary.h"

#include <future>

#include "content/sound/SeaShanty.h"
#include "content/sound/SoundEffects.h"
#include "engine/audio/AudioResources.h"

namespace sound {

std::vector<engine::AudioClip> MakeAllSounds() {
  // Each clip is made from its own seeds, so the thread changes nothing in what is made.
  std::future<engine::AudioClip> music = std::async(std::launch::async, MakeMusic);
  std::vector<engine::AudioClip> clips = MakeEffects();
  clips.push_back(music.get());
  return clips;
}

void RegisterSounds() {
  if (engine::AudioResources::HasProvider(k_folder)) return;
  engine::AudioResources::RegisterProvider(k_folder, MakeAllSounds);
}

}  // namespace sound
