#include "Managers/SoundManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

using namespace engine;

namespace {
constexpr const char* k_folder = "Sounds";
constexpr size_t k_frameNames = 64;  // names one frame can ask for before the list grows
}  // namespace

void SoundManager::Awake() {
  if (s_Instance && s_Instance != this) {
    GetObject()->GetWorld().Destroy(GetObject());
    return;
  }
  s_Instance = this;
  audioClips = AudioResources::LoadAll(k_folder);
  Audio::Preload(audioClips);
  SettingsStore& store = SettingsStore::Get();
  MusicMuted = store.GetInt(k_MusicKey, 1) != 1;
  SfxMuted = store.GetInt(k_SoundKey, 1) != 1;
  currentFrameClips.reserve(k_frameNames);
  _clipsSeen = AudioResources::Generation();
  _endOfFrame = GetObject()->GetWorld().AddEndOfFrame([this] {
    currentFrameClips.clear();
    TakeArrivedClips();
  });
}

void SoundManager::TakeArrivedClips() {
  // Clips made in the background join the folder as they are ready; the music asked for before
  // its clip existed starts then.
  AudioResources::Poll();
  if (AudioResources::Generation() == _clipsSeen) return;
  _clipsSeen = AudioResources::Generation();
  size_t known = audioClips.size();
  audioClips = AudioResources::LoadAll(k_folder);
  if (audioClips.size() > known) {
    std::vector<const AudioClip*> arrived(audioClips.begin() + long(known), audioClips.end());
    Audio::Preload(arrived);
  }
  if (!_pendingMusic.empty() && FindClip(_pendingMusic)) {
    std::string name = std::move(_pendingMusic);
    _pendingMusic.clear();
    PlayMusic(name, _pendingMusicVolume);
  }
}

void SoundManager::OnDestroy() {
  if (_endOfFrame) GetObject()->GetWorld().RemoveSystem(_endOfFrame);
  _endOfFrame = 0;
  if (s_Instance == this) s_Instance = nullptr;
}

const AudioClip* SoundManager::FindClip(std::string_view name) const {
  for (const AudioClip* clip : audioClips)
    if (clip->Name() == name) return clip;
  return nullptr;
}

std::string_view SoundManager::Remember(std::string_view name) {
  // A name with no clip is kept once (a deque never moves what it holds, so the views of this
  // frame stay valid), and asking for it again costs nothing.
  for (const std::string& known : _unknownNames)
    if (known == name) return known;
  // Asked for the first time. A name the game declares has only not been made yet (or the
  // start already said that the folder lacks it); any other is a mistake where it is asked.
  if (!SoundClip::IsDeclared(name)) {
    _strayNames.emplace_back(name);
  }
  return _unknownNames.emplace_back(name);
}

void SoundManager::Play(std::string_view clipName, float vol, float pitch) {
  for (std::string_view asked : currentFrameClips)
    if (asked == clipName) return;
  // The name is blocked for the rest of the frame even when there is no clip or no channel.
  const AudioClip* clip = FindClip(clipName);
  currentFrameClips.push_back(clip ? std::string_view(clip->Name()) : Remember(clipName));
  if (!clip) return;
  for (AudioSource* channel : SfxSources) {
    if (!channel || channel->IsPlaying()) continue;
    channel->clip = clip;
    channel->pitch = pitch;
    channel->volume = vol;
    channel->loop = false;
    channel->mute = SfxMuted;
    channel->Play();
    return;
  }
  // Every channel is busy: the effect is dropped.
}

void SoundManager::PlayMusic(std::string_view musicName, float vol) {
  if (!MusicSource) return;
  const AudioClip* playing = MusicSource->PlayingClip();
  if (playing && playing->Name() == musicName) return;
  const AudioClip* clip = FindClip(musicName);
  if (!clip) {
    if (AudioResources::Pending(k_folder)) {  // still being made: it starts when it arrives
      _pendingMusic = std::string(musicName);
      _pendingMusicVolume = vol;
    }
    return;
  }
  _pendingMusic.clear();
  MusicSource->clip = clip;
  MusicSource->loop = true;
  MusicSource->volume = vol;
  MusicSource->mute = MusicMuted;
  MusicSource->Play();
}

void SoundManager::StopMusic() {
  _pendingMusic.clear();
  if (MusicSource) MusicSource->Stop();
}

void SoundManager::MuteMusic(bool mute) {
  MusicMuted = mute;
  if (MusicSource) MusicSource->mute = mute;
  SettingsStore::Get().SetInt(k_MusicKey, mute ? 0 : 1);
}

void SoundManager::MuteSFX(bool mute) {
  SfxMuted = mute;
  for (AudioSource* channel : SfxSources)
    if (channel) channel->mute = mute;
  SettingsStore::Get().SetInt(k_SoundKey, mute ? 0 : 1);
}

Object* MakeSoundManager(World& world, Object* parent, int sfxChannels) {
  BuildScope scope(world);
  Object* root = world.Create("SoundManager", parent);
  if (!parent) root->MarkDontDestroyOnLoad();
  auto* manager = root->AddComponent<SoundManager>();
  manager->MusicSource = world.Create("Music", root)->AddComponent<AudioSource>();
  manager->MusicSource->loop = true;
  for (int i = 0; i < sfxChannels; ++i)
    manager->SfxSources.push_back(
        world.Create("Sfx" + std::to_string(i), root)->AddComponent<AudioSource>());
  return root;
}

Object* SoundManagerTemplate(World& world, Object* parent) {
  return MakeSoundManager(world, parent, SoundManager::k_SfxChannels);
}
