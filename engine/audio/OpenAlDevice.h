#pragma once
// The OpenAL Soft device: one AL source per voice, one AL buffer per clip (made on first use or
// by Preload, kept until the device closes). Sources are head-relative at the listener with no
// distance attenuation, so a mono clip sounds centred and a stereo clip goes straight to left and
// right. A muted channel is a source at gain 0 that keeps playing.
//
// Two kinds: Open() plays through the system's output (whatever ALSOFT_DRIVERS picks: with
// "wave" and an ALSOFT_CONF file holding "[wave] file=out.wav" it records to a WAV in real time);
// OpenLoopback() renders only when Render() is called (ALC_SOFT_loopback), with no clock, for
// tests and for recording a headless run frame by frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlDevice : public AudioDevice {
 public:
  // The system's output (`name` nullptr for the default one); nullptr with `error` set when no
  // output opens. The output limiter is on, so many loud effects at once do not clip.
  static std::unique_ptr<OpenAlDevice> Open(std::string& error, const char* name = nullptr);
  // A loopback device rendering stereo float frames at `sampleRate` (44100 usually). The limiter
  // is off unless asked for, so tests see the true mix.
  static std::unique_ptr<OpenAlDevice> OpenLoopback(std::string& error, int sampleRate = 44100,
                                                    bool limiter = false);
  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  std::string Describe() const override;
  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, float offset, const VoiceState& state) override;
  void Apply(int voice, const VoiceState& state) override;
  void Stop(int voice) override;
  bool VoicePlaying(int voice) const override;
  void Preload(const AudioClip& clip) override;

  bool IsLoopback() const { return _loopback; }
  int SampleRate() const { return _sampleRate; }
  // Loopback only: renders the next `frames` stereo frames into `out` (2 × frames floats,
  // L R L R ...). Does nothing on a real output.
  void Render(float* out, int frames);

 private:
  OpenAlDevice() = default;
  bool MakeContext(const int* attributes, std::string& error);
  void MakeCurrent() const;
  unsigned BufferFor(const AudioClip& clip);
  unsigned Source(int voice) const;

  // ALCdevice* and ALCcontext*, kept opaque here so the AL headers stay out of the game.
  void* _device = nullptr;
  void* _context = nullptr;
  bool _loopback = false;
  bool _float32 = false;         // AL_EXT_FLOAT32: clips upload as they are
  bool _directChannels = false;  // AL_SOFT_direct_channels: stereo clips bypass panning
  int _sampleRate = 44100;
  std::string _name;
  void* _render = nullptr;                          // alcRenderSamplesSOFT
  std::unordered_map<uint64_t, unsigned> _buffers;  // clip id → AL buffer
  std::vector<unsigned> _sources;                   // voice - 1 → AL source (0 = free slot)
};

}  // namespace engine
