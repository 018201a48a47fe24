#pragma once
// AudioResources serves clips by resource folder ("Sounds"). A folder's clips come from the
// providers registered for it: functions that make clips (the game's synthesisers in content/).
// The first LoadAll of a folder runs its providers once and caches what they made; later calls
// return the same clips, so a clip pointer stays valid for the rest of the program (until
// Clear, which only tests call).
//
// A background provider runs on a thread of its own from the moment it is registered and hands
// over each clip as soon as it is made, so the first frame never waits for the sound: its clips
// join the folder on the game thread at the next Poll (or LoadAll) after they are ready, and
// Generation() counts every such arrival. Such a provider should return soon after `stop` turns
// true (at Clear and at the end of the program), leaving the rest unmade.
//
// Everything except a background provider's own work runs on the game thread.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioResources {
 public:
  using Provider = std::function<std::vector<AudioClip>()>;
  using Deliver = std::function<void(AudioClip)>;
  using BackgroundProvider = std::function<void(const Deliver&, const std::atomic<bool>& stop)>;

  // Adds a provider for `folder`; several may serve one folder, in order of registration.
  // One registered after the folder was loaded runs at the next LoadAll.
  static void RegisterProvider(const std::string& folder, Provider provider);
  // Starts `provider` on its own thread at once; its clips join `folder` as they are made.
  static void RegisterBackgroundProvider(const std::string& folder, BackgroundProvider provider);
  static bool HasProvider(const std::string& folder);
  // True once anything of the folder has been made or loaded.
  static bool LoadedAny(const std::string& folder);
  // Forgets one folder's providers and clips, stopping its background work (its clips handed
  // out before become invalid).
  static void Forget(const std::string& folder);
  // Every clip of the folder, in the order the providers made them (empty for an unknown one);
  // background clips that are ready join first.
  static const std::vector<const AudioClip*>& LoadAll(const std::string& folder);
  // The first clip of the folder with exactly that name, or nullptr.
  static const AudioClip* Load(const std::string& folder, std::string_view name);
  // Moves ready background clips into their folders; true when any arrived. Costs one atomic
  // read when none is waiting.
  static bool Poll();
  // Rises by one for every background clip that has joined a folder.
  static uint64_t Generation();
  // True while a background provider of the folder is still making clips.
  static bool Pending(const std::string& folder);
  // Waits until every background provider has finished (tools and tests that need all clips).
  static void WaitAll();
  // Forgets every provider and clip, stopping background work (tests only: clips handed out
  // before become invalid).
  static void Clear();
};

}  // namespace engine
