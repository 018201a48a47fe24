#include "Util/ExtensionTools.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A whole decimal 32-bit number: white space around it and one leading sign allowed, nothing
// else (no digit groups, no tags, no letters). False on anything else or out of range.
bool TryParseInt32(std::string_view text, int& value) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  if (begin == end) return false;
  int64_t magnitude = 0;
  for (size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return false;
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > 2147483647LL) return false;
  value = static_cast<int>(signedValue);
  return true;
}

}  // namespace

engine::Rng& ExtensionTools::ShuffleRng() { return engine::Random::Shuffle(); }

namespace {

// The state of one running count. Counts are recycled once their animation has ended, so a
// counter ticking every shot in combat allocates nothing once warm: the animation's callback
// holds only a pointer to its record, which a std::function keeps without allocating.
struct LabelCount {
  engine::Ref<engine::UIText> label;  // a destroyed label is not written
  int from = 0, to = 0;
  engine::Tween tween;  // dead once the count is over: the record is free again
};

LabelCount& FreeCount() {
  static std::vector<std::unique_ptr<LabelCount>> counts;
  for (auto& count : counts)
    if (!count->tween.IsActive()) return *count;
  counts.push_back(std::make_unique<LabelCount>());
  return *counts.back();
}

// The count's value at eased fraction `fraction`, written as plain decimal digits. The value is
// computed in double precision so that every int is exact (not only those a float holds), and
// the last update writes `to` itself.
void WriteCount(const LabelCount& count, float fraction) {
  engine::UIText* label = count.label.Get();
  if (!label) return;
  int value = count.to;
  if (fraction < 1.0f) {
    const double span = double(count.to) - double(count.from);
    value = static_cast<int>(double(count.from) + std::round(span * fraction));
  }
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  label->SetText(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

}  // namespace

engine::Tween ExtensionTools::AnimateNumberLabel(int from, int to, engine::UIText* label,
                                                 float time) {
  if (!label || !label->GetObject()) return engine::Tween();
  LabelCount& count = FreeCount();
  count.label = label;
  count.from = from;
  count.to = to;
  LabelCount* record = &count;
  count.tween = engine::Tweens::Float(0.0f, 1.0f, time, [record](float f) {
                  WriteCount(*record, f);
                }).SetUpdate(true);
  return count.tween;
}

engine::Tween ExtensionTools::AnimateNumberLabel(int to, engine::UIText* label, float time) {
  if (!label) return engine::Tween();
  int from = to;
  if (!TryParseInt32(label->text, from)) from = to;
  return AnimateNumberLabel(from, to, label, time);
}

void ExtensionTools::DrawCircle(engine::Vec3 position, float radius,
                                std::optional<engine::Color> color, int segments) {
  (void)position;
  (void)color;
  if (radius <= 0 || segments < 1) return;
  // Nothing is drawn in the game; a debugging build could outline a polygon of `segments`
  // sides here.
}

std::optional<ExtensionTools::Gradient> ExtensionTools::CreateFlatGradient(
    const std::vector<engine::Color>& colors) {
  if (colors.empty()) return std::nullopt;
  Gradient gradient;
  gradient.mode = Gradient::Mode::Fixed;
  const float step = 1.0f / static_cast<float>(colors.size());
  gradient.colorKeys.reserve(colors.size());
  gradient.alphaKeys.reserve(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) {
    const float time = step * static_cast<float>(i + 1);
    gradient.colorKeys.push_back({colors[i], time});
    gradient.alphaKeys.push_back({colors[i].a, time});
  }
  return gradient;
}

namespace {

// Fixed: the first key at or after t (the last key past the end). Blend: linear between the keys
// around t, flat before the first and after the last.
template <class Key, class V, class Get>
V EvaluateKeys(const std::vector<Key>& keys, float t, bool fixed, V fallback, Get get,
               V (*lerp)(V, V, float)) {
  if (keys.empty()) return fallback;
  if (fixed) {
    for (const Key& k : keys)
      if (t <= k.time) return get(k);
    return get(keys.back());
  }
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return lerp(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}

engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
  return engine::Color::Lerp(a, b, t);
}
float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

engine::Color ExtensionTools::Gradient::Evaluate(float time) const {
  const float t = engine::Clamp01(time);
  const bool fixed = mode == Mode::Fixed;
  engine::Color c = EvaluateKeys(
      colorKeys, t, fixed, engine::Color::White(), [](const ColorKey& k) { return k.color; },
      &LerpColor);
  c.a = EvaluateKeys(
      alphaKeys, t, fixed, 1.0f, [](const AlphaKey& k) { return k.alpha; }, &LerpFloat);
  return c;
}

float ExtensionTools::DistancePointToSegment(engine::Vec3 point, engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = b - a;
  const float lengthSquared = d.SqrLength();
  if (lengthSquared == 0) return (point - a).Length();
  float t = engine::Vec3::Dot(point - a, d) / lengthSquared;
  t = t < 0 ? 0 : std::min(t, 1.0f);
  return (point - (a + d * t)).Length();
}

engine::Vec3 ExtensionTools::GetMidPoint(engine::Vec3 a, engine::Vec3 b) {
  return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}
