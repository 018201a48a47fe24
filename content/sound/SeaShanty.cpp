#include "content/sound/SeaShanty.h"

#include <algorithm>
#include <array>
#include <memory>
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

// --- The players ----------------------------------------------------------------------------

// What one note of one instrument is: when it starts (a sample of the loop), how long it is held,
// and how it is played. The tune and the band become a list of these, sorted by start.
enum class Instrument { Whistle, Reed, Pad, Bass, String, Drum };

struct Note {
  size_t start = 0;  // sample of the loop
  size_t len = 0;    // samples held (the sound rings on a little after)
  Instrument instrument = Instrument::Whistle;
  int midi = 0;
  float gain = 1, pan = 0;
  uint64_t seed = 0;
  std::array<int, 3> chord{};  // the pad's notes
};

// A note sounding: its own oscillators and filters, `total` samples long from its start, panned
// into the left and right and sent to the room. Next() is its next sample, before the gains.
class Voice {
 public:
  Voice(size_t total, float pan, float gain, float room)
      : total(total),
        gl(gain * std::cos((pan + 1) * k_pi / 4)),
        gr(gain * std::sin((pan + 1) * k_pi / 4)),
        gs(room * gain) {}
  virtual ~Voice() = default;
  virtual float Next() = 0;
  virtual size_t Bytes() const { return sizeof(*this); }

  size_t i = 0;  // samples made so far
  size_t total;
  size_t delay = 0;  // samples of the current block before it starts
  float gl, gr, gs;

 protected:
  float Time() const { return Seconds(i); }
  float Length() const { return Seconds(total); }
};

// Tin whistle: a nearly pure tone with a little breath of harmonics and a late vibrato.
class WhistleVoice : public Voice {
 public:
  WhistleVoice(const Note& n)
      : Voice(n.len + Samples(0.08), 0.2f, n.gain, 0.35f), _hz(NoteHz(float(n.midi))) {}
  float Next() override {
    float s = Time();
    float depth = std::clamp((s - 0.15f) / 0.25f, 0.0f, 1.0f) * 0.0045f;
    float f = _hz * (1 + depth * _vib.Sine(5.2f));
    float p = k_twoPi * _o.Advance(f);
    float sn = std::sin(p), cs = std::cos(p);
    // The second and third harmonics from the first: sin 2x = 2 sin x cos x, sin 3x = 3 sin x - 4
    // sin^3 x.
    float v = sn + 0.18f * (2 * sn * cs) + 0.06f * (3 * sn - 4 * sn * sn * sn);
    return Gate(s, Length(), 0.03f, 0.09f) * v;
  }

 private:
  Osc _o, _vib;
  float _hz;
};

// Concertina lead: two reeds a few cents apart through the bellows' soft top.
class ReedVoice : public Voice {
 public:
  ReedVoice(const Note& n)
      : Voice(n.len + Samples(0.06), 0.25f, n.gain, 0.35f), _b(0.3f), _hz(NoteHz(float(n.midi))) {
    _lp.SetLowPass(2200, 0.7f);
  }
  float Next() override {
    float v = _a.Pulse(_hz * 1.0017f, 0.32f) + _b.Pulse(_hz * 0.9983f, 0.4f);
    return Gate(Time(), Length(), 0.035f, 0.07f) * _lp.Process(0.5f * v);
  }

 private:
  Osc _a, _b;
  Biquad _lp;
  float _hz;
};

// Concertina pad: a chord of soft reeds, its bellows swelling a little through the note.
class PadVoice : public Voice {
 public:
  PadVoice(const Note& n)
      : Voice(n.len + Samples(0.15), -0.3f, n.gain, 0.45f), _o{Osc(0.0f),  Osc(0.17f), Osc(0.41f),
                                                               Osc(0.63f), Osc(0.29f), Osc(0.85f)} {
    for (int k = 0; k < 3; ++k) {
      _hz[size_t(2 * k)] = NoteHz(float(n.chord[size_t(k)])) * 1.002f;
      _hz[size_t(2 * k + 1)] = NoteHz(float(n.chord[size_t(k)])) * 0.998f;
    }
    _lp.SetLowPass(1500, 0.6f);
  }
  float Next() override {
    float s = Time(), length = Length();
    float v = 0;
    for (size_t k = 0; k < 6; ++k) v += _o[k].Saw(_hz[k]);
    float env = Gate(s, length, 0.12f, 0.15f) * (0.85f + 0.15f * std::sin(k_pi * s / length));
    return env * _lp.Process(v * (1.0f / 6.0f));
  }

 private:
  std::array<Osc, 6> _o;
  std::array<float, 6> _hz{};
  Biquad _lp;
};

// Plucked bass: a round low string, its upper partials fading first.
class BassVoice : public Voice {
 public:
  BassVoice(const Note& n)
      : Voice(n.len + Samples(0.05), 0.0f, n.gain, 0.12f),
        _o{Phasor(NoteHz(float(n.midi))), Phasor(2 * NoteHz(float(n.midi))),
           Phasor(3 * NoteHz(float(n.midi))), Phasor(4 * NoteHz(float(n.midi)))} {
    for (size_t k = 0; k < 4; ++k) _fall[k] = std::exp(-(1.6f + 2.2f * float(k)) / k_rate);
  }
  float Next() override {
    float v = 0;
    for (size_t k = 0; k < 4; ++k) {
      v += _amp[k] * _o[k].Next();
      _amp[k] *= _fall[k];
    }
    return Gate(Time(), Length(), 0.006f, 0.05f) * v;
  }

 private:
  std::array<Phasor, 4> _o;
  std::array<float, 4> _amp{1.0f, 0.5f, 0.25f, 0.12f}, _fall{};
};

// A plucked string (a mandolin or a small guitar), ringing on a little after its length: the
// string of Synth's Pluck, sample by sample, through the same soft top.
class StringVoice : public Voice {
 public:
  StringVoice(const Note& n)
      : Voice(Samples(Seconds(n.len) + 0.35), n.pan, n.gain, 0.4f),
        _string(NoteHz(float(n.midi)), 0.45f, 0.9975f, n.seed) {
    _lp.SetLowPass(4500);  // the pick's scratch stays soft
  }
  float Next() override {
    return Gate(Time(), Length(), 0.002f, 0.2f) * _lp.Process(_string.Next());
  }
  size_t Bytes() const override { return sizeof(*this) + _string.Bytes(); }

 private:
  PluckedString _string;
  Biquad _lp;
};

// A soft frame drum: a low skin thump and a hint of the hand.
class DrumVoice : public Voice {
 public:
  DrumVoice(const Note& n) : Voice(Samples(0.35), -0.05f, n.gain, 0.2f), _noise(n.seed) {
    _slap.SetCutoff(700);
  }
  float Next() override {
    float s = Time();
    float hz = 60.0f + 40.0f * std::exp(-s / 0.03f);
    return AttackDecay(s, 0.002f, 0.09f) * _o.Sine(hz) +
           0.25f * AttackDecay(s, 0.0005f, 0.012f) * _slap.Process(_noise.White());
  }

 private:
  Osc _o;
  OnePole _slap;
  Noise _noise;
};

std::unique_ptr<Voice> Sound(const Note& n) {
  switch (n.instrument) {
    case Instrument::Whistle:
      return std::make_unique<WhistleVoice>(n);
    case Instrument::Reed:
      return std::make_unique<ReedVoice>(n);
    case Instrument::Pad:
      return std::make_unique<PadVoice>(n);
    case Instrument::Bass:
      return std::make_unique<BassVoice>(n);
    case Instrument::String:
      return std::make_unique<StringVoice>(n);
    case Instrument::Drum:
      return std::make_unique<DrumVoice>(n);
  }
  return nullptr;
}

size_t VoiceLength(const Note& n) {
  switch (n.instrument) {
    case Instrument::Whistle:
      return n.len + Samples(0.08);
    case Instrument::Reed:
      return n.len + Samples(0.06);
    case Instrument::Pad:
      return n.len + Samples(0.15);
    case Instrument::Bass:
      return n.len + Samples(0.05);
    case Instrument::String:
      return Samples(Seconds(n.len) + 0.35);
    case Instrument::Drum:
      return Samples(0.35);
  }
  return n.len;
}

// --- The arrangement ---------------------------------------------------------------------------

// Plays one tune bar by bar with `play(start, length, midi)`.
template <class F>
void PlayTune(int fromBar, int toBar, F&& play) {
  for (int bar = fromBar; bar < toBar; ++bar) {
    size_t at = size_t(bar) * k_bar;
    for (const Step& st : k_tune[size_t(bar)]) {
      size_t len = size_t(st.eighths) * k_eighth;
      if (st.midi) play(at, len, st.midi);
      at += len;
    }
  }
}

// The tune and the plucked broken chords.
void ScoreLeads(std::vector<Note>& notes) {
  auto add = [&](Instrument in, float gain) {
    return [&notes, in, gain](size_t at, size_t len, int midi) {
      Note n;
      n.start = at, n.len = len, n.instrument = in, n.midi = midi, n.gain = gain;
      notes.push_back(n);
    };
  };
  // Whistle in the A sections, the reed lead in B, the plucked string in the bridge.
  PlayTune(0, 16, add(Instrument::Whistle, 0.40f));
  PlayTune(16, 24, add(Instrument::Reed, 0.5f));
  uint64_t seed = 1;
  PlayTune(24, 32, [&](size_t at, size_t len, int midi) {
    Note n;
    n.start = at, n.len = len, n.instrument = Instrument::String, n.midi = midi, n.gain = 1.0f;
    n.pan = 0.2f, n.seed = seed++;
    notes.push_back(n);
  });
  PlayTune(32, 40, add(Instrument::Whistle, 0.40f));

  // The broken chord, on the way up and back, in the second and last A sections.
  for (int bar = 0; bar < ShantyGrid::k_bars; ++bar) {
    Section sec = SectionOf(bar);
    if (sec != SecA2 && sec != SecA3) continue;
    size_t at = size_t(bar) * k_bar;
    const auto& chords = k_chords[size_t(bar)];
    static const int k_order[6] = {0, 1, 2, 3, 2, 1};
    for (int e = 0; e < 6; ++e) {
      ChordTones ct = Tones(chords[e < 3 ? 0 : 1]);
      Note n;
      n.start = at + size_t(e) * k_eighth, n.len = k_eighth, n.instrument = Instrument::String;
      n.midi = ct.arp[size_t(k_order[e])], n.gain = 0.16f, n.pan = -0.5f;
      n.seed = uint64_t(1000 + bar * 6 + e);
      notes.push_back(n);
    }
  }
}

// The band under the tune: bass, concertina chords and drum.
void ScoreBand(std::vector<Note>& notes) {
  auto bass = [&](size_t at, size_t len, int midi, float gain) {
    Note n;
    n.start = at, n.len = len, n.instrument = Instrument::Bass, n.midi = midi, n.gain = gain;
    notes.push_back(n);
  };
  auto pad = [&](size_t at, size_t len, const std::array<int, 3>& chord, float gain) {
    Note n;
    n.start = at, n.len = len, n.instrument = Instrument::Pad, n.chord = chord, n.gain = gain;
    notes.push_back(n);
  };
  uint64_t drumSeed = 2024;
  for (int bar = 0; bar < ShantyGrid::k_bars; ++bar) {
    Section sec = SectionOf(bar);
    size_t at = size_t(bar) * k_bar;
    const auto& chords = k_chords[size_t(bar)];
    ChordTones first = Tones(chords[0]), second = Tones(chords[1]);

    // Bass: root and fifth on the two beats; in the bridge the root alone, held.
    if (sec == SecC) {
      bass(at, k_bar, first.root, 0.42f);
    } else {
      bass(at, 3 * k_eighth, first.root, 0.45f);
      if (sec == SecB) {
        bass(at + 3 * k_eighth, 2 * k_eighth, second.fifth, 0.38f);
        bass(at + 5 * k_eighth, k_eighth, second.root + 12, 0.28f);
      } else {
        bass(at + 3 * k_eighth, 3 * k_eighth, chords[0] == chords[1] ? second.fifth : second.root,
             0.38f);
      }
    }

    // Concertina: held chords, but off-beat pushes in the second strain.
    if (sec == SecB) {
      for (int e : {1, 2, 4, 5}) {
        const ChordTones& ct = e < 3 ? first : second;
        pad(at + size_t(e) * k_eighth, k_eighth * 3 / 4, ct.pad, e == 1 || e == 4 ? 0.2f : 0.15f);
      }
    } else if (chords[0] == chords[1]) {
      pad(at, k_bar, first.pad, sec == SecC ? 0.19f : 0.2f);
    } else {
      pad(at, 3 * k_eighth, first.pad, 0.2f);
      pad(at + 3 * k_eighth, 3 * k_eighth, second.pad, 0.2f);
    }

    // A soft drum on the beats, lighter taps between, when the band is all in.
    if (sec == SecA2 || sec == SecB || sec == SecA3) {
      const float k_pattern[6] = {1.0f, 0, 0.3f, 0.7f, 0, 0.3f};
      for (int e = 0; e < 6; ++e) {
        if (k_pattern[e] <= 0) continue;
        Note n;
        n.start = at + size_t(e) * k_eighth, n.instrument = Instrument::Drum;
        n.gain = 0.3f * k_pattern[e], n.seed = drumSeed++;
        notes.push_back(n);
      }
    }
  }
}

// The whole score, in the order the notes start (notes starting together: band first, in the
// order written).
std::shared_ptr<const std::vector<Note>> Score() {
  auto notes = std::make_shared<std::vector<Note>>();
  ScoreBand(*notes);
  ScoreLeads(*notes);
  std::stable_sort(notes->begin(), notes->end(),
                   [](const Note& a, const Note& b) { return a.start < b.start; });
  return notes;
}

// --- The stream --------------------------------------------------------------------------------

// The band playing the score: the notes start as the loop reaches them and sound until they are
// done (those still ringing at the end of the loop ring on into its start, as do the room's
// tails), the dry voices go through the room, and the sum is scaled to the clip's level. The
// same samples come out however the reads are cut, so every run and every device hears the same.
class ShantyStream : public engine::AudioStream {
 public:
  explicit ShantyStream(std::shared_ptr<const std::vector<Note>> score)
      : _score(std::move(score)) {}

  size_t Read(int16_t* out, size_t frames, bool loop) override {
    size_t done = 0;
    while (done < frames) {
      if (_pos == k_length) {
        if (!loop) break;
        _pos = 0, _next = 0;
      }
      const size_t n = std::min({frames - done, k_block, k_length - _pos});
      Make(n);
      for (size_t k = 0; k < n; ++k) {
        out[2 * (done + k)] = engine::AudioClip::ToPcm(_left[k]);
        out[2 * (done + k) + 1] = engine::AudioClip::ToPcm(_right[k]);
      }
      done += n;
    }
    return done;
  }

  void Seek(size_t frame) override {
    _voices.clear();
    _room = Reverb(k_roomSize, k_roomDamp);
    _pos = std::min(frame, k_length);
    // The notes that sound there start part-way through, as if the tune had played up to it.
    const std::vector<Note>& notes = *_score;
    _next = 0;
    while (_next < notes.size() && notes[_next].start < _pos) {
      const Note& n = notes[_next++];
      if (n.start + VoiceLength(n) <= _pos) continue;
      std::unique_ptr<Voice> v = Sound(n);
      while (v->i < _pos - n.start) {
        v->Next();
        ++v->i;
      }
      _voices.push_back(std::move(v));
    }
  }

  size_t Bytes() const override {
    size_t bytes = sizeof(*this) + _room.Bytes() + _voices.capacity() * sizeof(void*);
    for (const auto& v : _voices) bytes += v->Bytes();
    return bytes;
  }

 private:
  static constexpr size_t k_block = 512;
  static constexpr float k_roomSize = 0.75f, k_roomDamp = 0.5f;

  // The next `n` (<= k_block) samples of the loop into _left and _right.
  void Make(size_t n) {
    std::fill_n(_left, n, 0.0f);
    std::fill_n(_right, n, 0.0f);
    std::fill_n(_send, n, 0.0f);
    const std::vector<Note>& notes = *_score;
    while (_next < notes.size() && notes[_next].start < _pos + n) {
      const Note& note = notes[_next++];
      _voices.push_back(Sound(note));
      _voices.back()->delay = note.start - _pos;
    }
    for (auto& v : _voices) {
      for (size_t k = v->delay; k < n && v->i < v->total; ++k, ++v->i) {
        const float x = v->Next();
        _left[k] += v->gl * x;
        _right[k] += v->gr * x;
        _send[k] += v->gs * x;
      }
      v->delay = 0;
    }
    std::erase_if(_voices, [](const std::unique_ptr<Voice>& v) { return v->i >= v->total; });
    for (size_t k = 0; k < n; ++k) {
      float l, r;
      _room.Process(_send[k], l, r);
      _left[k] = k_musicGain * (_left[k] + 0.5f * l);
      _right[k] = k_musicGain * (_right[k] + 0.5f * r);
    }
    _pos += n;
  }

  std::shared_ptr<const std::vector<Note>> _score;
  std::vector<std::unique_ptr<Voice>> _voices;
  Reverb _room{k_roomSize, k_roomDamp};
  size_t _pos = 0;   // sample of the loop the next Read starts at
  size_t _next = 0;  // the first note of the score not started yet in this pass
  float _left[k_block], _right[k_block], _send[k_block];
};

}  // namespace

engine::AudioClip MakeMusic() {
  std::shared_ptr<const std::vector<Note>> score = Score();
  return engine::AudioClip::Streamed(
      "music", 2, k_length, [score] { return std::make_unique<ShantyStream>(score); }, k_musicLevel,
      k_musicPeak);
}

}  // namespace sound
