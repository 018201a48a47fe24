#pragma once
// An AudioClip is a named piece of sound held in memory: float samples in [-1, 1] at
// k_SampleRate (44100 Hz), mono or stereo, interleaved (L R L R ... for stereo).
//
// Clips are made once (synthesised at start-up or read from a file) and never change after they
// are handed to the resources; devices key their buffers by Id(), which no two clips share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int k_SampleRate = 44100;  // frames per second of every clip

  AudioClip();
  // `samples` interleaved, `channels` 1 (mono) or 2 (stereo).
  AudioClip(std::string name, std::vector<float> samples, int channels = 1);
  AudioClip(AudioClip&&) noexcept;
  AudioClip& operator=(AudioClip&&) noexcept;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  int SampleRate() const { return k_SampleRate; }
  const std::vector<float>& Samples() const { return _samples; }
  size_t Frames() const { return _channels > 0 ? _samples.size() / size_t(_channels) : 0; }
  // Seconds of sound, Frames() / 44100 (0.08 for a button click, about 70 for the music).
  float Length() const { return float(double(Frames()) / k_SampleRate); }
  // Unique for the life of the program (a moved-from clip keeps none: 0).
  uint64_t Id() const { return _id; }

 private:
  std::string _name;
  std::vector<float> _samples;
  int _channels = 1;
  uint64_t _id = 0;
};

}  // namespace engine
