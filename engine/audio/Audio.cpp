#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct State {
  std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
  std::vector<AudioSource*> sources;  // every awake source of every world
  float master = 1;                   // the master stage's gain this frame
};

// The master stage: the channels together never go over k_ceiling in a speaker. A mono channel
// reaches each speaker at most k_monoShare of its level (an equal-power centre, as a browser's
// panner has it; OpenAL Soft's centre is 1.5 dB lower still, so there the mix stays 1.5 dB under
// the ceiling), a stereo one all of it. A cut is taken at once, in the frame that needs it, and
// given back by k_release a frame.
constexpr float k_ceiling = 1.0f;  // full scale
constexpr float k_monoShare = 0.7071f;
constexpr float k_release = 1.122f;  // +1 dB a frame: about 0.1 s back from a 3 dB cut

// The most `source` can put into a speaker during the coming frame.
float Reach(const AudioSource& source, float delta) {
  const AudioClip* clip = source.PlayingClip();
  if (!clip || source.mute) return 0;
  const double from = source.Position();
  const double to = from + double(delta) * std::max(source.pitch, 0.0f);
  const float gain = std::clamp(source.volume, 0.0f, 1.0f) * clip->Level();
  return gain * clip->PeakBetween(from, to) * (clip->Channels() == 1 ? k_monoShare : 1.0f);
}

State& S() {
  static State state;
  return state;
}

}  // namespace

int Audio::Install(World& world) {
  World* w = &world;
  return world.AddEndOfFrame([w] { Audio::Update(*w); });
}

void Audio::Register(AudioSource* source) {
  auto& list = S().sources;
  if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void Audio::Unregister(AudioSource* source) {
  State& s = S();
  if (source->_voice) s.device->DestroyVoice(source->_voice);
  source->_voice = 0;
  std::erase(s.sources, source);
}

AudioDevice& Audio::Device() { return *S().device; }

float Audio::MasterGain() { return S().master; }

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  State& s = S();
  for (AudioSource* source : s.sources) {
    if (source->_voice) s.device->DestroyVoice(source->_voice);
    source->_voice = 0;
    source->_deviceRunning = false;
    source->_sentSerial = source->_playSerial - 1;  // start again where the model is
  }
  s.device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  s.master = 1;
}

void Audio::Preload(const std::vector<const AudioClip*>& clips) {
  for (const AudioClip* clip : clips)
    if (clip) S().device->Preload(*clip);
}

void Audio::Update(World& world) {
  State& s = S();
  uint64_t frame = world.FrameCount();
  float delta = Time::unscaledDeltaTime;
  float reach = 0;
  for (AudioSource* source : s.sources) {
    if (&source->GetObject()->GetWorld() != &world) continue;
    source->Advance(frame, delta);
    reach += Reach(*source, delta);
  }
  const float want = reach > k_ceiling ? k_ceiling / reach : 1.0f;
  s.master = want < s.master ? want : std::min(want, s.master * k_release);
  for (AudioSource* source : s.sources)
    if (&source->GetObject()->GetWorld() == &world) Sync(*source);
  s.device->EndFrame(delta);
}

void Audio::Sync(AudioSource& source) {
  AudioDevice& device = *S().device;
  if (!source._playing) {
    // A clip that ran out ends on the device by itself; a Stop() is passed on.
    if (source._deviceRunning && !source._endedByItself && source._voice)
      device.Stop(source._voice);
    source._deviceRunning = false;
    return;
  }
  if (!source._voice) {
    source._voice = device.CreateVoice();
    if (!source._voice) return;  // the device is full: this channel stays silent
  }
  VoiceState want;
  want.gain = source.mute ? 0.0f
                          : std::clamp(source.volume, 0.0f, 1.0f) * source._playingClip->Level() *
                                S().master;
  want.pitch = std::max(source.pitch, 0.0f);
  want.loop = source.loop;
  if (source._sentSerial != source._playSerial || !source._deviceRunning) {
    device.Play(source._voice, *source._playingClip, float(source._position), want);
    source._sentSerial = source._playSerial;
    source._deviceRunning = true;
    source._sent = want;
  } else if (!(want == source._sent)) {
    device.Apply(source._voice, want);
    source._sent = want;
  }
}

}  // namespace engine
