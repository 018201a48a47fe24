#pragma once
// "music": the game's background tune, made by code. A relaxed sea shanty in D major, 6/8 at 68
// dotted crotchets a minute, 40 bars (about 70.6 s) in five sections of eight: the tune on a tin
// whistle; again with a plucked arpeggio and a soft drum; a second strain on a reedy concertina
// lead over off-beat chords; a quiet bridge with the tune on the plucked string; the tune once
// more with everything. A plucked bass and a concertina pad carry the harmony throughout.
//
// The clip is stereo and loops seamlessly: notes and the room's tail that run past the end are
// folded back onto the start, so the last bar flows into the first with no seam. Like the
// effects it is made near full scale (k_musicPeakDb) and is meant to play at volume 0.1 under
// everything.
#include <atomic>

#include "engine/audio/AudioClip.h"

namespace sound {

inline constexpr float k_musicPeakDb = -1;  // dBFS: the music's peak

// Makes the tune (about 0.5 s of work on two threads). With `stop`, returns an empty clip soon
// after it turns true.
engine::AudioClip MakeMusic(const std::atomic<bool>* stop = nullptr);

// The tune's grid, for tests: samples per eighth note, bars, and the loop's length in samples.
struct ShantyGrid {
  static constexpr size_t k_eighth = 12970;  // 0.2941 s: 68 dotted crotchets a minute
  static constexpr int k_bars = 40;
  static constexpr size_t k_length = k_eighth * 6 * k_bars;  // 3,112,800 samples, 70.6 s
};

}  // namespace sound
