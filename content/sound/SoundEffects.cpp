#include "content/sound/SoundEffects.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "content/sound/Synth.h"

namespace sound {

namespace {

// Where each effect sits in the mix: the volume the game usually plays it at (the middle of the
// range it picks from) and the peak it should reach then in each speaker. The loud moments of
// play (a piece set down, a merge, a hit, a blast) land between -8 and -5 dBFS, which puts their
// loudness 6 to 10 dB over the music bed (SeaShanty.h); small ticks and swishes sit lower.
struct MixPlace {
  const char* name;
  float volume;  // as the game plays it
  float peakDb;  // dBFS in each speaker at that volume
};

const MixPlace k_mix[] = {
    {"Button_Press", 1.0f, -5},
    {"merge", 0.3f, -6},
    {"icon-grid1", 1.0f, -6},
    {"plop1", 0.5f, -8},
    {"ship-water-splash2", 0.2f, -8},
    {"sunken-ship", 0.5f, -6},
    {"swoop", 0.15f, -8},
    {"shot", 0.1f, -8.5f},
    {"harpoon", 0.15f, -8},
    {"knife-launch1", 0.1f, -10},
    {"enemy_hit", 0.55f, -8.5f},
    {"explosion", 0.75f, -7.5f},
    {"horn", 0.5f, -8},
    {"win", 0.5f, -6},
    {"defeat", 0.5f, -6},
    {"legendary-pasives", 0.5f, -8},
    {"ComplimentText", 0.5f, -7},
    {"CoinDrop", 0.05f, -14},
};

// The mixer puts a mono clip in the middle, each speaker 4.5 dB under the clip's own level.
constexpr float k_centreDb = -4.5f;

float LevelOf(const char* name) {
  for (const MixPlace& m : k_mix)
    if (!std::strcmp(m.name, name))
      return DbToGain(m.peakDb - k_centreDb - k_effectPeakDb) / m.volume;
  return 1;
}

// The last steps of every effect: no offset, faded ends, the samples' peak at k_effectPeakDb
// (the 16-bit samples keep their full resolution) and the clip's level from its place in the mix.
engine::AudioClip Finish(const char* name, Track t, float fadeIn = 0.002f, float fadeOut = 0.02f) {
  RemoveDc(t);
  Fade(t, fadeIn, fadeOut);
  SetPeak(t, k_effectPeakDb);
  return engine::AudioClip(name, t, 1, LevelOf(name));
}

// A decaying sine partial (one mode of a struck body) added into `t` from `start` seconds.
void AddMode(Track& t, float start, float hz, float amp, float attack, float decay) {
  Osc o;
  size_t from = Samples(start);
  size_t len = std::min(t.size() - std::min(t.size(), from), Samples(attack + decay * 7));
  for (size_t i = 0; i < len; ++i)
    t[from + i] += amp * AttackDecay(Seconds(i), attack, decay) * o.Sine(hz);
}

// A bubble: a sine whose pitch rises as it nears the surface.
void AddBubble(Track& t, float start, float fromHz, float toHz, float rise, float amp,
               float decay) {
  Osc o;
  size_t from = Samples(start);
  size_t len = std::min(t.size() - std::min(t.size(), from), Samples(0.004 + decay * 6));
  for (size_t i = 0; i < len; ++i) {
    float s = Seconds(i);
    float k = std::min(1.0f, s / rise);
    float hz = fromHz * std::pow(toHz / fromHz, k * (2 - k));
    t[from + i] += amp * AttackDecay(s, 0.004f, decay) * o.Sine(hz);
  }
}

// A glide of a sine from `fromHz` to `toHz` with time constant `glide` (a thump or a boom).
void AddThump(Track& t, float start, float fromHz, float toHz, float glide, float amp, float attack,
              float decay) {
  Osc o;
  size_t from = Samples(start);
  size_t len = std::min(t.size() - std::min(t.size(), from), Samples(attack + decay * 7));
  for (size_t i = 0; i < len; ++i) {
    float s = Seconds(i);
    float hz = toHz + (fromHz - toHz) * std::exp(-s / glide);
    t[from + i] += amp * AttackDecay(s, attack, decay) * o.Sine(hz);
  }
}

// Noise through a filter set per sample by `shape` (which also gives the level), from `start`.
void AddNoise(Track& t, float start, float seconds, uint64_t seed,
              const std::function<float(float, Biquad&)>& shape, bool pink = false) {
  Noise n(seed);
  Biquad f;
  size_t from = Samples(start);
  size_t len = std::min(t.size() - std::min(t.size(), from), Samples(seconds));
  for (size_t i = 0; i < len; ++i) {
    float s = Seconds(i);
    float level = shape(s, f);
    float x = pink ? n.Pink() : n.White();
    t[from + i] += level * f.Process(x);
  }
}

// A brass-like note: a saw whose brightness follows its envelope, with a late gentle vibrato.
void AddBrass(Track& t, float start, float length, float midi, float amp, float brightness,
              float droop = 0) {
  Osc o, vib;
  Biquad lp;
  size_t from = Samples(start);
  size_t len = std::min(t.size() - std::min(t.size(), from), Samples(length));
  float hz0 = NoteHz(midi);
  for (size_t i = 0; i < len; ++i) {
    float s = Seconds(i);
    float env = Gate(s, length, 0.025f, std::min(0.12f, length * 0.4f));
    float swell = std::min(1.0f, s / 0.05f);
    float v = std::clamp((s - 0.18f) / 0.2f, 0.0f, 1.0f) * 0.006f * vib.Sine(5.5f);
    float sag = droop * std::clamp((s - length * 0.5f) / (length * 0.5f), 0.0f, 1.0f);
    float hz = hz0 * (1 + v) * std::exp2(-sag / 12.0f);
    if ((i & 15) == 0) lp.SetLowPass(hz * (1.5f + brightness * 5.0f * swell * env), 0.9f);
    t[from + i] += amp * env * lp.Process(o.Saw(hz));
  }
}

// A struck bell or bar: a few partials with their own decays.
void AddBell(Track& t, float start, float midi, float amp, float decay) {
  float hz = NoteHz(midi);
  AddMode(t, start, hz, amp, 0.0015f, decay);
  AddMode(t, start, hz * 2.0f, amp * 0.22f, 0.0015f, decay * 0.5f);
  AddMode(t, start, hz * 2.76f, amp * 0.12f, 0.001f, decay * 0.25f);
  AddMode(t, start, hz * 5.4f, amp * 0.05f, 0.001f, decay * 0.1f);
}

// A soft room on a mono effect: the dry sound plus a little of the reverb's two sides.
void AddRoom(Track& t, float wet, float size, float damp) {
  Reverb r(size, damp);
  for (float& v : t) {
    float l, rr;
    r.Process(v, l, rr);
    v += wet * 0.5f * (l + rr);
  }
}

// --- The effects -------------------------------------------------------------------------------

engine::AudioClip ButtonPress() {
  // A soft wooden click: three short modes of a small wooden block and a breath of contact noise.
  Track t(Samples(0.08));
  AddMode(t, 0, 1150, 1.0f, 0.0006f, 0.011f);
  AddMode(t, 0, 2470, 0.45f, 0.0005f, 0.006f);
  AddMode(t, 0, 640, 0.35f, 0.0008f, 0.018f);
  AddNoise(t, 0, 0.03f, 11, [](float s, Biquad& f) {
    if (s == 0) f.SetBandPass(2600, 1.2f);
    return 0.5f * AttackDecay(s, 0.0004f, 0.003f);
  });
  return Finish("Button_Press", std::move(t), 0.0005f, 0.01f);
}

engine::AudioClip Merge() {
  // Two chimes a fifth apart, the second higher, and a sprinkle of tiny high glints rising after.
  Track t(Samples(1.0));
  AddBell(t, 0.0f, 81, 0.8f, 0.22f);    // A5
  AddBell(t, 0.09f, 88, 0.75f, 0.26f);  // E6
  Noise n(23);
  for (int i = 0; i < 12; ++i) {
    float at = 0.07f + 0.045f * float(i) + n.Uniform(0, 0.02f);
    float hz = 2900.0f + 300.0f * float(i) + n.Uniform(-150, 150);
    AddMode(t, at, hz, n.Uniform(0.06f, 0.12f) * (1.0f - 0.05f * float(i)), 0.0015f, 0.02f);
  }
  return Finish("merge", std::move(t), 0.001f, 0.06f);
}

engine::AudioClip IconGrid() {
  // A light thud: a low knock that falls in pitch, and the piece's wooden body ringing short on
  // top of it, which is what a phone's small speaker gives back of it.
  Track t(Samples(0.16));
  AddThump(t, 0, 230, 105, 0.025f, 0.75f, 0.001f, 0.032f);
  AddMode(t, 0, 480, 0.5f, 0.0008f, 0.026f);
  AddMode(t, 0, 830, 0.45f, 0.0006f, 0.02f);
  AddMode(t, 0, 1540, 0.16f, 0.0005f, 0.01f);
  AddNoise(t, 0, 0.04f, 31, [](float s, Biquad& f) {
    if (s == 0) f.SetLowPass(1300, 0.8f);
    return 0.6f * AttackDecay(s, 0.0005f, 0.006f);
  });
  Saturate(t, 1.8f);  // set down firmly: a full knock rather than a sharp tick
  return Finish("icon-grid1", std::move(t), 0.0005f, 0.02f);
}

engine::AudioClip Plop() {
  // A bubble bursting at the surface, then a smaller one just after.
  Track t(Samples(0.18));
  AddBubble(t, 0.0f, 430, 1150, 0.07f, 1.0f, 0.03f);
  AddBubble(t, 0.05f, 760, 1700, 0.045f, 0.4f, 0.02f);
  return Finish("plop1", std::move(t), 0.002f, 0.02f);
}

engine::AudioClip Splash() {
  // A hull meets the water: a dull whump, a spray that darkens as it falls, a little water
  // falling back, and drops.
  Track t(Samples(0.9));
  AddNoise(t, 0, 0.3f, 41, [](float s, Biquad& f) {
    if (s == 0) f.SetLowPass(320, 0.8f);
    return 1.0f * AttackDecay(s, 0.004f, 0.07f);
  });
  Track spray(t.size());
  AddNoise(spray, 0, 0.7f, 42, [](float s, Biquad& f) {
    f.SetBandPass(600.0f + 1600.0f * std::exp(-s / 0.1f), 0.9f);
    return 0.9f * AttackDecay(s, 0.012f, 0.12f);
  });
  AddNoise(spray, 0.1f, 0.45f, 43, [](float s, Biquad& f) {
    if (s == 0) f.SetBandPass(1200, 1.2f);
    return 0.18f * Bump(s, 0.45f, 0.1f);
  });
  LowPass(spray, 3500);
  MixInto(t, spray);
  Noise n(44);
  for (int i = 0; i < 6; ++i) {
    float at = 0.12f + 0.08f * float(i) + n.Uniform(0, 0.04f);
    float hz = n.Uniform(800, 1400);
    AddBubble(t, at, hz, hz * 1.9f, 0.03f, n.Uniform(0.08f, 0.14f) * (1 - 0.1f * float(i)), 0.015f);
  }
  return Finish("ship-water-splash2", std::move(t), 0.003f, 0.08f);
}

engine::AudioClip SunkenShip() {
  // A hull going down: deep glugs of air escaping, a slow wooden creak, a low rumble under them.
  Track t(Samples(2.3));
  const float glugs[] = {0.0f, 0.2f, 0.37f, 0.6f, 0.78f, 1.04f, 1.33f, 1.62f};
  for (int i = 0; i < 8; ++i) {
    float amp = 1.0f - 0.07f * float(i);
    float hz = 85.0f + 12.0f * float(i % 3);
    AddBubble(t, glugs[i], hz, hz * 2.4f, 0.12f, amp, 0.06f);
    AddBubble(t, glugs[i], hz * 2, hz * 4.4f, 0.1f, amp * 0.25f, 0.04f);
  }
  // The creak: stick-slip pulses ringing two resonances of the timbers.
  {
    Biquad r1, r2;
    r1.SetBandPass(420, 12);
    r2.SetBandPass(910, 10);
    float phase = 0;
    size_t from = Samples(0.25), len = Samples(1.4);
    for (size_t i = 0; i < len; ++i) {
      float s = Seconds(i);
      float rate = 30.0f + 28.0f * std::sin(k_pi * s / 1.4f) + 6.0f * std::sin(k_twoPi * 2.3f * s);
      phase += rate / k_rate;
      float pulse = 0;
      if (phase >= 1) {
        phase -= 1;
        pulse = 1;
      }
      float env = Bump(s, 1.4f, 0.5f);
      t[from + i] += env * (0.9f * r1.Process(pulse * 6) + 0.5f * r2.Process(pulse * 6));
    }
  }
  AddNoise(
      t, 0, 2.3f, 51,
      [](float s, Biquad& f) {
        if (s == 0) f.SetLowPass(160, 0.7f);
        return 0.7f * Bump(s, 2.3f, 0.35f);
      },
      true);
  return Finish("sunken-ship", std::move(t), 0.01f, 0.25f);
}

engine::AudioClip Swoop() {
  // A whoosh: air whose pitch rises as it passes and falls away.
  Track t(Samples(0.42));
  AddNoise(t, 0, 0.42f, 61, [](float s, Biquad& f) {
    float k = s / 0.42f;
    float hz = k < 0.45f ? 500.0f * std::pow(1800.0f / 500.0f, k / 0.45f)
                         : 1800.0f * std::pow(900.0f / 1800.0f, (k - 0.45f) / 0.55f);
    f.SetBandPass(hz, 1.6f);
    float b = Bump(s, 0.42f, 0.19f);
    return b * std::sqrt(b);
  });
  return Finish("swoop", std::move(t), 0.002f, 0.03f);
}

engine::AudioClip Shot() {
  // A musket: a sharp crack, the powder's short body, a low thump and a little room after.
  Track t(Samples(0.5));
  AddNoise(t, 0, 0.06f, 71, [](float s, Biquad& f) {
    if (s == 0) f.SetHighPass(1500, 0.7f);
    return 1.0f * AttackDecay(s, 0.0003f, 0.007f);
  });
  AddNoise(t, 0, 0.4f, 72, [](float s, Biquad& f) {
    if (s == 0) f.SetBandPass(1000, 0.7f);
    return 1.3f * AttackDecay(s, 0.001f, 0.08f);
  });
  AddThump(t, 0, 130, 55, 0.03f, 0.6f, 0.001f, 0.06f);
  AddNoise(
      t, 0.01f, 0.48f, 73,
      [](float s, Biquad& f) {
        if (s == 0) f.SetLowPass(600, 0.7f);
        return 0.35f * AttackDecay(s, 0.01f, 0.12f);
      },
      true);
  Saturate(t, 3.0f);  // powder burns hard: the crack stays loud through its body
  LowPass(t, 6000);   // and loud, not harsh
  return Finish("shot", std::move(t), 0.0003f, 0.05f);
}

engine::AudioClip Harpoon() {
  // A twang: a taut cord let go, its pitch settling and its brightness closing, with a click.
  Track t(Samples(0.6));
  {
    Osc o, wob;
    Biquad lp;
    size_t len = t.size();
    for (size_t i = 0; i < len; ++i) {
      float s = Seconds(i);
      float hz = 196.0f * (1 + 0.18f * std::exp(-s / 0.03f)) *
                 (1 + 0.012f * std::exp(-s / 0.15f) * wob.Sine(11));
      if ((i & 15) == 0) lp.SetLowPass(600.0f + 3800.0f * std::exp(-s / 0.09f), 2.5f);
      t[i] += 0.9f * AttackDecay(s, 0.002f, 0.17f) * lp.Process(o.Saw(hz));
    }
  }
  AddNoise(t, 0, 0.02f, 81, [](float s, Biquad& f) {
    if (s == 0) f.SetBandPass(3000, 1.5f);
    return 0.8f * AttackDecay(s, 0.0003f, 0.002f);
  });
  return Finish("harpoon", std::move(t), 0.0005f, 0.05f);
}

engine::AudioClip KnifeLaunch() {
  // A metallic swish: a thin high whoosh rising, with a blade's faint ring.
  Track t(Samples(0.32));
  AddNoise(t, 0, 0.3f, 91, [](float s, Biquad& f) {
    f.SetBandPass(2500.0f * std::pow(2.4f, s / 0.3f), 3.0f);
    return 1.2f * Bump(s, 0.3f, 0.09f);
  });
  AddMode(t, 0.06f, 3150, 0.18f, 0.002f, 0.05f);
  AddMode(t, 0.06f, 4720, 0.12f, 0.002f, 0.04f);
  AddMode(t, 0.06f, 6300, 0.08f, 0.002f, 0.03f);
  return Finish("knife-launch1", std::move(t), 0.002f, 0.03f);
}

engine::AudioClip EnemyHit() {
  // A muffled impact: a blow through wet wood, low and short, with the crunch of the timber
  // struck (so it carries on a small speaker too).
  Track t(Samples(0.26));
  AddNoise(t, 0, 0.2f, 101, [](float s, Biquad& f) {
    if (s == 0) f.SetLowPass(480, 0.8f);
    return 1.4f * AttackDecay(s, 0.001f, 0.03f);
  });
  AddThump(t, 0, 150, 62, 0.02f, 0.6f, 0.001f, 0.05f);
  AddNoise(t, 0, 0.08f, 102, [](float s, Biquad& f) {
    if (s == 0) f.SetBandPass(1100, 1.2f);
    return 1.3f * AttackDecay(s, 0.0005f, 0.016f);
  });
  AddMode(t, 0, 610, 0.5f, 0.0008f, 0.03f);
  Saturate(t, 2.0f);
  LowPass(t, 2500);  // still muffled
  return Finish("enemy_hit", std::move(t), 0.0005f, 0.04f);
}

engine::AudioClip Explosion() {
  // A boom with a tail: a crack, a blast that darkens as it spreads, a sub-bass drop, a rumble
  // that rolls on, and crackling debris.
  Track t(Samples(2.1));
  AddNoise(t, 0, 0.06f, 111, [](float s, Biquad& f) {
    if (s == 0) f.SetLowPass(3000, 0.7f);
    return 0.5f * AttackDecay(s, 0.0005f, 0.01f);
  });
  AddNoise(t, 0, 2.0f, 112, [](float s, Biquad& f) {
    f.SetLowPass(120.0f + 1700.0f * std::exp(-s / 0.25f), 0.9f);
    return 1.3f * AttackDecay(s, 0.004f, 0.32f);
  });
  AddThump(t, 0, 70, 32, 0.12f, 0.9f, 0.003f, 0.28f);
  AddNoise(t, 0, 0.6f, 116, [](float s, Biquad& f) {  // the blast's crunch, heard on any speaker
    if (s == 0) f.SetBandPass(750, 0.8f);
    return 1.0f * AttackDecay(s, 0.002f, 0.1f);
  });
  AddNoise(
      t, 0.02f, 2.05f, 113,
      [](float s, Biquad& f) {
        if (s == 0) f.SetLowPass(240, 0.7f);
        return 0.9f * AttackDecay(s, 0.06f, 0.65f);
      },
      true);
  Noise n(114);
  Track debris(t.size());
  for (int i = 0; i < 24; ++i) {
    float at = 0.05f + n.Uniform(0, 1.0f) * n.Uniform(0.2f, 1.0f);
    float amp = 0.25f * (1.0f - at);
    AddNoise(debris, at, 0.01f, 115 + uint64_t(i),
             [amp, hz = n.Uniform(1200, 2600)](float s, Biquad& f) {
               if (s == 0) f.SetBandPass(hz, 2.0f);
               return amp * AttackDecay(s, 0.0005f, 0.002f);
             });
  }
  MixInto(t, debris);
  LowPass(t, 3500);  // a boom is dark: nothing hisses above the crack's body
  return Finish("explosion", std::move(t), 0.0005f, 0.3f);
}

engine::AudioClip Horn() {
  // A low foghorn: two reeds near G2 that blow up to pitch, through the horn's dark body, and a
  // grunt as the air runs out; a little harbour echo.
  Track t(Samples(2.2));
  {
    Osc a, b, c, trem;
    Biquad body, formant;
    formant.SetBandPass(340, 2.0f);
    body.SetLowPass(750, 1.0f);
    const float length = 1.8f;
    for (size_t i = 0; i < Samples(length); ++i) {
      float s = Seconds(i);
      float env = Gate(s, length, 0.2f, 0.45f);
      float rise = 1 - 0.035f * std::exp(-s / 0.12f);
      float fall = 1 - 0.07f * std::clamp((s - 1.45f) / 0.35f, 0.0f, 1.0f);
      float hz = 98.0f * rise * fall;
      float x = a.Saw(hz) + 0.8f * b.Saw(hz * 1.004f) + 0.2f * c.Saw(hz * 2.0f);
      float y = body.Process(x);
      y = 0.7f * y + 0.6f * formant.Process(x);
      t[i] += env * (1 + 0.04f * trem.Sine(4.5f)) * y;
    }
  }
  AddRoom(t, 0.5f, 0.6f, 0.6f);
  return Finish("horn", std::move(t), 0.01f, 0.2f);
}

engine::AudioClip Win() {
  // A bright fanfare in D: a quick rising arpeggio to a held high D over its chord, a bell on
  // the arrival, in a little room.
  Track t(Samples(1.9));
  AddBrass(t, 0.00f, 0.14f, 74, 0.5f, 0.8f);   // D5
  AddBrass(t, 0.12f, 0.14f, 78, 0.5f, 0.8f);   // F#5
  AddBrass(t, 0.24f, 0.14f, 81, 0.5f, 0.8f);   // A5
  AddBrass(t, 0.36f, 1.15f, 86, 0.55f, 0.9f);  // D6 held
  AddBrass(t, 0.36f, 1.15f, 81, 0.3f, 0.6f);   // A5
  AddBrass(t, 0.36f, 1.15f, 78, 0.25f, 0.5f);  // F#5
  AddBrass(t, 0.36f, 1.15f, 62, 0.3f, 0.4f);   // D4
  AddBell(t, 0.36f, 98, 0.25f, 0.5f);          // D7 glint
  AddRoom(t, 0.6f, 0.5f, 0.4f);
  LowPass(t, 7000);  // bright, not shrill
  return Finish("win", std::move(t), 0.002f, 0.3f);
}

engine::AudioClip Defeat() {
  // A falling phrase: three steps down and a long last note that sags, on a soft muted brass.
  Track t(Samples(2.1));
  AddBrass(t, 0.00f, 0.30f, 69, 0.5f, 0.35f);        // A4
  AddBrass(t, 0.33f, 0.30f, 68, 0.5f, 0.35f);        // G#4
  AddBrass(t, 0.66f, 0.30f, 67, 0.5f, 0.35f);        // G4
  AddBrass(t, 0.99f, 1.0f, 66, 0.55f, 0.3f, 0.35f);  // F#4, drooping
  AddBrass(t, 0.99f, 1.0f, 54, 0.25f, 0.2f, 0.35f);  // F#3 under it
  AddRoom(t, 0.5f, 0.5f, 0.6f);
  return Finish("defeat", std::move(t), 0.005f, 0.25f);
}

engine::AudioClip LegendaryPassives() {
  // A shimmer: high pentatonic partials fading in one after another with a slow tremble, over a
  // rising airy breath.
  Track t(Samples(1.7));
  const float notes[] = {86, 88, 90, 93, 95, 98, 100, 102, 105, 107, 90, 98};
  Noise n(121);
  for (int i = 0; i < 12; ++i) {
    Osc o, trem(n.Uniform(0, 1));
    float start = 0.04f * float(i) + n.Uniform(0, 0.03f);
    float len = 1.0f + n.Uniform(0, 0.3f);
    float rate = n.Uniform(5.5f, 8.5f);
    float hz = NoteHz(notes[i]);
    float amp = 0.16f * (i < 10 ? 1.0f : 0.7f);
    size_t from = Samples(start);
    for (size_t k = 0; k < Samples(len) && from + k < t.size(); ++k) {
      float s = Seconds(k);
      float env = Bump(s, len, 0.25f);
      t[from + k] += amp * env * (0.75f + 0.25f * trem.Sine(rate)) * o.Sine(hz);
    }
  }
  AddNoise(t, 0, 1.4f, 122, [](float s, Biquad& f) {
    f.SetBandPass(3000.0f + 3000.0f * s, 2.0f);
    return 0.25f * Bump(s, 1.4f, 0.8f);
  });
  AddRoom(t, 0.6f, 0.7f, 0.3f);
  return Finish("legendary-pasives", std::move(t), 0.02f, 0.2f);
}

engine::AudioClip ComplimentText() {
  // A cheerful jingle: four quick bell notes up the D major chord, the last left to ring.
  Track t(Samples(1.0));
  AddBell(t, 0.00f, 81, 0.6f, 0.15f);  // A5
  AddBell(t, 0.08f, 86, 0.6f, 0.15f);  // D6
  AddBell(t, 0.16f, 90, 0.6f, 0.15f);  // F#6
  AddBell(t, 0.27f, 93, 0.7f, 0.3f);   // A6
  AddBell(t, 0.27f, 86, 0.35f, 0.3f);  // D6 under it
  AddRoom(t, 0.4f, 0.4f, 0.4f);
  return Finish("ComplimentText", std::move(t), 0.001f, 0.1f);
}

engine::AudioClip CoinDrop() {
  // A tiny coin tick: a few high, quickly dying partials of a small metal disc.
  Track t(Samples(0.12));
  AddMode(t, 0, 4200, 1.0f, 0.0003f, 0.022f);
  AddMode(t, 0, 6350, 0.55f, 0.0003f, 0.014f);
  AddMode(t, 0, 2650, 0.3f, 0.0003f, 0.028f);
  AddMode(t, 0, 9100, 0.25f, 0.0002f, 0.007f);
  return Finish("CoinDrop", std::move(t), 0.0003f, 0.02f);
}

struct Recipe {
  const char* name;
  engine::AudioClip (*make)();
};

const Recipe k_recipes[] = {
    {"Button_Press", ButtonPress},
    {"merge", Merge},
    {"icon-grid1", IconGrid},
    {"plop1", Plop},
    {"ship-water-splash2", Splash},
    {"sunken-ship", SunkenShip},
    {"swoop", Swoop},
    {"shot", Shot},
    {"harpoon", Harpoon},
    {"knife-launch1", KnifeLaunch},
    {"enemy_hit", EnemyHit},
    {"explosion", Explosion},
    {"horn", Horn},
    {"win", Win},
    {"defeat", Defeat},
    {"legendary-pasives", LegendaryPassives},
    {"ComplimentText", ComplimentText},
    {"CoinDrop", CoinDrop},
};

}  // namespace

std::vector<engine::AudioClip> MakeEffects() {
  std::vector<engine::AudioClip> clips;
  clips.reserve(std::size(k_recipes));
  for (const Recipe& r : k_recipes) clips.push_back(r.make());
  return clips;
}

engine::AudioClip MakeEffect(const std::string& name) {
  for (const Recipe& r : k_recipes)
    if (name == r.name) return r.make();
  return engine::AudioClip(name, {});
}

const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Recipe& r : k_recipes) n.push_back(r.name);
    return n;
  }();
  return names;
}

}  // namespace sound
