/*
 * Produces random numbers from small generator objects and hands out their seeds. Two shared
 * generators are made at first use, and the seed base and counter kept here decide whether new
 * seeds repeat from run to run or come from the system.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <optional>
#include <random>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

bool g_seeded = false;
uint64_t g_seedBase = 0;
uint64_t g_seedCounter = 0;
std::optional<Rng> g_global;  // made at first use in a run
std::optional<Rng> g_shuffle;
}  // namespace

void Rng::Seed(uint64_t seed) {
  uint64_t x = seed;
  // Consecutive SplitMix outputs spread even a seed of 0 over the state; xoshiro would stay stuck
  // at an all-zero state.
  for (auto& s : _s) s = SplitMix(x);
}

Rng Rng::FromEnvironment() { return Rng(Random::EnvironmentSeed()); }

uint32_t Rng::NextU32() {
  // xoshiro256**
  uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return uint32_t(result >> 32);
}

int Rng::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because maxExclusive - min can overflow an int.
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
  // Lemire's multiply-shift with rejection: unbiased.
  uint64_t m = uint64_t(NextU32()) * span;
  uint32_t low = uint32_t(m);
  if (low < span) {
    // This is 2^32 mod span, 4 for a span of 6: low words 0 to 3 are drawn again, leaving each
    // result equally many draws. A draw of 3000000000 gives high word 4.
    uint32_t threshold = uint32_t(-uint32_t(span)) % uint32_t(span);
    while (low < threshold) {
      m = uint64_t(NextU32()) * span;
      low = uint32_t(m);
    }
  }
  return int(int64_t(min) + int64_t(m >> 32));
}

float Rng::Range(float min, float max) {
  float t = float(double(NextU32()) / 4294967295.0);
  return min + (max - min) * t;
}

Vec3 Rng::OnUnitSphere() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
    float l2 = x * x + y * y + z * z;
    // Points outside the ball would favour the cube's corners, and points near the centre cannot
    // be normalised reliably. The number of draws used therefore varies.
    if (l2 > 1e-6f && l2 <= 1.0f) {
      float inv = 1.0f / std::sqrt(l2);
      return {x * inv, y * inv, z * inv};
    }
  }
}

Rng& Random::Global() {
  if (!g_global) g_global.emplace(EnvironmentSeed());
  return *g_global;
}

Rng& Random::Shuffle() {
  if (!g_shuffle) g_shuffle.emplace(EnvironmentSeed());
  return *g_shuffle;
}

void Random::SeedEverything(uint64_t seed) {
  g_seeded = true;
  g_seedBase = seed;
  g_seedCounter = 0;
  g_global.emplace(seed);
  g_shuffle.reset();
}

void Random::Reset(const uint64_t* seed) {
  if (seed) {
    SeedEverything(*seed);
    return;
  }
  g_seeded = false;
  g_seedBase = 0;
  g_seedCounter = 0;
  g_global.reset();
  g_shuffle.reset();
}

uint64_t Random::EnvironmentSeed() {
  if (g_seeded) {
    // The counter makes each seed depend on the order of requests, so adding a request shifts the
    // seeds after it.
    uint64_t x = g_seedBase ^ (0xA0761D6478BD642Full * ++g_seedCounter);
    return SplitMix(x);
  }
  std::random_device rd;
  uint64_t t = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return (uint64_t(rd()) << 32) ^ rd() ^ t;
}

}  // namespace engine
