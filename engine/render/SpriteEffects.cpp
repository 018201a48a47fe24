#include "engine/render/SpriteEffects.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Context.h"

namespace engine {

namespace {

struct Key {
  uint64_t texture;
  int x, y, w, h;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(uint32_t(k.x)) << 32 | uint32_t(k.y)) + 0x632BE59BD9B4E019ull + (h << 6);
    h ^= (uint64_t(uint32_t(k.w)) << 32 | uint32_t(k.h)) + 0x8CB92BA72F3D8DD7ull + (h >> 2);
    return size_t(h);
  }
};
struct Entry {
  std::weak_ptr<Texture> source;
  std::shared_ptr<Texture> made[3];
  int pad = 0;
};
// In the engine's context (engine/core/Context.h): a run's pictures go with it.
std::unordered_map<Key, Entry, KeyHash>& Cache() {
  return Context::Current().Get<std::unordered_map<Key, Entry, KeyHash>>();
}
constexpr size_t k_sweepAbove = 256;

// Alpha of the sprite's rectangle at (x, y) in rectangle pixels; 0 outside. `img` holds the
// rectangle's pixels alone (its page may have let its own go: then that sprite is painted again).
struct Coverage {
  const Image& img;
  RectInt r;  // the rectangle's size (its origin is the image's)
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= r.w || y >= r.h || x >= img.width || y >= img.height) return 0;
    return img.At(x, y)[3] / 255.0f;
  }
};

Image WhiteImage(int w, int h) {
  Image out;
  out.width = w;
  out.height = h;
  out.rgba.assign(size_t(w) * h * 4, 255);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 0;
  return out;
}

Image MakeSilhouette(const Coverage& c) {
  Image out = WhiteImage(c.r.w, c.r.h);
  for (int y = 0; y < c.r.h; ++y)
    for (int x = 0; x < c.r.w; ++x) out.At(x, y)[3] = uint8_t(std::lround(c.At(x, y) * 255));
  return out;
}

// A soft band of `radius` pixels: outer = (1 - a) * max over the disc of a, inner = a * max over
// the disc of (1 - a). The disc weight falls off over the last pixel, so the band is smooth.
Image MakeRing(const Coverage& c, int radius, bool outer, int pad) {
  Image out = WhiteImage(c.r.w + 2 * pad, c.r.h + 2 * pad);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sx = x - pad, sy = y - pad;
      float self = c.At(sx, sy);
      float base = outer ? 1 - self : self;
      if (base <= 0) continue;
      float best = 0;
      for (int dy = -radius; dy <= radius && best < 1; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          float w = Clamp01(float(radius) + 0.5f - std::sqrt(float(dx * dx + dy * dy)));
          if (w <= best) continue;
          float a = c.At(sx + dx, sy + dy);
          float v = (outer ? a : 1 - a) * w;
          best = std::max(best, v);
        }
      }
      out.At(x, y)[3] = uint8_t(std::lround(Clamp01(base * best) * 255));
    }
  }
  return out;
}

void Sweep() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();)
    it = it->second.source.expired() ? cache.erase(it) : std::next(it);
}

}  // namespace

int SpriteEffects::RingWidth(const Sprite& sprite) {
  return std::clamp(int(std::lround(sprite.pixelsPerUnit * 0.05f)), 2, 10);
}

const Texture* SpriteEffects::Get(const Sprite& sprite, Kind kind, int& pad) {
  pad = 0;
  if (!sprite.texture || sprite.rect.w <= 0 || sprite.rect.h <= 0) return nullptr;
  auto& cache = Cache();
  Key key{sprite.texture->Id(), sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h};
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() >= k_sweepAbove) Sweep();
    it = cache.emplace(key, Entry{}).first;
    it->second.source = sprite.texture;
  }
  Entry& e = it->second;
  int slot = int(kind);
  if (!e.made[slot]) {
    const int radius = RingWidth(sprite);
    if (kind == Kind::OuterRing) e.pad = radius;
    // Made from the sprite's coverage, which its page keeps when it lets its pixels go; made
    // again the same way if the derived texture is ever uploaded anew after its own went.
    auto make = [source = std::weak_ptr<Texture>(sprite.texture), rect = sprite.rect, kind,
                 radius](Image& out) {
      const std::shared_ptr<Texture> tex = source.lock();
      if (!tex) return;
      Image region;
      tex->RegionImage(rect, region);
      Coverage c{region, {0, 0, rect.w, rect.h}};
      switch (kind) {
        case Kind::Silhouette:
          out = MakeSilhouette(c);
          break;
        case Kind::InnerRing:
          out = MakeRing(c, radius, false, 0);
          break;
        case Kind::OuterRing:
          out = MakeRing(c, radius, true, radius);
          break;
      }
    };
    Image img;
    make(img);
    e.made[slot] = std::make_shared<Texture>(std::move(img));
    e.made[slot]->SetRemake(make);
  }
  if (kind == Kind::OuterRing) pad = e.pad;
  return e.made[slot].get();
}

size_t SpriteEffects::CacheSize() { return Cache().size(); }
void SpriteEffects::Clear() { Cache().clear(); }

}  // namespace engine
