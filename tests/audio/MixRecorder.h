#pragma once
// A recording device for mix checks: the game's channels mixed by the real OpenAL Soft mixer on
// two loopback devices, the music on one and every effect on the other, each rendered frame by
// frame as the capture device does (the frame's unscaled seconds of sound at every end of
// frame). The full mix is their sum; with no limiter on either, the sum is what a player's
// output would be fed before its own limiter. Every effect started is logged with the sample it
// started at, so its level can be read from the effects' track.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/WavWriter.h"

namespace audiotest {

class MixRecorder : public engine::AudioDevice {
 public:
  struct Start {
    size_t frame;  // sample frame of the recording it started at
    std::string name;
    float gain, pitch;
    size_t frames;  // how long it sounds at its pitch
  };
  static constexpr int k_rate = 44100;

  MixRecorder() {
    std::string error;
    _music = engine::OpenAlDevice::OpenLoopback(error, k_rate, false);
    if (_music) _effects = engine::OpenAlDevice::OpenLoopback(error, k_rate, false);
    if (!_music || !_effects) throw std::runtime_error(error);
  }

  std::string Describe() const override { return "mix recorder"; }
  int CreateVoice() override {
    _voices.push_back({});
    return int(_voices.size());
  }
  void DestroyVoice(int voice) override {
    Voice& v = At(voice);
    if (v.device) v.device->DestroyVoice(v.id);
    v = {};
  }
  void Play(int voice, const engine::AudioClip& clip, float offset,
            const engine::VoiceState& state) override {
    Voice& v = At(voice);
    engine::OpenAlDevice* want = clip.Name() == "music" ? _music.get() : _effects.get();
    if (v.device != want) {
      if (v.device) v.device->DestroyVoice(v.id);
      v.device = want;
      v.id = want->CreateVoice();
    }
    if (want == _effects.get())
      starts.push_back({_frames, clip.Name(), state.gain, state.pitch,
                        size_t(double(clip.Frames()) / std::max(state.pitch, 0.01f))});
    want->Play(v.id, clip, offset, state);
  }
  void Apply(int voice, const engine::VoiceState& state) override {
    Voice& v = At(voice);
    if (v.device) v.device->Apply(v.id, state);
  }
  void Stop(int voice) override {
    Voice& v = At(voice);
    if (v.device) v.device->Stop(v.id);
  }
  bool VoicePlaying(int voice) const override {
    const Voice& v = _voices.at(size_t(voice) - 1);
    return v.device && v.device->VoicePlaying(v.id);
  }
  void Preload(const engine::AudioClip& clip) override {
    (clip.Name() == "music" ? _music : _effects)->Preload(clip);
  }
  void EndFrame(float unscaledDelta) override {
    masterGains.push_back(engine::Audio::MasterGain());
    _music->EndFrame(unscaledDelta);
    _effects->EndFrame(unscaledDelta);
    _owed += double(unscaledDelta) * k_rate;
    const size_t n = size_t(_owed);
    if (!n) return;
    _owed -= double(n);
    music.resize(2 * (_frames + n));
    effects.resize(2 * (_frames + n));
    _music->Render(music.data() + 2 * _frames, int(n));
    _effects->Render(effects.data() + 2 * _frames, int(n));
    _frames += n;
  }

  size_t Frames() const { return _frames; }
  // The full mix of frames [from, to), stereo interleaved.
  std::vector<float> Mix(size_t from = 0, size_t to = size_t(-1)) const {
    to = std::min(to, _frames);
    std::vector<float> out;
    for (size_t i = 2 * from; i < 2 * to; ++i) out.push_back(music[i] + effects[i]);
    return out;
  }
  // Writes the full mix as a WAV (to listen to what the test heard).
  bool Write(const std::string& path) const {
    engine::WavWriter w;
    std::string error;
    if (!w.Open(path, 2, k_rate, error)) return false;
    std::vector<float> all = Mix();
    w.Write(all.data(), _frames);
    return w.Close();
  }

  std::vector<float> music, effects;  // stereo interleaved, one entry pair per sample frame
  std::vector<Start> starts;
  std::vector<float> masterGains;  // the master stage's gain, frame by frame

 private:
  struct Voice {
    engine::OpenAlDevice* device = nullptr;
    int id = 0;
  };
  Voice& At(int voice) { return _voices.at(size_t(voice) - 1); }

  std::unique_ptr<engine::OpenAlDevice> _music, _effects;
  std::vector<Voice> _voices;
  size_t _frames = 0;
  double _owed = 0;
};

}  // namespace audiotest
