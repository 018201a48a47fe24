#pragma once
// Small shared helpers of the game, all class-wide (no instances):
//   - RandomTake: a random pick of several distinct positions of a list (an enemy's special
//     attack choosing its target ships), drawn from the engine's global generator.
//   - Shuffle: a deferred random order of a list (the shop's offers), drawn from the class's own
//     shuffle generator, seeded from the environment (or from --seed) when first used.
//   - AnimateNumberLabel: a label counting to a new whole number (coins, ammunition, gems), on
//     unscaled time so it keeps counting through a pause.
//   - DrawCircle (a debugging hook that draws nothing in the game), CreateFlatGradient,
//     DistancePointToSegment and GetMidPoint.
//
//   auto picks = ExtensionTools::RandomTake(ships, 2);           // at most 2, in random order
//   auto offers = ExtensionTools::Shuffle(drawn).ToList();       // copy once, use the copy
//   ExtensionTools::AnimateNumberLabel(Coins, coinsText, 0.5f);  // counts from what it shows
#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Compat.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class UIText;
}  // namespace engine

class ExtensionTools {
 public:
  ExtensionTools() = delete;

  // A colour gradient of keys over time 0..1. Blend mode Fixed shows each key's colour flat up to
  // and including its time (no blending); Blend interpolates between neighbouring keys.
  struct Gradient {
    enum class Mode { Blend, Fixed };
    struct ColorKey {
      engine::Color color;  // alpha unused: alpha comes from the alpha keys
      float time = 0;       // 0..1
    };
    struct AlphaKey {
      float alpha = 1;
      float time = 0;  // 0..1
    };
    Mode mode = Mode::Blend;
    std::vector<ColorKey> colorKeys;  // ascending time
    std::vector<AlphaKey> alphaKeys;  // ascending time

    // The colour at `time` (clamped to 0..1); white with full alpha when there are no keys.
    engine::Color Evaluate(float time) const;
  };

  // A new list of at most `count` distinct positions of `source`, in random order (a partial
  // Fisher-Yates draw over a copy: exactly min(count, size) draws from engine::Random, the i-th
  // in [i, size)). The source is never changed. count <= 0 or an empty source: empty, no draws.
  template <std::ranges::input_range R>
  static auto RandomTake(const R& source, int count) {
    using T = std::ranges::range_value_t<R>;
    std::vector<T> list(std::ranges::begin(source), std::ranges::end(source));
    const int n = static_cast<int>(list.size());
    const int k = std::max(0, std::min(count, n));
    for (int i = 0; i < k; ++i) {
      const int j = engine::Random::Range(i, n);
      if (j != i) std::swap(list[i], list[j]);
    }
    list.resize(static_cast<size_t>(k));
    return list;
  }

  // The result of Shuffle: the elements of the source in a random order that is drawn anew at
  // every enumeration. Nothing is drawn until ToList (or a range-for) runs; each enumeration
  // gives every element one key from the shuffle generator, in source order, uniform in
  // [0, 2147483647), and orders the elements by key with a stable sort (equal keys keep source
  // order). Copy the result into a list once (ToList) and use only that copy.
  //
  // The sequence keeps its own copy of the source, so it stays valid however long it is kept.
  template <class T>
  class ShuffledSequence {
   public:
    explicit ShuffledSequence(std::vector<T> source) : _source(std::move(source)) {}

    // Enumerates once: a new random order of the elements.
    std::vector<T> ToList() const {
      std::vector<std::pair<int, size_t>> keys;
      keys.reserve(_source.size());
      for (size_t i = 0; i < _source.size(); ++i) keys.emplace_back(NextShuffleKey(), i);
      compat::StableSortBy(keys, &std::pair<int, size_t>::first);
      std::vector<T> out;
      out.reserve(_source.size());
      for (const auto& key : keys) out.push_back(_source[key.second]);
      return out;
    }

    // Range-for support: each loop enumerates once (begin draws the order, end closes it).
    auto begin() const {
      _enumeration = ToList();
      return _enumeration.cbegin();
    }
    auto end() const { return _enumeration.cend(); }

    size_t size() const { return _source.size(); }

   private:
    std::vector<T> _source;
    mutable std::vector<T> _enumeration;
  };

  template <std::ranges::input_range R>
  static auto Shuffle(const R& source) {
    using T = std::ranges::range_value_t<R>;
    return ShuffledSequence<T>(
        std::vector<T>(std::ranges::begin(source), std::ranges::end(source)));
  }

  // Counts `label` from `from` to `to` over `time` seconds of unscaled time with the animation
  // layer's default easing, writing the current value in plain decimal digits ("-7", "1250") at
  // every update, the last one included (which writes `to` exactly). The label is not touched
  // until the first update; hiding it does not stop the count; a new call does not stop one that
  // is running. If the label's object is destroyed the count goes on writing nothing. A null
  // label starts nothing (the returned handle is dead). Once as many counts have run at once as
  // will ever run together, a new count allocates nothing (the ammunition counter ticks on
  // every shot of a wave).
  static engine::Tween AnimateNumberLabel(int from, int to, engine::UIText* label, float time);
  // Counts from the number the label shows now (a decimal 32-bit integer with an optional sign
  // and surrounding white space) to `to`; when the label shows anything else ("1,200", "x3", ""),
  // it shows `to` from the first update on.
  static engine::Tween AnimateNumberLabel(int to, engine::UIText* label, float time);

  // A debugging hook: in the game it draws nothing. Returns at once when radius <= 0 or
  // segments < 1. The drag code calls it with radius 0.4 or 1.2 (world units) and 8 segments.
  static void DrawCircle(engine::Vec3 position, float radius,
                         std::optional<engine::Color> color = std::nullopt, int segments = 8);

  // A gradient of equal flat bands (mode Fixed): with n colours, key i at time (1/n) x (i + 1)
  // carries colour i and its alpha, so colour i covers (i/n, (i+1)/n] and colour 0 also time 0.
  // An empty list gives none.
  static std::optional<Gradient> CreateFlatGradient(const std::vector<engine::Color>& colors);

  // Distance in 3D from `point` to the segment a-b (to a when a == b).
  static float DistancePointToSegment(engine::Vec3 point, engine::Vec3 a, engine::Vec3 b);
  static engine::Vec3 GetMidPoint(engine::Vec3 a, engine::Vec3 b);

 private:
  // The shuffle generator: made on first use, seeded from the environment, never re-seeded.
  static engine::Rng& ShuffleRng();
  // A key in [0, 2147483647) from the shuffle generator.
  static int NextShuffleKey() { return ShuffleRng().Range(0, 2147483647); }
};
