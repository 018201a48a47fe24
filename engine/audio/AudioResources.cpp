#include "engine/audio/AudioResources.h"

#include <map>
#include <memory>

namespace engine {

namespace {

struct Folder {
  struct Entry {
    AudioResources::Provider provider;
    bool ran = false;
  };
  std::vector<Entry> providers;
  std::vector<std::unique_ptr<AudioClip>> clips;  // owned; addresses never move
  std::vector<const AudioClip*> list;
};

std::map<std::string, Folder, std::less<>>& Folders() {
  static std::map<std::string, Folder, std::less<>> folders;
  return folders;
}

}  // namespace

void AudioResources::RegisterProvider(const std::string& folder, Provider provider) {
  if (!provider) return;
  Folders()[folder].providers.push_back({std::move(provider), false});
}

bool AudioResources::HasProvider(const std::string& folder) {
  auto it = Folders().find(folder);
  return it != Folders().end() && !it->second.providers.empty();
}

const std::vector<const AudioClip*>& AudioResources::LoadAll(const std::string& folder) {
  static const std::vector<const AudioClip*> k_none;
  auto it = Folders().find(folder);
  if (it == Folders().end()) return k_none;
  Folder& f = it->second;
  for (size_t i = 0; i < f.providers.size(); ++i) {
    if (f.providers[i].ran) continue;
    f.providers[i].ran = true;
    std::vector<AudioClip> made = f.providers[i].provider();
    for (AudioClip& clip : made) {
      f.clips.push_back(std::make_unique<AudioClip>(std::move(clip)));
      f.list.push_back(f.clips.back().get());
    }
  }
  return f.list;
}

const AudioClip* AudioResources::Load(const std::string& folder, std::string_view name) {
  for (const AudioClip* clip : LoadAll(folder))
    if (clip->Name() == name) return clip;
  return nullptr;
}

void AudioResources::Clear() { Folders().clear(); }

}  // namespace engine
