#pragma once
// The sound toolkit every synthesised clip is made with: oscillators, noise, envelopes, filters,
// a plucked string, a small stereo reverb and the finishing steps (fades, peak level).
//
// Conventions: 44100 samples per second (k_rate); times in seconds, frequencies in hertz, levels
// as linear gains unless the name says dB; a Track is mono float samples. Oscillators keep their
// phase in [0, 1) so a frequency may change every sample (glides, vibrato). Noise comes from a
// seeded generator: the same seed gives the same clip on every run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace sound {

constexpr int k_rate = 44100;
constexpr float k_pi = 3.14159265358979f;
constexpr float k_twoPi = 2 * k_pi;

using Track = std::vector<float>;

inline size_t Samples(double seconds) { return seconds > 0 ? size_t(seconds * k_rate + 0.5) : 0; }
inline float Seconds(size_t sample) { return float(double(sample) / k_rate); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
// The frequency of a MIDI note (69 = A4 = 440 Hz, 62 = D4, 50 = D3).
inline float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// --- Oscillators -------------------------------------------------------------------------------

// A phase accumulator with the usual shapes; band-limited saw and pulse (polyBLEP), so high
// notes do not alias into a hiss.
struct Osc {
  float phase = 0;  // 0..1
  explicit Osc(float startPhase = 0) : phase(startPhase) {}
  float Sine(float hz);
  float Triangle(float hz);
  float Saw(float hz);
  float Pulse(float hz, float width);  // width 0..1, 0.5 a square
  // Moves the phase on by one sample; returns the phase before the step.
  float Advance(float hz);
};

// A sine of fixed frequency made by turning a phasor (no sin() per sample): for partials that
// never glide.
struct Phasor {
  explicit Phasor(float hz, float startPhase = 0);
  float Next() {
    float re = _re * _c - _im * _s;
    _im = _re * _s + _im * _c;
    _re = re;
    if (++_count == 4096) Renormalise();
    return _im;
  }

 private:
  void Renormalise();
  float _c, _s, _re, _im;
  int _count = 0;
};

// White noise in [-1, 1] and a gentler pink-ish noise, both from a fixed seed.
class Noise {
 public:
  explicit Noise(uint64_t seed) : _rng(seed) {}
  float White() { return float(_rng.NextU32()) * (2.0f / 4294967296.0f) - 1.0f; }
  float Pink();
  float Uniform(float lo, float hi) {
    return lo + (hi - lo) * float(_rng.NextU32()) / 4294967296.0f;
  }

 private:
  engine::Rng _rng;
  float _b0 = 0, _b1 = 0, _b2 = 0;
};

// --- Envelopes ---------------------------------------------------------------------------------

// A rise of `attack` seconds (half a sine, no corner) then an exponential fall with time
// constant `decay` (the level is 1/e after `decay` seconds of fall).
inline float AttackDecay(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return 0.5f - 0.5f * std::cos(k_pi * t / attack);
  return std::exp(-(t - attack) / decay);
}
// Attack, hold at 1, release: a note of `length` seconds (attack and release inside it).
inline float Gate(float t, float length, float attack, float release) {
  if (t < 0 || t >= length) return 0;
  float a = t < attack ? 0.5f - 0.5f * std::cos(k_pi * t / attack) : 1.0f;
  float left = length - t;
  float r = left < release ? 0.5f - 0.5f * std::cos(k_pi * left / release) : 1.0f;
  return a * r;
}
// A smooth bump that is 0 at t = 0 and t = length and 1 at t = peak.
float Bump(float t, float length, float peak);

// --- Filters -----------------------------------------------------------------------------------

// One-pole low-pass (gentle 6 dB per octave), for smoothing and darkening.
struct OnePole {
  float a = 1, z = 0;
  void SetCutoff(float hz) { a = 1.0f - std::exp(-k_twoPi * hz / k_rate); }
  float Process(float x) { return z += a * (x - z); }
};

// The classic two-pole filters (RBJ cookbook). Set* may be called every few samples to sweep.
struct Biquad {
  void SetLowPass(float hz, float q = 0.707f);
  void SetHighPass(float hz, float q = 0.707f);
  void SetBandPass(float hz, float q);  // 0 dB at the centre
  float Process(float x) {
    float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
    return y;
  }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// --- Instruments -------------------------------------------------------------------------------

// A plucked string (Karplus-Strong) at `hz`, sample by sample; `brightness` 0..1 sets how much
// the pluck rings in the highs, `decay` 0.99..0.9999 how long it sustains.
class PluckedString {
 public:
  PluckedString(float hz, float brightness, float decay, uint64_t seed);
  float Next();
  size_t Bytes() const { return _line.capacity() * sizeof(float); }

 private:
  std::vector<float> _line;
  size_t _pos = 0;
  float _apCoeff, _apX = 0, _apY = 0, _blend, _decay;
};
// `seconds` of such a string.
Track Pluck(float hz, double seconds, float brightness, float decay, uint64_t seed);

// A small stereo room (parallel combs into all-passes, a little different left and right).
// `size` 0..1 sets the tail length, `damp` 0..1 how dark the tail is.
class Reverb {
 public:
  Reverb(float size, float damp);
  // One sample in (mono), the wet left and right out.
  void Process(float in, float& left, float& right);
  size_t Bytes() const;

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  float Run(std::vector<Comb>& combs, std::vector<AllPass>& passes, float in);
  std::vector<Comb> _combsL, _combsR;
  std::vector<AllPass> _passL, _passR;
  float _feedback, _damp;
};

// --- Finishing ---------------------------------------------------------------------------------

// Adds `src` × gain into `dst` from sample `at` on (dst grows to fit).
void MixInto(Track& dst, const Track& src, size_t at = 0, float gain = 1);
// Raised-cosine fades over the first and last seconds, so a clip starts and ends on silence.
void Fade(Track& t, float inSeconds, float outSeconds);
// Scales the track so its largest sample is `db` dBFS (-6 → 0.5). Silence stays silence.
void SetPeak(Track& t, float db);
// Filters the whole track in place (two-pole, 12 dB per octave).
void LowPass(Track& t, float hz, float q = 0.707f);
void HighPass(Track& t, float hz, float q = 0.707f);
// Rounds the peaks off (a soft clip, tanh): `drive` 1 barely touches the sound, 3 squeezes its
// peaks some 6 dB toward its body, so a short knock sounds fuller at the same peak.
void Saturate(Track& t, float drive);
// Removes any constant offset (a DC bias makes a click when a sound starts and stops).
void RemoveDc(Track& t);
float Peak(const Track& t);
float Rms(const Track& t);

}  // namespace sound
