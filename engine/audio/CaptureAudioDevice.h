#pragma once
// CaptureAudioDevice records what the game would play into a WAV file, frame by frame: each
// game frame it renders exactly that frame's unscaled seconds of sound on an OpenAL loopback
// device (limiter on, as the real output has it) and appends them. A headless run, which steps
// frames faster than real time, thus records the same sound a window would have played.
// 16-bit stereo at 44100 Hz; the file is complete once the device closes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class CaptureAudioDevice : public AudioDevice {
 public:
  // nullptr with `error` set when the loopback device or the file cannot be opened.
  static std::unique_ptr<CaptureAudioDevice> Open(const std::string& path, std::string& error);
  ~CaptureAudioDevice() override;

  std::string Describe() const override { return "capture to " + _path; }
  int CreateVoice() override { return _mix->CreateVoice(); }
  void DestroyVoice(int voice) override { _mix->DestroyVoice(voice); }
  void Play(int voice, const AudioClip& clip, float offset, const VoiceState& state) override {
    _mix->Play(voice, clip, offset, state);
  }
  void Apply(int voice, const VoiceState& state) override { _mix->Apply(voice, state); }
  void Stop(int voice) override { _mix->Stop(voice); }
  bool VoicePlaying(int voice) const override { return _mix->VoicePlaying(voice); }
  void Preload(const AudioClip& clip) override { _mix->Preload(clip); }
  void EndFrame(float unscaledDelta) override;

  size_t FramesWritten() const { return _wav.FramesWritten(); }

 private:
  CaptureAudioDevice() = default;
  std::unique_ptr<OpenAlDevice> _mix;
  WavWriter _wav;
  std::string _path;
  double _owed = 0;            // sample frames due but not rendered yet (the fraction left over)
  std::vector<float> _buffer;  // one frame's render, reused
};

}  // namespace engine
