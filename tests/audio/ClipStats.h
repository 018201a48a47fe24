/*
 * Stateless helpers that reduce samples to single numbers a test can compare with limits. The two
 * level functions take a plain sample vector, interleaved or not, and give -200 for silence or
 * empty input, where the logarithm would be minus infinity. CentroidHz reads a clip's floats
 * itself and runs Fft on each window.
 */
#pragma once
// Measurements of a clip for the sound checks: peak and RMS in dBFS and the spectral centroid
// (the "brightness": the mean frequency weighted by the magnitude spectrum, Hann windows of 2048
// samples hopping by 1024, first channel).
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

inline float PeakDb(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p > 0 ? 20 * std::log10(p) : -200.0f;
}

inline float RmsDb(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  double rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
  return rms > 0 ? float(20 * std::log10(rms)) : -200.0f;
}

// In-place, unscaled forward transform; the size must be a power of two, since the passes below
// keep doubling the block length.
inline void Fft(std::vector<std::complex<float>>& a) {
  size_t n = a.size();
  // j counts in bit-reversed order: with n = 8, i = 1 gives j = 4. Swapping only when i < j keeps
  // a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    float ang = -2 * 3.14159265f / float(len);
    std::complex<float> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<float> w(1);
      for (size_t j = 0; j < len / 2; ++j) {
        auto u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

inline float CentroidHz(const engine::AudioClip& clip) {
  const size_t n = 2048;
  const std::vector<float> s = clip.Floats();
  size_t ch = size_t(clip.Channels()), frames = clip.Frames();
  std::vector<double> mag(n / 2);
  for (size_t start = 0; start < frames; start += n / 2) {
    std::vector<std::complex<float>> a(n);
    for (size_t i = 0; i < n; ++i) {
      size_t k = start + i;
      float w = 0.5f - 0.5f * std::cos(2 * 3.14159265f * float(i) / float(n));
      // Windows running past the clip's end are padded with zeros.
      a[i] = k < frames ? s[k * ch] * w : 0.0f;
    }
    Fft(a);
    // Real input mirrors its spectrum, so the lower half suffices.
    for (size_t i = 0; i < n / 2; ++i) mag[i] += std::abs(a[i]);
  }
  double num = 0, den = 0;
  for (size_t i = 0; i < n / 2; ++i) {
    num += double(i) * clip.SampleRate() / double(n) * mag[i];
    den += mag[i];
  }
  return den > 0 ? float(num / den) : 0.0f;
}

}  // namespace audiotest
