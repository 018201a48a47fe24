#include "content/sound/SeaShanty.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "content/sound/Synth.h"

namespace sound {

namespace {

constexpr size_t k_eighth = ShantyGrid::k_eighth;
constexpr size_t k_bar = 6 * k_eighth;
constexpr size_t k_length = ShantyGrid::k_length;

// --- The score ---------------------------------------------------------------------------------

// A note of a tune: a MIDI pitch (0 = rest) held for a number of eighths.
struct Step {
  int midi;
  int eighths;
};

// The tune, bar by bar (each bar's steps add up to six eighths).
// D4 62, E4 64, F#4 66, G4 67, A4 69, B4 71, C#5 73, D5 74, E5 76, F#5 78, G5 79.
const std::vector<std::vector<Step>> k_tune = {
    // A: the tune.
    {{69, 2}, {66, 1}, {69, 2}, {74, 1}},
    {{71, 2}, {69, 1}, {67, 2}, {71, 1}},
    {{69, 2}, {66, 1}, {62, 2}, {66, 1}},
    {{64, 2}, {66, 1}, {67, 2}, {64, 1}},
    {{66, 2}, {69, 1}, {74, 2}, {73, 1}},
    {{71, 2}, {74, 1}, {71, 2}, {67, 1}},
    {{69, 2}, {67, 1}, {66, 2}, {64, 1}},
    {{62, 5}, {0, 1}},
    // A': the tune with passing notes, a new second half and a run up.
    {{69, 1}, {71, 1}, {66, 1}, {69, 2}, {74, 1}},
    {{71, 2}, {69, 1}, {67, 1}, {69, 1}, {71, 1}},
    {{69, 2}, {66, 1}, {62, 2}, {66, 1}},
    {{64, 2}, {66, 1}, {67, 1}, {66, 1}, {64, 1}},
    {{66, 2}, {69, 1}, {74, 3}},
    {{76, 2}, {74, 1}, {71, 2}, {67, 1}},
    {{69, 1}, {71, 1}, {69, 1}, {67, 1}, {66, 1}, {64, 1}},
    {{62, 3}, {66, 1}, {69, 1}, {73, 1}},
    // B: the second strain, higher.
    {{74, 2}, {73, 1}, {71, 2}, {66, 1}},
    {{67, 2}, {69, 1}, {71, 2}, {74, 1}},
    {{78, 2}, {76, 1}, {74, 2}, {69, 1}},
    {{73, 2}, {71, 1}, {69, 3}},
    {{74, 2}, {76, 1}, {78, 2}, {74, 1}},
    {{79, 2}, {78, 1}, {76, 2}, {74, 1}},
    {{76, 2}, {71, 1}, {73, 2}, {76, 1}},
    {{74, 5}, {0, 1}},
    // C: the bridge, long notes.
    {{71, 3}, {74, 3}},
    {{69, 3}, {66, 3}},
    {{67, 2}, {69, 1}, {71, 2}, {67, 1}},
    {{69, 5}, {0, 1}},
    {{74, 3}, {71, 3}},
    {{69, 2}, {66, 1}, {62, 3}},
    {{64, 2}, {67, 1}, {71, 2}, {76, 1}},
    {{73, 3}, {71, 1}, {69, 1}, {67, 1}},
    // A'': the tune again, leading back to its start.
    {{69, 2}, {66, 1}, {69, 2}, {74, 1}},
    {{71, 2}, {69, 1}, {67, 2}, {71, 1}},
    {{69, 2}, {66, 1}, {62, 2}, {66, 1}},
    {{64, 2}, {66, 1}, {67, 2}, {64, 1}},
    {{66, 2}, {69, 1}, {74, 2}, {73, 1}},
    {{71, 2}, {74, 1}, {71, 2}, {67, 1}},
    {{69, 2}, {67, 1}, {66, 2}, {64, 1}},
    {{62, 3}, {64, 1}, {66, 1}, {67, 1}},
};

enum Chord { D, G, A, Bm, Em };

struct ChordTones {
  int root;  // bass, octave 2
  int fifth;
  std::array<int, 3> pad;  // close voicing around A3..G4
  std::array<int, 4> arp;  // the pluck's broken chord, one octave up
};

ChordTones Tones(Chord c) {
  switch (c) {
    case D:
      return {38, 45, {57, 62, 66}, {62, 66, 69, 74}};
    case G:
      return {43, 50, {59, 62, 67}, {62, 67, 71, 74}};
    case A:
      return {45, 52, {57, 61, 64}, {61, 64, 69, 73}};
    case Bm:
      return {47, 54, {59, 62, 66}, {62, 66, 71, 74}};
    case Em:
      return {40, 47, {59, 64, 67}, {64, 67, 71, 76}};
  }
  return {38, 45, {57, 62, 66}, {62, 66, 69, 74}};
}

// The harmony, two chords a bar (the first and second dotted crotchet).
const std::array<std::array<Chord, 2>, ShantyGrid::k_bars> k_chords = {{
    {D, D},   {G, G}, {D, D}, {A, A}, {D, D},   {G, G}, {A, A},   {D, D},  // A
    {D, D},   {G, G}, {D, D}, {A, A}, {D, D},   {G, G}, {A, A},   {D, D},  // A'
    {Bm, Bm}, {G, G}, {D, D}, {A, A}, {Bm, Bm}, {G, G}, {Em, A},  {D, D},  // B
    {G, G},   {D, D}, {G, G}, {A, A}, {G, G},   {D, D}, {Em, Em}, {A, A},  // C
    {D, D},   {G, G}, {D, D}, {A, A}, {D, D},   {G, G}, {A, A},   {D, D},  // A''
}};

enum Section { SecA, SecA2, SecB, SecC, SecA3 };
Section SectionOf(int bar) { return Section(bar / 8); }

// --- The mix -----------------------------------------------------------------------------------

// The loop being made: left, right and the room's send, all folded at k_length.
struct Mix {
  std::vector<float> left = std::vector<float>(k_length), right = std::vector<float>(k_length);
  std::vector<float> send = std::vector<float>(k_length);
  const std::atomic<bool>* stop = nullptr;  // when it turns true, the rest is left unmade
  bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }

  // Adds a voice of `len` samples from `start` (any sample count: it wraps), panned -1..1.
  template <class F>
  void Voice(size_t start, size_t len, float pan, float gain, float room, F&& sample) {
    float gl = gain * std::cos((pan + 1) * k_pi / 4), gr = gain * std::sin((pan + 1) * k_pi / 4);
    size_t at = start % k_length;
    for (size_t i = 0; i < len; ++i) {
      float v = sample(i);
      left[at] += gl * v;
      right[at] += gr * v;
      send[at] += room * gain * v;
      if (++at == k_length) at = 0;
    }
  }
};

// Tin whistle: a nearly pure tone with a little breath of harmonics and a late vibrato.
void Whistle(Mix& mix, size_t start, size_t len, int midi, float gain) {
  Osc o, vib;
  float hz = NoteHz(float(midi));
  size_t total = len + Samples(0.08);
  float length = Seconds(total);
  mix.Voice(start, total, 0.2f, gain, 0.35f, [&](size_t i) {
    float s = Seconds(i);
    float depth = std::clamp((s - 0.15f) / 0.25f, 0.0f, 1.0f) * 0.0045f;
    float f = hz * (1 + depth * vib.Sine(5.2f));
    float p = k_twoPi * o.Advance(f);
    float sn = std::sin(p), cs = std::cos(p);
    // The second and third harmonics from the first: sin 2x = 2 sin x cos x, sin 3x = 3 sin x - 4
    // sin^3 x.
    float v = sn + 0.18f * (2 * sn * cs) + 0.06f * (3 * sn - 4 * sn * sn * sn);
    return Gate(s, length, 0.03f, 0.09f) * v;
  });
}

// Concertina lead: two reeds a few cents apart through the bellows' soft top.
void Reed(Mix& mix, size_t start, size_t len, int midi, float gain) {
  Osc a, b(0.3f);
  Biquad lp;
  lp.SetLowPass(2200, 0.7f);
  float hz = NoteHz(float(midi));
  size_t total = len + Samples(0.06);
  float length = Seconds(total);
  mix.Voice(start, total, 0.25f, gain, 0.35f, [&](size_t i) {
    float s = Seconds(i);
    float v = a.Pulse(hz * 1.0017f, 0.32f) + b.Pulse(hz * 0.9983f, 0.4f);
    return Gate(s, length, 0.035f, 0.07f) * lp.Process(0.5f * v);
  });
}

// Concertina pad: a chord of soft reeds, its bellows swelling a little through the note.
void Pad(Mix& mix, size_t start, size_t len, const std::array<int, 3>& notes, float gain) {
  std::array<Osc, 6> o{Osc(0.0f), Osc(0.17f), Osc(0.41f), Osc(0.63f), Osc(0.29f), Osc(0.85f)};
  std::array<float, 6> hz;
  for (int k = 0; k < 3; ++k) {
    hz[size_t(2 * k)] = NoteHz(float(notes[size_t(k)])) * 1.002f;
    hz[size_t(2 * k + 1)] = NoteHz(float(notes[size_t(k)])) * 0.998f;
  }
  Biquad lp;
  lp.SetLowPass(1500, 0.6f);
  size_t total = len + Samples(0.15);
  float length = Seconds(total);
  mix.Voice(start, total, -0.3f, gain, 0.45f, [&](size_t i) {
    float s = Seconds(i);
    float v = 0;
    for (size_t k = 0; k < 6; ++k) v += o[k].Saw(hz[k]);
    float env = Gate(s, length, 0.12f, 0.15f) * (0.85f + 0.15f * std::sin(k_pi * s / length));
    return env * lp.Process(v * (1.0f / 6.0f));
  });
}

// Plucked bass: a round low string, its upper partials fading first.
void Bass(Mix& mix, size_t start, size_t len, int midi, float gain) {
  float hz = NoteHz(float(midi));
  std::array<Phasor, 4> o{Phasor(hz), Phasor(2 * hz), Phasor(3 * hz), Phasor(4 * hz)};
  std::array<float, 4> amp{1.0f, 0.5f, 0.25f, 0.12f}, fall;
  for (size_t k = 0; k < 4; ++k) fall[k] = std::exp(-(1.6f + 2.2f * float(k)) / k_rate);
  size_t total = len + Samples(0.05);
  float length = Seconds(total);
  mix.Voice(start, total, 0.0f, gain, 0.12f, [&](size_t i) {
    float v = 0;
    for (size_t k = 0; k < 4; ++k) {
      v += amp[k] * o[k].Next();
      amp[k] *= fall[k];
    }
    return Gate(Seconds(i), length, 0.006f, 0.05f) * v;
  });
}

// A plucked string (a mandolin or a small guitar), ringing on a little after its length.
void String(Mix& mix, size_t start, size_t len, int midi, float gain, float pan, uint64_t seed) {
  Track t = Pluck(NoteHz(float(midi)), Seconds(len) + 0.35, 0.45f, 0.9975f, seed);
  LowPass(t, 4500);  // the pick's scratch stays soft
  float length = Seconds(t.size());
  mix.Voice(start, t.size(), pan, gain, 0.4f,
            [&](size_t i) { return Gate(Seconds(i), length, 0.002f, 0.2f) * t[i]; });
}

// A soft frame drum: a low skin thump and a hint of the hand.
void Drum(Mix& mix, size_t start, float gain, Noise& noise) {
  Osc o;
  OnePole slap;
  slap.SetCutoff(700);
  mix.Voice(start, Samples(0.35), -0.05f, gain, 0.2f, [&](size_t i) {
    float s = Seconds(i);
    float hz = 60.0f + 40.0f * std::exp(-s / 0.03f);
    return AttackDecay(s, 0.002f, 0.09f) * o.Sine(hz) +
           0.25f * AttackDecay(s, 0.0005f, 0.012f) * slap.Process(noise.White());
  });
}

// Plays one tune bar by bar with `play(start, length, midi)`.
template <class F>
void PlayTune(const Mix& mix, int fromBar, int toBar, F&& play) {
  for (int bar = fromBar; bar < toBar && !mix.Stopped(); ++bar) {
    size_t at = size_t(bar) * k_bar;
    for (const Step& st : k_tune[size_t(bar)]) {
      size_t len = size_t(st.eighths) * k_eighth;
      if (st.midi) play(at, len, st.midi);
      at += len;
    }
  }
}

// The tune and the plucked broken chords.
void PlayLeads(Mix& mix) {
  // Whistle in the A sections, the reed lead in B, the plucked string in the bridge.
  PlayTune(mix, 0, 16, [&](size_t at, size_t len, int midi) { Whistle(mix, at, len, midi, 0.40f); });
  if (mix.Stopped()) return;
  PlayTune(mix, 16, 24, [&](size_t at, size_t len, int midi) { Reed(mix, at, len, midi, 0.5f); });
  uint64_t seed = 1;
  PlayTune(mix, 24, 32, [&](size_t at, size_t len, int midi) {
    String(mix, at, len, midi, 1.0f, 0.2f, seed++);
  });
  if (mix.Stopped()) return;
  PlayTune(mix, 32, 40, [&](size_t at, size_t len, int midi) { Whistle(mix, at, len, midi, 0.40f); });

  // The broken chord, on the way up and back, in the second and last A sections.
  for (int bar = 0; bar < ShantyGrid::k_bars && !mix.Stopped(); ++bar) {
    Section sec = SectionOf(bar);
    if (sec != SecA2 && sec != SecA3) continue;
    size_t at = size_t(bar) * k_bar;
    const auto& chords = k_chords[size_t(bar)];
    static const int k_order[6] = {0, 1, 2, 3, 2, 1};
    for (int e = 0; e < 6; ++e) {
      ChordTones ct = Tones(chords[e < 3 ? 0 : 1]);
      String(mix, at + size_t(e) * k_eighth, k_eighth, ct.arp[size_t(k_order[e])], 0.16f, -0.5f,
             uint64_t(1000 + bar * 6 + e));
    }
  }
}

// The band under the tune: bass, concertina chords and drum.
void PlayBand(Mix& mix) {
  Noise noise(2024);
  for (int bar = 0; bar < ShantyGrid::k_bars && !mix.Stopped(); ++bar) {
    Section sec = SectionOf(bar);
    size_t at = size_t(bar) * k_bar;
    const auto& chords = k_chords[size_t(bar)];
    ChordTones first = Tones(chords[0]), second = Tones(chords[1]);

    // Bass: root and fifth on the two beats; in the bridge the root alone, held.
    if (sec == SecC) {
      Bass(mix, at, k_bar, first.root, 0.42f);
    } else {
      Bass(mix, at, 3 * k_eighth, first.root, 0.45f);
      if (sec == SecB) {
        Bass(mix, at + 3 * k_eighth, 2 * k_eighth, second.fifth, 0.38f);
        Bass(mix, at + 5 * k_eighth, k_eighth, second.root + 12, 0.28f);
      } else {
        Bass(mix, at + 3 * k_eighth, 3 * k_eighth,
             chords[0] == chords[1] ? second.fifth : second.root, 0.38f);
      }
    }

    // Concertina: held chords, but off-beat pushes in the second strain.
    if (sec == SecB) {
      for (int e : {1, 2, 4, 5}) {
        const ChordTones& ct = e < 3 ? first : second;
        Pad(mix, at + size_t(e) * k_eighth, k_eighth * 3 / 4, ct.pad,
            e == 1 || e == 4 ? 0.2f : 0.15f);
      }
    } else if (chords[0] == chords[1]) {
      Pad(mix, at, k_bar, first.pad, sec == SecC ? 0.19f : 0.2f);
    } else {
      Pad(mix, at, 3 * k_eighth, first.pad, 0.2f);
      Pad(mix, at + 3 * k_eighth, 3 * k_eighth, second.pad, 0.2f);
    }

    // A soft drum on the beats, lighter taps between, when the band is all in.
    if (sec == SecA2 || sec == SecB || sec == SecA3) {
      const float k_pattern[6] = {1.0f, 0, 0.3f, 0.7f, 0, 0.3f};
      for (int e = 0; e < 6; ++e)
        if (k_pattern[e] > 0) Drum(mix, at + size_t(e) * k_eighth, 0.3f * k_pattern[e], noise);
    }
  }
}

}  // namespace

engine::AudioClip MakeMusic(const std::atomic<bool>* stop) {
  // The band and the leads are made side by side (each from its own seeds, then added in a fixed
  // order, so the result is the same every run).
  Mix mix;
  mix.stop = stop;
  {
    Mix leads;
    leads.stop = stop;
#if defined(__EMSCRIPTEN__)
    PlayBand(mix);  // the page has one thread
    PlayLeads(leads);
#else
    std::thread band([&] { PlayBand(mix); });
    PlayLeads(leads);
    band.join();
#endif
    if (mix.Stopped()) return engine::AudioClip();
    for (size_t i = 0; i < k_length; ++i) {
      mix.left[i] += leads.left[i];
      mix.right[i] += leads.right[i];
      mix.send[i] += leads.send[i];
    }
  }  // the leads' buffers go before the room and the clip are made

  // The room. It first hears the loop's last seconds, so the tail of the end rings on into the
  // start as it will when the loop repeats.
  Reverb room(0.75f, 0.5f);
  for (size_t i = k_length - Samples(6.0); i < k_length; ++i) {
    float l, r;
    room.Process(mix.send[i], l, r);
  }
  for (size_t i = 0; i < k_length; ++i) {
    if (i % 65536 == 0 && mix.Stopped()) return engine::AudioClip();
    float l, r;
    room.Process(mix.send[i], l, r);
    mix.left[i] += 0.5f * l;
    mix.right[i] += 0.5f * r;
  }

  if (mix.Stopped()) return engine::AudioClip();
  std::vector<float> samples(2 * k_length);
  float peak = 0;
  for (size_t i = 0; i < k_length; ++i)
    peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
  float g = peak > 0 ? DbToGain(k_musicPeakDb) / peak : 1;
  for (size_t i = 0; i < k_length; ++i) {
    samples[2 * i] = g * mix.left[i];
    samples[2 * i + 1] = g * mix.right[i];
  }
  return engine::AudioClip("music", std::move(samples), 2);
}

}  // namespace sound
