#include "content/sound/SoundLibrary.h"

#include "content/sound/SeaShanty.h"
#include "content/sound/SoundEffects.h"
#include "engine/audio/AudioResources.h"

namespace sound {

std::vector<engine::AudioClip> MakeAllSounds() {
  std::vector<engine::AudioClip> clips = MakeEffects();
  clips.push_back(MakeMusic());
  return clips;
}

void RegisterSounds() {
  if (engine::AudioResources::HasProvider(k_folder)) return;
  engine::AudioResources::RegisterProvider(k_folder, MakeAllSounds);
}

void RegisterSoundsInBackground(bool music) {
  // Takes the place of a provider registered before, as long as nothing has been loaded yet.
  if (!engine::AudioResources::LoadedAny(k_folder)) engine::AudioResources::Forget(k_folder);
  if (engine::AudioResources::HasProvider(k_folder)) return;
  engine::AudioResources::RegisterBackgroundProvider(
      k_folder,
      [music](const engine::AudioResources::Deliver& deliver, const std::atomic<bool>& stop) {
        // The effects first, one by one (a tap in the first second already clicks), then the
        // music.
        for (const std::string& name : EffectNames()) {
          if (stop) return;
          deliver(MakeEffect(name));
        }
        if (!music) return;
        if (!stop) deliver(MakeMusic());
      });
}

}  // namespace sound
