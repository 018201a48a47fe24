#pragma once
// Small clips for the audio tests: lengths chosen off the 1/30 s frame grid, so a clip's end
// never falls exactly on a frame and the expected frame counts are unambiguous.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// A sine tone of `seconds` at `amplitude`, with 5 ms fades.
inline engine::AudioClip Tone(const std::string& name, double seconds, float amplitude = 0.5f,
                              float hz = 440.0f) {
  const int rate = engine::AudioClip::k_SampleRate;
  size_t n = size_t(seconds * rate);
  std::vector<float> s(n);
  size_t fade = size_t(0.005 * rate);
  for (size_t i = 0; i < n; ++i) {
    float env = 1;
    if (i < fade) env = float(i) / float(fade);
    if (n - 1 - i < fade) env = float(n - 1 - i) / float(fade);
    s[i] = amplitude * env * std::sin(2 * 3.14159265f * hz * float(i) / float(rate));
  }
  return engine::AudioClip(name, std::move(s));
}

}  // namespace audiotest
