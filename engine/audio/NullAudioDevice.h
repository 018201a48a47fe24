#pragma once
// The silent device: hands out voice ids and hears nothing. The game runs on it when there is no
// sound output, under --mute, and in tests that only look at the channel model.
#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  std::string Describe() const override { return "null"; }
  bool IsNull() const override { return true; }
  int CreateVoice() override { return ++_lastVoice; }
  void DestroyVoice(int) override {}
  void Play(int, const AudioClip&, float, const VoiceState&) override {}
  void Apply(int, const VoiceState&) override {}
  void Stop(int) override {}
  bool VoicePlaying(int) const override { return false; }

 private:
  int _lastVoice = 0;
};

}  // namespace engine
