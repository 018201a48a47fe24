#pragma once
// "music": the game's background tune, made by code. A relaxed sea shanty in D major, 6/8 at 68
// dotted crotchets a minute, 40 bars (about 70.6 s) in five sections of eight: the tune on a tin
// whistle; again with a plucked arpeggio and a soft drum; a second strain on a reedy concertina
// lead over off-beat chords; a quiet bridge with the tune on the plucked string; the tune once
// more with everything. A plucked bass and a concertina pad carry the harmony throughout.
//
// The clip is a streamed stereo one: nothing of it is held, the band plays the score as the
// clip is read, block by block (about a hundredth of a second of work per second of music).
// It loops seamlessly: the notes and the room's tail still sounding at the end ring on into the
// start of the next time round. Its samples peak near full scale (k_musicGain scales the band to
// that) and its level (k_musicLevel) sets how far under the effects it sits at the game's music
// volume of 0.1.
#include "engine/audio/AudioClip.h"

namespace sound {

// The band's sum to the clip's samples: its peak over a loop is about -1.2 dBFS ...
inline constexpr float k_musicGain = 0.85f;
// ... never over this (the mix's headroom counts on it; a test holds it to that).
inline constexpr float k_musicPeak = 0.9f;
// The clip's level in the mix: at volume 0.1 its RMS sits some 8 dB under the effects' loudness.
inline constexpr float k_musicLevel = 3.1f;

// The tune as a streamed clip (the score is written out at once; nothing is synthesised yet).
engine::AudioClip MakeMusic();

// The tune's grid, for tests: samples per eighth note, bars, and the loop's length in samples.
struct ShantyGrid {
  static constexpr size_t k_eighth = 12970;  // 0.2941 s: 68 dotted crotchets a minute
  static constexpr int k_bars = 40;
  static constexpr size_t k_length = k_eighth * 6 * k_bars;  // 3,112,800 samples, 70.6 s
};

}  // namespace sound
