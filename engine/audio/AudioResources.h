#pragma once
// AudioResources serves clips by resource folder ("Sounds"). A folder's clips come from the
// providers registered for it: functions that make clips (the game's synthesisers in content/).
// The first LoadAll of a folder runs its providers once and caches what they made; later calls
// return the same clips, so a clip pointer stays valid for the rest of the program (until
// Clear, which only tests call).
//
// Everything here runs on the game thread. Making clips may take a moment (the synthesised set
// takes a fraction of a second), so the game loads its folder once at start-up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioResources {
 public:
  using Provider = std::function<std::vector<AudioClip>()>;

  // Adds a provider for `folder`; several may serve one folder, in order of registration.
  // One registered after the folder was loaded runs at the next LoadAll.
  static void RegisterProvider(const std::string& folder, Provider provider);
  static bool HasProvider(const std::string& folder);
  // Every clip of the folder, in the order the providers made them (empty for an unknown one).
  static const std::vector<const AudioClip*>& LoadAll(const std::string& folder);
  // The first clip of the folder with exactly that name, or nullptr.
  static const AudioClip* Load(const std::string& folder, std::string_view name);
  // Forgets every provider and clip (tests only: clips handed out before become invalid).
  static void Clear();
};

}  // namespace engine
