#pragma once
// The game's sound effects, each made by code from the toolkit in Synth.h: mono, 44100 Hz, 16-bit,
// short, their samples peaking at k_effectPeakDb (near full scale, with no clipping), starting
// and ending on silence. Each clip's Level() places it in the mix: at the volume the game plays
// it at, the loud ones peak around -6 dBFS in each speaker, some 6 to 10 dB over the music bed.
// Every noise source has a fixed seed, so each clip is the same on every run.
//
// The names are the ones the game plays by (SoundManager::Play): "Button_Press", "merge",
// "icon-grid1", "plop1", "ship-water-splash2", "sunken-ship", "swoop", "shot", "harpoon",
// "knife-launch1", "enemy_hit", "explosion", "horn", "win", "defeat", "legendary-pasives",
// "ComplimentText", "CoinDrop".
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sound {

inline constexpr float k_effectPeakDb = -1;  // dBFS: every effect's samples' peak

// Every effect, in the order above.
std::vector<engine::AudioClip> MakeEffects();
// One effect by name (an empty clip of that name when there is no such effect).
engine::AudioClip MakeEffect(const std::string& name);
// The names MakeEffects() makes, in its order.
const std::vector<std::string>& EffectNames();

}  // namespace sound
