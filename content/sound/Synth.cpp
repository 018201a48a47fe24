/*
 * Produces and shapes sound one float sample at a time. The sources and filters carry their phase,
 * history or delay lines from call to call, so each voice or channel needs an object of its own.
 * The finishing steps rework a whole Track in place, and their order matters: RemoveDc shifts
 * silent ends off zero, so it belongs before Fade, while Saturate and the filters change the peak,
 * so SetPeak belongs after them.
 */
#include "content/sound/Synth.h"

#include <algorithm>

namespace sound {

// --- Oscillators -------------------------------------------------------------------------------

namespace {
// The polyBLEP correction near a jump of the phase (t in [0, 1), dt the step per sample).
float Blep(float t, float dt) {
  // Just after the jump the correction climbs from -1 to 0 over one step. Saw subtracts it, so at
  // phase 0 it gives -1 + 1 = 0 instead of -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  // Just before the jump it climbs from 0 to 1, which pulls the saw's top down to 0, so both sides
  // meet there.
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0;
}
}  // namespace

float Osc::Advance(float hz) {
  float p = phase;
  phase += hz / k_rate;
  // Taking off the floor, not just 1, also wraps steps of more than a period and negative ones.
  phase -= std::floor(phase);
  return p;
}

float Osc::Sine(float hz) { return std::sin(k_twoPi * Advance(hz)); }

float Osc::Triangle(float hz) {
  float p = Advance(hz);
  return 1.0f - 4.0f * std::fabs(p - 0.5f);
}

float Osc::Saw(float hz) {
  // The cap at half a period keeps the two correction zones of Blep from overlapping.
  float dt = std::min(hz / k_rate, 0.5f);
  float p = Advance(hz);
  return 2.0f * p - 1.0f - Blep(p, dt);
}

float Osc::Pulse(float hz, float width) {
  float dt = std::min(hz / k_rate, 0.5f);
  float p = Advance(hz);
  float q = p + (1.0f - width);
  q -= std::floor(q);
  // The difference of two saws a width apart: w above zero for 1 - w of the period and
  // -(1 - w) below it for w, so its mean is zero.
  float a = 2.0f * p - 1.0f - Blep(p, dt);
  float b = 2.0f * q - 1.0f - Blep(q, dt);
  // With width 0.25 this is -0.75 for the first quarter of the period and 0.25 for the rest.
  return 0.5f * (a - b);
}

Phasor::Phasor(float hz, float startPhase)
    : _c(std::cos(k_twoPi * hz / k_rate)),
      _s(std::sin(k_twoPi * hz / k_rate)),
      _re(std::cos(k_twoPi * startPhase)),
      _im(std::sin(k_twoPi * startPhase)) {}

// Rounding makes the phasor's length drift a little with each turn, and the level with it; Next()
// calls this every 4096 samples to bring it back to 1.
void Phasor::Renormalise() {
  _count = 0;
  float m = 1.0f / std::sqrt(_re * _re + _im * _im);
  _re *= m;
  _im *= m;
}

float Noise::Pink() {
  // Paul Kellet's economy filter: three one-poles summed, about -3 dB per octave.
  float w = White();
  _b0 = 0.99765f * _b0 + w * 0.0990460f;
  _b1 = 0.96300f * _b1 + w * 0.2965164f;
  _b2 = 0.57000f * _b2 + w * 1.0526913f;
  return (_b0 + _b1 + _b2 + w * 0.1848f) * 0.25f;
}

// --- Envelopes ---------------------------------------------------------------------------------

float Bump(float t, float length, float peak) {
  // Past this test a peak at 0 or at length is fine too: the branch that would divide by zero is
  // not reached.
  if (t <= 0 || t >= length) return 0;
  if (t < peak) return 0.5f - 0.5f * std::cos(k_pi * t / peak);
  return 0.5f + 0.5f * std::cos(k_pi * (t - peak) / (length - peak));
}

// --- Filters -----------------------------------------------------------------------------------

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  // Dividing by a0 here spares Process() a division. The sample history is left alone, so a sweep
  // carries on without a restart.
  _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = a1 / a0, _a2 = a2 / a0;
}

void Biquad::SetLowPass(float hz, float q) {
  // The clamp keeps the corner between 10 and 19845 Hz, below half the sample rate; q must be
  // above 0.
  float w = k_twoPi * std::clamp(hz, 10.0f, 0.45f * k_rate) / k_rate;
  float c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(float hz, float q) {
  float w = k_twoPi * std::clamp(hz, 10.0f, 0.45f * k_rate) / k_rate;
  float c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float hz, float q) {
  float w = k_twoPi * std::clamp(hz, 10.0f, 0.45f * k_rate) / k_rate;
  float c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// --- Instruments -------------------------------------------------------------------------------

PluckedString::PluckedString(float hz, float brightness, float decay, uint64_t seed)
    : _decay(decay) {
  double period = double(k_rate) / hz;
  // The line holds the whole samples of the period and the all-pass the rest: 440 Hz is 100.227
  // samples, so n = 100 and frac = 0.227. At least two are needed for Next() to have a neighbour
  // to average.
  size_t n = std::max<size_t>(2, size_t(period));
  float frac = float(period - double(n));  // tuned with a first-order all-pass
  _apCoeff = (1 - frac) / (1 + frac);
  _line.resize(n);
  Noise noise(seed);
  OnePole soften;
  soften.SetCutoff(300.0f + 9000.0f * brightness * brightness);
  for (float& v : _line) v = soften.Process(noise.White());
  // The loop passes a constant offset on with only `decay` as loss, so one left in the noise would
  // linger under the note.
  float mean = 0;
  for (float v : _line) mean += v;
  mean /= float(n);
  for (float& v : _line) v -= mean;
  _blend = 0.5f * (0.5f + 0.5f * brightness);  // how much of the next sample the loop averages
}

float PluckedString::Next() {
  const size_t n = _line.size();
  float cur = _line[_pos];
  size_t next = _pos + 1 == n ? 0 : _pos + 1;
  float avg = (1 - _blend) * cur + _blend * _line[next];
  // Fractional delay for tuning.
  float y = _apCoeff * avg + _apX - _apCoeff * _apY;
  _apX = avg, _apY = y;
  // The sample just played is replaced by its filtered self, heard again one pass later.
  _line[_pos] = y * _decay;
  _pos = next;
  return cur;
}

Track Pluck(float hz, double seconds, float brightness, float decay, uint64_t seed) {
  Track out(Samples(seconds));
  PluckedString string(hz, brightness, decay, seed);
  for (float& o : out) o = string.Next();
  return out;
}

Reverb::Reverb(float size, float damp) {
  static const int k_combs[] = {1116, 1277, 1422, 1557};
  static const int k_passes[] = {556, 341};
  // The right lines are 23 samples longer, so the two tails differ.
  const int spread = 23;
  for (int len : k_combs) {
    _combsL.push_back({std::vector<float>(size_t(len)), 0, 0});
    _combsR.push_back({std::vector<float>(size_t(len + spread)), 0, 0});
  }
  for (int len : k_passes) {
    _passL.push_back({std::vector<float>(size_t(len)), 0});
    _passR.push_back({std::vector<float>(size_t(len + spread)), 0});
  }
  // Gives 0.70 to 0.98; staying below 1 is what makes the tail die away.
  _feedback = 0.70f + 0.28f * std::clamp(size, 0.0f, 1.0f);
  _damp = 0.4f * std::clamp(damp, 0.0f, 1.0f);
}

float Reverb::Run(std::vector<Comb>& combs, std::vector<AllPass>& passes, float in) {
  float out = 0;
  for (Comb& c : combs) {
    // Read before write: a sample comes back a full line later, 1116 samples (25 ms) at the
    // soonest.
    float y = c.line[c.pos];
    c.store = y * (1 - _damp) + c.store * _damp;
    c.line[c.pos] = in + c.store * _feedback;
    if (++c.pos == c.line.size()) c.pos = 0;
    out += y;
  }
  for (AllPass& a : passes) {
    float b = a.line[a.pos];
    a.line[a.pos] = out + b * 0.5f;
    if (++a.pos == a.line.size()) a.pos = 0;
    out = b - out;
  }
  return out;
}

size_t Reverb::Bytes() const {
  size_t bytes = sizeof(*this);
  for (const auto* combs : {&_combsL, &_combsR})
    for (const Comb& c : *combs) bytes += c.line.capacity() * sizeof(float) + sizeof(Comb);
  for (const auto* passes : {&_passL, &_passR})
    for (const AllPass& a : *passes) bytes += a.line.capacity() * sizeof(float) + sizeof(AllPass);
  return bytes;
}

void Reverb::Process(float in, float& left, float& right) {
  float x = in * 0.05f;  // the combs add up: keep the tail near the dry level
  left = Run(_combsL, _passL, x);
  right = Run(_combsR, _passR, x);
}

// --- Finishing ---------------------------------------------------------------------------------

void MixInto(Track& dst, const Track& src, size_t at, float gain) {
  // Any gap before `at` is filled with zeros. `src` must not be `dst` when `at` is above 0, as
  // growing one would lengthen the other.
  if (dst.size() < at + src.size()) dst.resize(at + src.size());
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void Fade(Track& t, float inSeconds, float outSeconds) {
  size_t n = t.size();
  // Fades longer than the clip are cut to its length and then overlap, both gains applying.
  size_t in = std::min(n, Samples(inSeconds));
  size_t out = std::min(n, Samples(outSeconds));
  for (size_t i = 0; i < in; ++i) t[i] *= 0.5f - 0.5f * std::cos(k_pi * float(i) / float(in));
  for (size_t i = 0; i < out; ++i)
    t[n - 1 - i] *= 0.5f - 0.5f * std::cos(k_pi * float(i) / float(out));
}

void SetPeak(Track& t, float db) {
  float peak = Peak(t);
  if (peak <= 0) return;
  float g = DbToGain(db) / peak;
  for (float& v : t) v *= g;
}

void LowPass(Track& t, float hz, float q) {
  Biquad f;
  f.SetLowPass(hz, q);
  for (float& v : t) v = f.Process(v);
}

void HighPass(Track& t, float hz, float q) {
  Biquad f;
  f.SetHighPass(hz, q);
  for (float& v : t) v = f.Process(v);
}

void Saturate(Track& t, float drive) {
  float peak = Peak(t);
  if (peak <= 0 || drive <= 0) return;
  // Scaling by the peak makes the effect independent of level: the peak ends at tanh(drive), 0.995
  // for 3, and a sample at half the peak at 0.905.
  float k = drive / peak;
  for (float& v : t) v = std::tanh(k * v);
}

void RemoveDc(Track& t) {
  if (t.empty()) return;
  double sum = 0;
  for (float v : t) sum += v;
  float mean = float(sum / double(t.size()));
  for (float& v : t) v -= mean;
}

float Peak(const Track& t) {
  float p = 0;
  for (float v : t) p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const Track& t) {
  if (t.empty()) return 0;
  double sum = 0;
  for (float v : t) sum += double(v) * v;
  return float(std::sqrt(sum / double(t.size())));
}

}  // namespace sound
