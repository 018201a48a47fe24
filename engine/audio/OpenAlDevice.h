#pragma once
// The OpenAL Soft device: one AL source per voice, one AL buffer per held clip (16-bit PCM as
// the clip holds it, made on first use or by Preload, kept until the device closes). Sources are
// head-relative at the listener with no distance attenuation, so a mono clip sounds centred and a
// stereo clip goes straight to left and right. A muted channel is a source at gain 0 that keeps
// playing. A voice's gain is the channel's volume times the clip's Level().
//
// A streamed clip plays through a queue of k_streamBuffers buffers of k_streamBlock frames on its
// source: the game thread makes the next block bit by bit in the frames' EndFrame (about one and
// a half frames' worth of sound a frame, so no frame pays for a whole block) and queues it as a
// buffer comes back played. Only core AL calls are used for it (no thread, no extension), so it
// works the same on every OpenAL; a queue run dry by a long stall starts again by itself.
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
  // Refills the queues of the streamed voices (the frame's share of their blocks).
  void EndFrame(float unscaledDelta) override;
  // Loopback only: renders the next `frames` stereo frames into `out` (2 × frames floats,
  // L R L R ...), refilling the streamed voices' queues as it goes. Does nothing on a real output.
  void Render(float* out, int frames);

  static constexpr int k_streamBuffers = 4;
  static constexpr size_t k_streamBlock = 11025;  // frames: a quarter of a second
  // What the device holds for sound: the held clips' buffers, and the streams (their queued
  // buffers, the block being made and the streams' own state), in bytes.
  size_t ClipBufferBytes() const { return _clipBytes; }
  size_t StreamBytes() const;

 private:
  OpenAlDevice() = default;
  bool MakeContext(const int* attributes, std::string& error);
  void MakeCurrent() const;
  unsigned BufferFor(const AudioClip& clip);
  unsigned Source(int voice) const;

  // A streamed clip playing on a voice.
  struct Stream {
    std::unique_ptr<AudioStream> reader;
    int channels = 2;
    unsigned buffers[k_streamBuffers] = {};
    std::vector<unsigned> free;  // buffers not queued
    std::vector<int16_t> block;  // the block being made
    size_t blockFrames = 0;      // frames of it made so far
    bool loop = true;
    bool ended = false;  // the clip has no more (it does not loop)
    bool playing = false;
    float pitch = 1;
  };
  void StartStream(int voice, const AudioClip& clip, float offset, const VoiceState& state);
  void StopStream(int voice);
  // Takes back the played buffers and makes and queues up to `budget` frames of sound.
  void Service(int voice, size_t budget);
  Stream* StreamOf(int voice) const;

  // ALCdevice* and ALCcontext*, kept opaque here so the AL headers stay out of the game.
  void* _device = nullptr;
  void* _context = nullptr;
  bool _loopback = false;
  bool _directChannels = false;  // AL_SOFT_direct_channels: stereo clips bypass panning
  int _sampleRate = 44100;
  std::string _name;
  void* _render = nullptr;                          // alcRenderSamplesSOFT
  std::unordered_map<uint64_t, unsigned> _buffers;  // clip id → AL buffer
  size_t _clipBytes = 0;                            // the PCM given to those buffers
  std::vector<unsigned> _sources;                   // voice - 1 → AL source (0 = free slot)
  std::vector<std::unique_ptr<Stream>> _streams;    // voice - 1 → its stream, when it has one
};

}  // namespace engine
