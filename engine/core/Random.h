#pragma once
// Random sources. `Random` is the engine's global generator (the game's default source).
// `Rng` is a generator object for the separate sources (the shuffle generator, the wave
// generator seeded from the stage, the board's obstacle generator).
// Without --seed, generators made with Rng::FromEnvironment() are seeded from the environment;
// with --seed N (Random::SeedEverything) each such generator gets a seed derived from N and the
// order of creation, so a run can be replayed exactly.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  static Rng FromEnvironment();
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Integer in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  Vec3 OnUnitSphere();

 private:
  uint64_t _s[4];
};

class Random {
 public:
  static Rng& Global();
  // The shuffle generator: seeded from the environment at its first use in a run.
  static Rng& Shuffle();
  static void InitState(uint64_t seed) { Global().Seed(seed); }
  static int Range(int min, int maxExclusive) { return Global().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Global().Range(min, max); }
  static float Value() { return Global().Value(); }
  static Vec3 OnUnitSphere() { return Global().OnUnitSphere(); }

  // --seed: seeds the global generator and every later environment-seeded generator.
  static void SeedEverything(uint64_t seed);
  // Back to a fresh process: without a seed the global generator and every later one are seeded
  // from the environment again; with one, as SeedEverything.
  static void Reset(const uint64_t* seed);
  // A seed for a new environment-seeded generator.
  static uint64_t EnvironmentSeed();
};

}  // namespace engine
