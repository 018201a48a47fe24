#pragma once
// The sound service of the persistent set: the background music on one channel and the short
// effects on a row of effect channels, all asked for by clip name.
//
// A clip name sounds at most once per frame however many callers ask for it (the names asked
// for this frame are kept in currentFrameClips, emptied after every other per-frame update), and
// an effect that finds every channel busy is dropped, so a burst of fifty coin flights makes one
// tick, never more sounds at once than there are channels. Two switches, stored in the settings
// store as "MUSIC_ON" and "SOUND_ON" (1 = on, the default; any other stored value reads as off),
// mute the music and the effects; a muted channel keeps playing, silent.
//
// At creation it registers as s_Instance, unless another sound service is registered already:
// then it destroys its own object. s_Instance is cleared when its object is destroyed.
//
// Built by SoundManagerTemplate (below), which gives it its channels as child objects.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Managers/SoundClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class SoundManager : public engine::Component {
 public:
  static inline SoundManager* s_Instance = nullptr;
  static constexpr int k_SfxChannels = 10;  // effect channels the template makes
  static constexpr const char* k_MusicKey = "MUSIC_ON";
  static constexpr const char* k_SoundKey = "SOUND_ON";

  // Scene references: the music channel and the effect channels, in the order they are tried.
  engine::AudioSource* MusicSource = nullptr;
  std::vector<engine::AudioSource*> SfxSources;
  bool MusicMuted = false;
  bool SfxMuted = false;
  // Every clip of the resource folder "Sounds", loaded at creation; clips made in the background
  // join as they arrive, and music asked for before its clip exists starts when it does.
  std::vector<const engine::AudioClip*> audioClips;
  // The effect names asked for during this frame (they point at the clips' names, or at the
  // service's copy of a name it has no clip for).
  std::vector<std::string_view> currentFrameClips;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // Plays an effect: volume 0..1, pitch 1 = as made (1.2 is 20 % higher and faster). The game
  // names its clips through clips:: (Managers/SoundClips.h), which are checked at its start.
  // A name that is neither a clip of the folder nor one the game declares plays nothing, as
  // any missing clip, but it is a caller's mistake: the game says nothing (its code logs
  // nothing), and the name joins StrayNames(), where the tests and the monkey's rules look. A
  // declared clip still being made is no mistake.
  void Play(std::string_view clipName, float vol = 1, float pitch = 1);
  // The names asked for that no clip has or will have, once each, in the order first asked.
  const std::vector<std::string>& StrayNames() const { return _strayNames; }
  // Starts looping music, unless that clip is playing on the music channel already.
  void PlayMusic(std::string_view musicName, float vol);
  void StopMusic();
  void MuteMusic(bool mute);
  void MuteSFX(bool mute);

 private:
  const engine::AudioClip* FindClip(std::string_view name) const;
  std::string_view Remember(std::string_view name);

  // Takes the clips made in the background since the last look (at the end of every frame).
  void TakeArrivedClips();

  int _endOfFrame = 0;        // the world's id of the end-of-frame clearing, 0 when none
  uint64_t _clipsSeen = 0;    // AudioResources::Generation() when the clips were last taken
  std::string _pendingMusic;  // music asked for while its clip was still being made
  float _pendingMusicVolume = 0;
  std::deque<std::string> _unknownNames;  // names asked for that have no clip, kept once each
  std::vector<std::string> _strayNames;   // those of them that are no clip's name at all
};

// Builds the sound service under `parent`: an object "SoundManager" with a child "Music" (a
// looping channel) and `sfxChannels` children "Sfx0", "Sfx1", ... Its root is marked to survive
// scene loads when it has no parent (inside the persistent set the set's root does that).
engine::Object* MakeSoundManager(engine::World& world, engine::Object* parent, int sfxChannels);
// The template of the persistent set: MakeSoundManager with k_SfxChannels channels.
engine::Object* SoundManagerTemplate(engine::World& world, engine::Object* parent);
