#pragma once
// WavWriter writes a RIFF WAVE file of 16-bit PCM, mono or stereo, as samples arrive; the sizes
// in the header are filled in when it closes. Samples are floats in [-1, 1] (clamped), rounded
// to the nearest 16-bit step. `sox file.wav -n stat` reads what it writes.
#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or replaces) the file; false with `error` set when it cannot be written.
  bool Open(const std::string& path, int channels, int sampleRate, std::string& error);
  bool IsOpen() const { return _file != nullptr; }
  // Appends `frames` frames of interleaved samples.
  void Write(const float* samples, size_t frames);
  // Fills in the header and closes; false when a write failed on the way (disk full).
  bool Close();
  size_t FramesWritten() const { return _frames; }

  // The whole clip as one file.
  static bool WriteClip(const std::string& path, const AudioClip& clip, std::string& error);

 private:
  std::FILE* _file = nullptr;
  int _channels = 1;
  int _rate = 44100;
  size_t _frames = 0;
  bool _failed = false;
};

}  // namespace engine
