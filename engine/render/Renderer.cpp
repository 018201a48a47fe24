#include "engine/render/Renderer.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/WholeFile.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlCallLog.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TextEngine.h"
#include "engine/render/Visual.h"

namespace engine {

namespace {

Renderer* s_current = nullptr;

uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

SDL_BlendMode ToSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Fills the colour of fully transparent texels from their visible neighbours (two texels deep),
// so linear filtering at a sprite's edge blends towards the sprite's own colour instead of
// towards the black of "transparent black". Alpha is untouched.
// The two buffers are scratch kept by the caller, so a warm upload allocates nothing: `known`
// (a byte a texel) and `rows` (three rows).
// `out` holds the w x h texels and is bled in place.
void BleedInPlace(int w, int h, std::vector<uint8_t>& out, std::vector<uint8_t>& known,
                  std::vector<uint8_t>& rows) {
  known.assign(size_t(w) * h, 0);
  for (size_t i = 0; i < known.size(); ++i) known[i] = out[i * 4 + 3] > 0;
  // Each pass reads what was known before it: the rows above and at the one being filled are
  // kept as they were before the pass changed them (the row below is not changed yet).
  rows.assign(size_t(w) * 3, 0);
  uint8_t* above = rows.data();
  uint8_t* mid = above + w;
  uint8_t* near = mid + w;  // per column: whether this row or the ones above and below know it
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y) {
      uint8_t* row = known.data() + size_t(y) * w;
      std::swap(above, mid);  // the row above as it was before this pass
      std::copy_n(row, w, mid);
      const uint8_t* up = y > 0 ? above : mid;
      const uint8_t* down = y + 1 < h ? row + w : mid;
      for (int x = 0; x < w; ++x) near[x] = uint8_t(up[x] | mid[x] | down[x]);
      for (int x = 0; x < w; ++x) {
        if (mid[x]) continue;
        if (!(near[x] | (x > 0 ? near[x - 1] : 0) | (x + 1 < w ? near[x + 1] : 0))) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          const int yy = y + dy;
          if (yy < 0 || yy >= h) continue;
          const uint8_t* before = dy < 0 ? up : dy == 0 ? mid : down;
          for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx;
            if (xx < 0 || xx >= w || (dx == 0 && dy == 0) || !before[xx]) continue;
            const size_t j = size_t(yy) * w + xx;
            r += out[j * 4 + 0];
            g += out[j * 4 + 1];
            b += out[j * 4 + 2];
            ++n;
          }
        }
        if (n == 0) continue;
        const size_t i = size_t(y) * w + x;
        out[i * 4 + 0] = uint8_t(r / n);
        out[i * 4 + 1] = uint8_t(g / n);
        out[i * 4 + 2] = uint8_t(b / n);
        row[x] = 1;
      }
    }
  }
}

void BleedEdges(const Image& src, std::vector<uint8_t>& out, std::vector<uint8_t>& known,
                std::vector<uint8_t>& before) {
  out.assign(src.rgba.begin(), src.rgba.end());
  BleedInPlace(src.width, src.height, out, known, before);
}

// Resamples a w x h RGBA piece whose rows are `stride` texels apart to dw x dh, filtering
// linearly between the texels nearest each target pixel's centre, as a linear-filtered draw of
// the piece at that size does. `columns` is scratch.
void Stretch(const uint8_t* src, int w, int h, int stride, uint8_t* dst, int dw, int dh,
             std::vector<std::pair<int, float>>& columns) {
  auto sample = [](int target, int size, int source) {
    float f = (float(target) + 0.5f) * float(size) / float(source) - 0.5f;
    f = std::clamp(f, 0.0f, float(size - 1));
    int i = std::min(int(f), size - 1);
    return std::pair<int, float>{i, f - float(i)};
  };
  columns.resize(size_t(dw));
  for (int x = 0; x < dw; ++x) columns[size_t(x)] = sample(x, w, dw);
  for (int y = 0; y < dh; ++y) {
    auto [y0, wy] = sample(y, h, dh);
    const int y1 = std::min(y0 + 1, h - 1);
    const uint8_t* top = src + size_t(y0) * stride * 4;
    const uint8_t* bottom = src + size_t(y1) * stride * 4;
    uint8_t* out = dst + size_t(y) * dw * 4;
    for (int x = 0; x < dw; ++x) {
      auto [x0, wx] = columns[size_t(x)];
      const int x1 = std::min(x0 + 1, w - 1);
      for (int c = 0; c < 4; ++c) {
        float t = top[x0 * 4 + c] + (top[x1 * 4 + c] - top[x0 * 4 + c]) * wx;
        float b = bottom[x0 * 4 + c] + (bottom[x1 * 4 + c] - bottom[x0 * 4 + c]) * wx;
        out[x * 4 + c] = uint8_t(std::lround(t + (b - t) * wy));
      }
    }
  }
}

// SDL keeps the commands of a frame in a list that grows to the most it has held between two
// flushes (a read-back or a present), and their vertices in a buffer that grows the same way.
// Both are grown here once, past what a busy frame queues, so no frame grows them later.
// Nothing is drawn: every point lies off the target.
constexpr int k_warmCommands = 16384;   // up to 3 a call: a frame of over 5000 calls
constexpr int k_warmVertices = 131072;  // a frame's triangles and GPU batches
void WarmSdlQueue(SDL_Renderer* r) {
  Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
  SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(r, &mode);
  for (int i = 0; i < k_warmCommands / 2; ++i) {
    SDL_SetRenderDrawColor(r, Uint8(i & 1), 0, 0, 0);  // a colour change is a command too
    SDL_RenderDrawPointF(r, -64.0f, -64.0f);
  }
  std::vector<SDL_Vertex> off(k_warmVertices, SDL_Vertex{{-64.0f, -64.0f}, {0, 0, 0, 0}, {0, 0}});
  SDL_RenderGeometry(r, nullptr, off.data(), int(off.size()), nullptr, 0);
  SDL_RenderFlush(r);
  SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
  SDL_SetRenderDrawBlendMode(r, mode);
}

// Map entries are kept when erased and given to the next insert, so a map at its working size
// inserts without allocating (its buckets are reserved up front).
template <class Map>
void InsertReusing(Map& map, std::vector<typename Map::node_type>& spare,
                   const typename Map::key_type& key, const typename Map::mapped_type& value) {
  if (spare.empty()) {
    map.emplace(key, value);
    return;
  }
  typename Map::node_type node = std::move(spare.back());
  spare.pop_back();
  node.key() = key;
  node.mapped() = value;
  map.insert(std::move(node));
}

// SDL's software triangle rasteriser (2.26) finds each texel with a 32-bit product of the
// triangle's doubled area (in half pixels) and a texel coordinate: a triangle a few hundred
// pixels across that reads far into a large atlas page overflows it and reads outside the
// page (a crash), or draws a wrong triangle (a diagonal edge through a large picture). On that
// renderer, triangles are first cut to the output and then split at their edges' midpoints
// until every product fits with room to spare; a split keeps the picture, since texture
// coordinates and colours are interpolated linearly either way.
constexpr float k_clipMargin = 0;                   // pixels round the output kept uncut
constexpr double k_productLimit = double(1 << 29);  // a quarter of the 32-bit range
constexpr int k_maxSplits = 10;  // depth of midpoint splits (4^10 pieces at the most)

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(x + (float(y) - float(x)) * t)); };
  SDL_Vertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t,
                a.position.y + (b.position.y - a.position.y) * t};
  v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  return v;
}

// Appends to `out` the triangles of `in` (indexed when `idx` has any) cut to `box`. Returns
// false, appending nothing, when every triangle already lies within it.
// The rasteriser's product for one triangle: its doubled area in half pixels times its largest
// texel coordinate.
double RasterProduct(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW,
                     int texH) {
  const double area =
      std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                double(b.position.y - a.position.y) * (c.position.x - a.position.x)) *
      4.0;
  double texel = 1;
  for (const SDL_Vertex* v : {&a, &b, &c})
    texel = std::max({texel, std::fabs(double(v->tex_coord.x) * texW) + 1,
                      std::fabs(double(v->tex_coord.y) * texH) + 1});
  return area * texel;
}

// Appends the triangle (a, b, c) to `out`, split at its edges' midpoints until each piece's
// product fits.
void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH,
                 int depth, std::vector<SDL_Vertex>& out) {
  if (depth >= k_maxSplits || RasterProduct(a, b, c, texW, texH) < k_productLimit) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    return;
  }
  const SDL_Vertex ab = Lerp(a, b, 0.5f), bc = Lerp(b, c, 0.5f), ca = Lerp(c, a, 0.5f);
  AppendSplit(a, ab, ca, texW, texH, depth + 1, out);
  AppendSplit(ab, b, bc, texW, texH, depth + 1, out);
  AppendSplit(ca, bc, c, texW, texH, depth + 1, out);
  AppendSplit(ab, bc, ca, texW, texH, depth + 1, out);
}

// Appends to `out` the triangles of `in` (indexed when `idx` has any) cut to `box` and split
// for the software rasteriser (a texture of texW x texH texels; 0 x 0 for none). Returns false,
// appending nothing, when every triangle already lies within the box and needs no split.
bool PrepareSoftwareTriangles(const std::vector<SDL_Vertex>& in, const std::vector<int>& idx,
                              const SDL_FRect& box, int texW, int texH,
                              std::vector<SDL_Vertex>& out) {
  const float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
  const size_t count = idx.empty() ? in.size() : idx.size();
  auto at = [&](size_t i) -> const SDL_Vertex& { return in[idx.empty() ? i : size_t(idx[i])]; };
  bool inside = true;
  for (const SDL_Vertex& v : in) {
    if (v.position.x < x0 || v.position.x > x1 || v.position.y < y0 || v.position.y > y1) {
      inside = false;
      break;
    }
  }
  if (inside) {
    bool fits = true;
    for (size_t t = 0; t + 2 < count && fits; t += 3)
      fits = RasterProduct(at(t), at(t + 1), at(t + 2), texW, texH) < k_productLimit;
    if (fits) return false;
  }
  for (size_t t = 0; t + 2 < count; t += 3) {
    // Sutherland-Hodgman against the four edges; a triangle cut by a rectangle has at most 7
    // corners.
    std::array<SDL_Vertex, 8> a, b;
    int n = 3;
    for (int k = 0; k < 3; ++k) a[k] = at(t + k);
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
      auto dist = [edge, x0, y0, x1, y1](const SDL_Vertex& v) {
        switch (edge) {
          case 0:
            return v.position.x - x0;
          case 1:
            return x1 - v.position.x;
          case 2:
            return v.position.y - y0;
          default:
            return y1 - v.position.y;
        }
      };
      int m = 0;
      for (int k = 0; k < n; ++k) {
        const SDL_Vertex& p = a[k];
        const SDL_Vertex& q = a[(k + 1) % n];
        const float dp = dist(p), dq = dist(q);
        if (dp >= 0) b[m++] = p;
        if ((dp >= 0) != (dq >= 0)) b[m++] = Lerp(p, q, dp / (dp - dq));
      }
      n = m;
      a = b;
    }
    for (int k = 1; k + 1 < n; ++k) AppendSplit(a[0], a[k], a[k + 1], texW, texH, 0, out);
  }
  return true;
}

// Where a texture can be seen, in blocks of k_block x k_block texels: a block is "seen" when any
// of its texels has some alpha, "solid" when all of them have full alpha (a block cut by the
// texture's edge is never solid). Made once at upload, so a GPU renderer can leave out the clear
// margins of a picture and draw its solid middle without blending: fewer pixels filled, and
// those without reading what is under them, for the same picture.
struct Coverage {
  static constexpr int k_block = 4;
  int cols = 0, rows = 0, words = 0;
  std::vector<uint64_t> seen, solid;  // rows x words bits, block x at bit x % 64 of word x / 64

  void Make(const uint8_t* rgba, int w, int h) {
    cols = (w + k_block - 1) / k_block;
    rows = (h + k_block - 1) / k_block;
    words = (cols + 63) / 64;
    seen.assign(size_t(rows) * words, 0);
    solid.assign(size_t(rows) * words, 0);
    // Per block of a row of blocks: its texels' words ORed (any alpha) and ANDed (all full).
    std::vector<uint32_t> any(static_cast<size_t>(cols)), all(static_cast<size_t>(cols));
    constexpr uint32_t k_alpha = 0xffu << 24;  // RGBA bytes read as a little-endian word
    for (int by = 0; by < rows; ++by) {
      std::fill(any.begin(), any.end(), 0u);
      std::fill(all.begin(), all.end(), ~0u);
      const int y0 = by * k_block, y1 = std::min(h, y0 + k_block);
      for (int y = y0; y < y1; ++y) {
        const uint8_t* row = rgba + size_t(y) * w * 4;
        for (int x = 0; x < w; ++x) {
          uint32_t texel;
          std::memcpy(&texel, row + size_t(x) * 4, 4);
          if constexpr (SDL_BYTEORDER == SDL_BIG_ENDIAN) texel = SDL_Swap32(texel);
          any[size_t(x / k_block)] |= texel;
          all[size_t(x / k_block)] &= texel;
        }
      }
      uint64_t* seenRow = &seen[size_t(by) * words];
      uint64_t* solidRow = &solid[size_t(by) * words];
      const bool fullRows = y1 - y0 == k_block;
      for (int bx = 0; bx < cols; ++bx) {
        const bool fullCols = (bx + 1) * k_block <= w;
        if (any[size_t(bx)] & k_alpha) seenRow[bx / 64] |= uint64_t(1) << (bx % 64);
        if (fullRows && fullCols && (all[size_t(bx)] & k_alpha) == k_alpha)
          solidRow[bx / 64] |= uint64_t(1) << (bx % 64);
      }
    }
  }
  // The bits of the blocks bx0..bx1-1 that fall in the row's word `word`.
  static uint64_t Mask(int word, int bx0, int bx1) {
    const int lo = std::max(bx0 - word * 64, 0), hi = std::min(bx1 - word * 64, 64);
    if (hi <= lo) return 0;
    const uint64_t upper = hi == 64 ? ~uint64_t(0) : (uint64_t(1) << hi) - 1;
    return upper & ~((uint64_t(1) << lo) - 1);
  }
  // The blocks bx0..bx1-1 x by0..by1-1 that are seen: their bounds in blocks, false when none is.
  bool SeenBounds(int bx0, int by0, int bx1, int by1, int out[4]) const {
    bx0 = std::max(bx0, 0), by0 = std::max(by0, 0);
    bx1 = std::min(bx1, cols), by1 = std::min(by1, rows);
    int top = -1, bottom = -1, left = cols, right = -1;
    for (int by = by0; by < by1; ++by) {
      const uint64_t* row = &seen[size_t(by) * words];
      for (int wd = bx0 / 64; wd <= (bx1 - 1) / 64 && wd < words; ++wd) {
        const uint64_t bits = row[wd] & Mask(wd, bx0, bx1);
        if (!bits) continue;
        if (top < 0) top = by;
        bottom = by;
        left = std::min(left, wd * 64 + __builtin_ctzll(bits));
        right = std::max(right, wd * 64 + 63 - __builtin_clzll(bits));
      }
    }
    if (top < 0) return false;
    out[0] = left, out[1] = top, out[2] = right + 1, out[3] = bottom + 1;
    return true;
  }
  // Whether every block bx0..bx1-1 x by0..by1-1 is solid.
  bool AllSolid(int bx0, int by0, int bx1, int by1) const {
    if (bx0 < 0 || by0 < 0 || bx1 > cols || by1 > rows || bx1 <= bx0 || by1 <= by0) return false;
    for (int by = by0; by < by1; ++by) {
      const uint64_t* row = &solid[size_t(by) * words];
      for (int wd = bx0 / 64; wd <= (bx1 - 1) / 64; ++wd) {
        const uint64_t mask = Mask(wd, bx0, bx1);
        if ((row[wd] & mask) != mask) return false;
      }
    }
    return true;
  }
};

// What of a source rectangle (texels, origin top-left) a linear-filtered draw can show: `seen`
// holds every point whose sample has any alpha (empty when there is none), and `solid`, when
// `hasSolid`, a part of it where every sample has full alpha.
struct Trim {
  bool known = false;  // false: nothing is known of the texture, draw the whole rectangle
  bool empty = false;
  bool hasSolid = false;
  Rect seen, solid;
};

constexpr int k_solidInset = 3;

Trim TrimOf(const Coverage& c, const Rect& s) {
  Trim t;
  t.known = true;
  constexpr int B = Coverage::k_block;
  const float x0 = s.x, y0 = s.y, x1 = s.x + s.width, y1 = s.y + s.height;
  // A sample at u takes the texels within a texel of it, so the texels a texel outside the
  // rectangle count too, and what is seen reaches a texel past the seen texels (plus the half
  // texel the filter spans, rounded to a whole one).
  int b[4];
  if (!c.SeenBounds(int(std::floor((x0 - 1) / B)), int(std::floor((y0 - 1) / B)),
                    int(std::ceil((x1 + 1) / B)), int(std::ceil((y1 + 1) / B)), b)) {
    t.empty = true;
    return t;
  }
  const float sx0 = std::max(x0, float(b[0] * B - 1)), sy0 = std::max(y0, float(b[1] * B - 1));
  const float sx1 = std::min(x1, float(b[2] * B + 1)), sy1 = std::min(y1, float(b[3] * B + 1));
  if (sx1 <= sx0 || sy1 <= sy0) {
    t.empty = true;
    return t;
  }
  t.seen = {sx0, sy0, sx1 - sx0, sy1 - sy0};
  // The solid middle: the whole blocks inside what is seen, or inside it less a soft rim of up
  // to k_solidInset blocks all round, when all of them are solid; less the texel round them
  // that a sample there also reads.
  for (int inset = 0; inset <= k_solidInset; ++inset) {
    const int cx0 = int(std::ceil(sx0 / B)) + inset, cy0 = int(std::ceil(sy0 / B)) + inset;
    const int cx1 = int(std::floor(sx1 / B)) - inset, cy1 = int(std::floor(sy1 / B)) - inset;
    if (cx1 - cx0 < 2 || cy1 - cy0 < 2) break;
    if (!c.AllSolid(cx0, cy0, cx1, cy1)) continue;
    t.hasSolid = true;
    t.solid = {float(cx0 * B + 1), float(cy0 * B + 1), float((cx1 - cx0) * B - 2),
               float((cy1 - cy0) * B - 2)};
    break;
  }
  return t;
}
}  // namespace

struct Renderer::Impl {
  struct Tex {
    SDL_Texture* sdl = nullptr;
    uint64_t lastFrame = 0;
    int w = 0, h = 0, variant = 0;
    uint64_t version = 0;  // the Texture's Version() uploaded
  };
  using TextureMap = std::unordered_map<uint64_t, Tex>;
  TextureMap textures;
  std::vector<TextureMap::node_type> textureNodes;
  std::vector<uint8_t> pixels, known, bleedRows;

  // Released textures of up to k_spareTexels texels, kept (oldest first, at most
  // k_spareBytes in all) and handed to the next upload of the same size and variant: pieces
  // kept at a drawn size come and go as a creature breathes or a number changes, and SDL
  // allocates for every texture it makes.
  struct Spare {
    SDL_Texture* sdl;
    int w, h, variant;
  };
  static constexpr int k_spareTexels = 512 * 512;
  static constexpr size_t k_spareBytes = size_t(16) << 20;
  static constexpr size_t k_sparesMax = 1024;
  std::vector<Spare> spares;
  size_t spareBytes = 0;

  SDL_Texture* Make(SDL_Renderer* r, int w, int h, int variant) {
    for (size_t i = spares.size(); i-- > 0;) {
      const Spare& s = spares[i];
      if (s.w != w || s.h != h || s.variant != variant) continue;
      SDL_Texture* tex = s.sdl;
      spareBytes -= size_t(w) * h * 4;
      spares.erase(spares.begin() + std::ptrdiff_t(i));
      return tex;
    }
    // Streaming on the software renderer, whose textures are plain surfaces: locking one reads
    // its pixels in place, so a page's copies and kept pieces are made from the one uploaded.
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
  }
  // The texture of the kept copy least recently drawn, not drawn in the last k_takenIdle
  // frames, of at least w x h and at most twice that (w and h become its size): a health bar
  // that shrinks leaves the copy of its last width idle at once, and the new width takes it
  // instead of a new texture (which SDL allocates).
  static constexpr uint64_t k_takenIdle = 1;
  SDL_Texture* TakeIdleKept(int& w, int& h, int variant, uint64_t frame) {
    auto oldest = resampled.end();
    for (auto it = resampled.begin(); it != resampled.end(); ++it) {
      const Tex& t = it->second;
      if (t.variant != variant || t.w < w || t.h < h || t.w > 2 * w || t.h > 2 * h ||
          t.lastFrame + k_takenIdle >= frame)
        continue;
      if (oldest == resampled.end() || t.lastFrame < oldest->second.lastFrame) oldest = it;
    }
    if (oldest == resampled.end()) return nullptr;
    SDL_Texture* tex = oldest->second.sdl;
    w = oldest->second.w;
    h = oldest->second.h;
    resampledNodes.push_back(resampled.extract(oldest));
    return tex;
  }
  // A spare of at least w x h and at most twice that, of `variant` (w and h become its size).
  SDL_Texture* TakeSpare(int& w, int& h, int variant) {
    for (size_t i = spares.size(); i-- > 0;) {
      const Spare& s = spares[i];
      if (s.variant != variant || s.w < w || s.h < h || s.w > 2 * w || s.h > 2 * h) continue;
      SDL_Texture* tex = s.sdl;
      w = s.w;
      h = s.h;
      spareBytes -= size_t(w) * h * 4;
      spares.erase(spares.begin() + std::ptrdiff_t(i));
      return tex;
    }
    return nullptr;
  }
  void Release(const Tex& t) {
    if (!t.sdl) return;
    if (t.w * t.h > k_spareTexels) {
      SDL_DestroyTexture(t.sdl);
      return;
    }
    if (spares.size() >= k_sparesMax) DropOldestSpare();
    spares.push_back({t.sdl, t.w, t.h, t.variant});
    spareBytes += size_t(t.w) * t.h * 4;
    while (spareBytes > k_spareBytes) DropOldestSpare();
  }
  // A kept copy's texture size: its drawn size rounded up to a step that grows with it.
  static int Bucket(int n) {
    const int step = n <= 64 ? 8 : n <= 256 ? 32 : 64;
    return (n + step - 1) / step * step;
  }
  void DropOldestSpare() {
    const Spare& s = spares.front();
    spareBytes -= size_t(s.w) * s.h * 4;
    SDL_DestroyTexture(s.sdl);
    spares.erase(spares.begin());
  }
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  std::vector<SDL_Vertex> clipped;  // software renderer: triangles cut to the output
  // Batches not yet sent to SDL (GPU renderers), oldest first: a piece joins the newest one of
  // its texture, blend mode and clip when it covers no pixel of any piece in the batches after
  // that one (two pieces that share no pixel draw the same picture in either order), so the
  // pieces of one atlas page between an enemy's bar and its label go in one call. At most
  // k_openBatches stay open; the oldest goes to SDL when another is needed.
  struct OpenBatch {
    SDL_Texture* tex = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
    SDL_FRect bounds{};             // of all its pieces, output pixels
    std::vector<SDL_FRect> pieces;  // each piece's bounds, a pixel wider all round
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
  };
  bool reordering = true;
  // GPU renderers: where each large texture can be seen (made at upload), and what of a source
  // rectangle a draw can show, remembered for the rectangles drawn (one slot per hash, no
  // allocation). Off, every piece is drawn whole.
  bool trimming = true;
  static constexpr int64_t k_coverageTexels = 128 * 128;
  std::unordered_map<uint64_t, Coverage> coverage;  // by Texture::Id()
  struct TrimSlot {
    uint64_t id = 0, version = 0;  // a texture painted further is looked at again
    Rect source;
    Trim trim;
  };
  static constexpr size_t k_trimSlots = 2048;
  std::vector<TrimSlot> trims;  // k_trimSlots on a GPU renderer
  void NoteCoverage(const Texture* t, const uint8_t* rgba, int w, int h) {
    if (software || int64_t(w) * h < k_coverageTexels) return;
    coverage[t->Id()].Make(rgba, w, h);
  }
  // What of `s` a draw of `t` can show; null when nothing is known (draw all of it).
  const Trim* TrimFor(const Texture* t, const Rect& s) {
    if (!trimming || trims.empty()) return nullptr;
    uint32_t bits[4];
    std::memcpy(bits, &s, sizeof bits);
    uint64_t h = t->Id() * 0x9e3779b97f4a7c15ull;
    for (uint32_t b : bits) h = (h ^ b) * 0x100000001b3ull;
    TrimSlot& slot = trims[size_t(h ^ (h >> 29)) % k_trimSlots];
    if (slot.id != t->Id() || slot.version != t->Version() || !(slot.source == s)) {
      auto it = coverage.find(t->Id());
      slot.id = t->Id();
      slot.version = t->Version();
      slot.source = s;
      slot.trim = it == coverage.end() ? Trim{} : TrimOf(it->second, s);
    }
    return slot.trim.known ? &slot.trim : nullptr;
  }
  static constexpr int k_openBatches = 16;
  // Rectangles compared for one piece before it gives up looking further back (a bound on the
  // work per piece; giving up only costs a call).
  static constexpr int k_overlapChecks = 512;
  OpenBatch open[k_openBatches];
  int openOrder[k_openBatches] = {};  // slots of `open`, oldest first
  int openCount = 0;
  // The most any batch has held: a batch opened is given that room at once, so each slot grows
  // once to what the frames need and a warm frame allocates nothing.
  size_t mostPieces = 0, mostVerts = 0, mostIndices = 0;
  std::vector<uint64_t> stale;
  bool software = false;  // SDL's software renderer: copies, no batches
  bool batching = false;  // a GPU renderer: consecutive pieces of one texture in one call

  // Software renderer: pieces drawn at another size than their source, or mirrored, kept as
  // their own small textures at the drawn size and facing, so each frame copies them texel for
  // texel (SDL would resample into a new temporary surface on every call). A kept piece not
  // drawn for k_resampledIdle frames is released; at most k_resampledMax are kept.
  static constexpr uint64_t k_resampledIdle = 30;
  static constexpr size_t k_resampledMax = 512;
  struct ResampledKey {
    uint64_t texture;
    int x, y, w, h, dw, dh, flip;
    bool operator==(const ResampledKey&) const = default;
  };
  struct ResampledHash {
    size_t operator()(const ResampledKey& k) const {
      uint64_t h = k.texture * 0x9e3779b97f4a7c15ull;
      for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, k.flip})
        h = (h ^ uint64_t(uint32_t(v))) * 0x100000001b3ull;
      return size_t(h);
    }
  };
  using ResampledMap = std::unordered_map<ResampledKey, Tex, ResampledHash>;
  ResampledMap resampled;
  std::vector<ResampledMap::node_type> resampledNodes;
  std::vector<ResampledKey> staleResampled;
  // A piece gets its kept copy only when it is asked for at the same size and facing on
  // k_resampledAfter frames in a row: a piece whose size changes every frame (a creature growing
  // in, a pulse) would otherwise make a new texture every frame. Until then it goes through the
  // triangle rasteriser, which allocates nothing. One remembered miss per slot, no allocation.
  static constexpr size_t k_recentMisses = 1024;
  std::array<ResampledKey, k_recentMisses> recentMiss{};
  std::array<uint64_t, k_recentMisses> recentMissFrame{};
  std::array<int, k_recentMisses> recentMissRun{};  // frames in a row it was asked for
  static constexpr int k_resampledAfter = 4;
  static constexpr int k_keptScreens = 2;  // the largest kept copy, in output areas
  Image piece;  // the source piece with its margin, reused for every kept copy made
  std::vector<uint8_t> regionKnown, regionRows, regionBled, scaled;
  std::vector<std::pair<int, float>> columns;

  // World sort scratch.
  struct Level {
    int layer;
    int order;
    uint64_t creation;
    auto operator<=>(const Level&) const = default;
  };
  static constexpr int k_maxLevels = 5;  // up to four nested groups, then the renderer itself
  struct Entry {
    Visual* visual;
    int depth;
    Level levels[k_maxLevels];
  };
  std::vector<Entry> entries;
  std::vector<Visual*> screen;

  // Software renderer: SDL rebuilds a texture's blit set-up (and allocates) whenever its blend
  // mode or its colour or alpha modulation switches on or off, which pages shared by tinted and
  // plain sprites would do many times a frame. So each such combination in use gets its own copy
  // of the texture, which then never switches. GPU renderers use one texture for all.
  // A small white texture per variant, for untextured triangles on the software renderer.
  SDL_Texture* white[8] = {};
  SDL_Texture* White(SDL_Renderer* r, int variant) {
    if (!white[variant]) {
      white[variant] = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
      if (white[variant]) {
        const std::vector<uint32_t> texels(16, 0xffffffffu);
        SDL_UpdateTexture(white[variant], nullptr, texels.data(), 16);
        SDL_SetTextureScaleMode(white[variant], SDL_ScaleModeNearest);
      }
    }
    return white[variant];
  }

  static int Variant(SDL_BlendMode blend, SDL_Color mod) {
    return (blend == SDL_BLENDMODE_ADD ? 4 : 0) |
           (mod.r != 255 || mod.g != 255 || mod.b != 255 ? 2 : 0) | (mod.a != 255 ? 1 : 0);
  }

  SDL_Texture* Get(SDL_Renderer* r, const Texture* t, uint64_t frame, int variant = 0) {
    if (!software || int64_t(t->Width()) * t->Height() > k_variantTexels) variant = 0;
    const uint64_t key = t->Id() * 8 + uint64_t(variant);
    auto it = textures.find(key);
    if (it != textures.end()) {
      it->second.lastFrame = frame;
      if (it->second.version != t->Version()) Reupload(it->second, t);
      return it->second.sdl;
    }
    if (SDL_Texture* base = software && !t->PixelsResident() ? AnyVariant(t) : nullptr) {
      // Another blend mode or tint of a texture on the software renderer whose pixels went
      // after its upload: a copy of one made already, read in place.
      void* texels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(base, nullptr, &texels, &pitch) != 0) return nullptr;
      SDL_Texture* tex = Make(r, t->Width(), t->Height(), variant);
      if (tex) SDL_UpdateTexture(tex, nullptr, texels, pitch);
      SDL_UnlockTexture(base);
      if (!tex) return nullptr;
      InsertReusing(textures, textureNodes, key,
                    Tex{tex, frame, t->Width(), t->Height(), variant, t->Version()});
      return tex;
    }
    const Image& img = t->GetImage();
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * img.height * 4)
      return nullptr;
    SDL_Texture* tex = Make(r, img.width, img.height, variant);
    if (!tex) return nullptr;
    if (Image* own = t->PixelsToUpload()) {
      // Pixels that go once uploaded are bled where they are, without a copy.
      BleedInPlace(own->width, own->height, own->rgba, known, bleedRows);
      SDL_UpdateTexture(tex, nullptr, own->rgba.data(), own->width * 4);
      NoteCoverage(t, own->rgba.data(), own->width, own->height);
    } else {
      BleedEdges(img, pixels, known, bleedRows);
      SDL_UpdateTexture(tex, nullptr, pixels.data(), img.width * 4);
      NoteCoverage(t, pixels.data(), img.width, img.height);
    }
    InsertReusing(textures, textureNodes, key,
                  Tex{tex, frame, img.width, img.height, variant, t->Version()});
    // The driver holds the pixels now; a page that can paint them again lets its own go.
    t->ReleasePixels();
    if (pixels.size() > k_keptScratch || known.size() > k_keptScratch / 4) {
      std::vector<uint8_t>().swap(pixels);
      std::vector<uint8_t>().swap(known);
      std::vector<uint8_t>().swap(bleedRows);
    }
    return tex;
  }
  // A texture painted further since its upload (a glyph page): its pixels again, in place.
  void Reupload(Tex& held, const Texture* t) {
    held.version = t->Version();
    const Image& img = t->GetImage();
    if (img.width != held.w || img.height != held.h ||
        img.rgba.size() < size_t(img.width) * img.height * 4)
      return;
    if (Image* own = t->PixelsToUpload()) {
      BleedInPlace(own->width, own->height, own->rgba, known, bleedRows);
      SDL_UpdateTexture(held.sdl, nullptr, own->rgba.data(), own->width * 4);
      NoteCoverage(t, own->rgba.data(), own->width, own->height);
    } else {
      BleedEdges(img, pixels, known, bleedRows);
      SDL_UpdateTexture(held.sdl, nullptr, pixels.data(), img.width * 4);
      NoteCoverage(t, pixels.data(), img.width, img.height);
    }
    t->ReleasePixels();
    if (pixels.size() > k_keptScratch || known.size() > k_keptScratch / 4) {
      std::vector<uint8_t>().swap(pixels);
      std::vector<uint8_t>().swap(known);
      std::vector<uint8_t>().swap(bleedRows);
    }
  }
  // Software renderer: textures larger than this (texels; atlas pages) are held once, whatever
  // their blend modes and tints: SDL then rebuilds a page's blit set-up when one switches, which
  // costs far less than a copy of the page for each.
  static constexpr int64_t k_variantTexels = 512 * 512;
  // Any texture made of `t` (software renderer: one of its blend mode and tint copies).
  SDL_Texture* AnyVariant(const Texture* t) { return AnyVariantOf(t->Id()); }
  SDL_Texture* AnyVariantOf(uint64_t id) {
    for (uint64_t v = 0; v < 8; ++v)
      if (auto it = textures.find(id * 8 + v); it != textures.end()) return it->second.sdl;
    return nullptr;
  }
  // Upload scratch larger than this (bytes) is given back after the upload.
  static constexpr size_t k_keptScratch = size_t(1) << 20;

  SDL_Texture* Resampled(SDL_Renderer* r, const Texture* t, const SDL_Rect& src, int dw, int dh,
                         int flip, int variant, uint64_t frame) {
    ResampledKey key{t->Id() * 8 + uint64_t(variant), src.x, src.y, src.w, src.h, dw, dh, flip};
    auto it = resampled.find(key);
    if (it != resampled.end()) {
      it->second.lastFrame = frame;
      return it->second.sdl;
    }
    const int texW = t->Width(), texH = t->Height();
    if (resampled.size() >= k_resampledMax || dw > 2048 || dh > 2048 || src.x < 0 || src.y < 0 ||
        src.x + src.w > texW || src.y + src.h > texH)
      return nullptr;
    // A piece drawn far larger than the output (a veil stretched from a few texels over more
    // than the screen) is not kept: its copy would cost several screens of memory, and the
    // rasteriser fills only the part of it on the output.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(r, &outW, &outH) == 0 &&
        int64_t(dw) * dh > int64_t(k_keptScreens) * outW * outH)
      return nullptr;
    const size_t slot = ResampledHash{}(key) % k_recentMisses;
    if (recentMiss[slot] == key && frame - recentMissFrame[slot] <= 1) {
      if (recentMissFrame[slot] != frame) ++recentMissRun[slot];
      recentMissFrame[slot] = frame;
    } else {
      recentMiss[slot] = key;
      recentMissFrame[slot] = frame;
      recentMissRun[slot] = 1;
    }
    // Made at the start of the next frame (MakePendingKept), when SDL's queue of draws is empty:
    // reading the page now would run the queued draws of the software renderer (which allocate)
    // inside the frame. Asked for a frame early, so it is there from the same frame as it would
    // be if made now.
    if (recentMissRun[slot] + 1 < k_resampledAfter) return nullptr;
    if (pendingKept.size() < k_pendingKeptMax &&
        std::none_of(pendingKept.begin(), pendingKept.end(),
                     [&](const PendingKept& p) { return p.key == key; }))
      pendingKept.push_back({key, texW, texH, variant});
    return nullptr;
  }

  struct PendingKept {
    ResampledKey key;
    int texW, texH, variant;
  };
  static constexpr size_t k_pendingKeptMax = 64;
  std::vector<PendingKept> pendingKept = [] {
    std::vector<PendingKept> v;
    v.reserve(k_pendingKeptMax);
    return v;
  }();
  void MakePendingKept(SDL_Renderer* r, uint64_t frame) {
    for (const PendingKept& p : pendingKept) MakeKept(r, p, frame);
    pendingKept.clear();
  }
  void MakeKept(SDL_Renderer* r, const PendingKept& p, uint64_t frame) {
    const ResampledKey& key = p.key;
    if (resampled.size() >= k_resampledMax || resampled.count(key)) return;
    const SDL_Rect src{key.x, key.y, key.w, key.h};
    const int dw = key.dw, dh = key.dh, flip = key.flip, texW = p.texW, texH = p.texH;
    const int variant = p.variant;
    // The source piece with its edges bled as the page's upload bleeds them: a margin of two
    // texels around it is enough to give the same colours.
    // It is read from the uploaded texture (whose edges are bled already, so bleeding the
    // piece again changes nothing that can be seen).
    const int m = 2;
    int x0 = std::max(0, src.x - m), y0 = std::max(0, src.y - m);
    int x1 = std::min(texW, src.x + src.w + m), y1 = std::min(texH, src.y + src.h + m);
    SDL_Texture* base = AnyVariantOf(key.texture / 8);
    void* texels = nullptr;
    int pitch = 0;
    if (!base || SDL_LockTexture(base, nullptr, &texels, &pitch) != 0) return;
    piece.width = x1 - x0;
    piece.height = y1 - y0;
    piece.rgba.resize(size_t(piece.width) * piece.height * 4);
    for (int y = y0; y < y1; ++y)
      std::copy_n(static_cast<const uint8_t*>(texels) + size_t(y) * pitch + size_t(x0) * 4,
                  size_t(piece.width) * 4, piece.At(0, y - y0));
    SDL_UnlockTexture(base);
    BleedEdges(piece, regionBled, regionKnown, regionRows);
    scaled.resize(size_t(dw) * dh * 4);
    Stretch(regionBled.data() + (size_t(src.y - y0) * piece.width + (src.x - x0)) * 4, src.w, src.h,
            piece.width, scaled.data(), dw, dh, columns);
    auto* px = reinterpret_cast<uint32_t*>(scaled.data());
    if (flip & SDL_FLIP_HORIZONTAL)
      for (int y = 0; y < dh; ++y) std::reverse(px + y * dw, px + (y + 1) * dw);
    if (flip & SDL_FLIP_VERTICAL)
      for (int y = 0; y < dh / 2; ++y)
        std::swap_ranges(px + y * dw, px + (y + 1) * dw, px + (dh - 1 - y) * dw);
    // Made in a texture of a rounded-up size, so copies of nearby sizes share spares; a spare up
    // to twice as large serves too (only the drawn size of it is copied from).
    int bw = Bucket(dw), bh = Bucket(dh);
    SDL_Texture* tex = TakeSpare(bw, bh, variant);
    if (!tex) tex = TakeIdleKept(bw, bh, variant, frame);
    if (!tex) tex = Make(r, bw, bh, variant);
    if (!tex) return;
    const SDL_Rect area{0, 0, dw, dh};
    SDL_UpdateTexture(tex, &area, scaled.data(), dw * 4);
    InsertReusing(resampled, resampledNodes, key, Tex{tex, frame, bw, bh, variant});
  }

  // The scene drawn, and the frame its first picture was drawn: textures the scene before it
  // drew and this one has not drawn in its first k_sceneLeft frames go then (a menu's pages
  // once the battle is up), rather than k_textureIdle frames later, beside the new scene's.
  std::string scene;
  uint64_t sceneStart = 0;
  bool sceneSwept = true;

  void Sweep(uint64_t frame) {
    const bool left = !sceneSwept && frame - sceneStart >= k_sceneLeft;
    if (left) sceneSwept = true;
    staleResampled.clear();
    for (auto& [key, t] : resampled)
      if (frame - t.lastFrame > k_resampledIdle) staleResampled.push_back(key);
    for (const ResampledKey& key : staleResampled) {
      auto it = resampled.find(key);
      Release(it->second);
      resampledNodes.push_back(resampled.extract(it));
    }
    stale.clear();
    for (auto& [id, t] : textures)
      if (frame - t.lastFrame > k_textureIdle || (left && t.lastFrame < sceneStart))
        stale.push_back(id);
    for (uint64_t id : stale) {
      auto it = textures.find(id);
      if (id % 8 == 0) coverage.erase(id / 8);
      Release(it->second);
      textureNodes.push_back(textures.extract(it));
    }
  }
};

Renderer::Renderer(SDL_Renderer* renderer)
    : _sdl(renderer), _impl(std::make_unique<Impl>()), _previous(s_current) {
  s_current = this;
  SDL_RendererInfo info{};
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    _impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                      (info.name && std::string_view(info.name) == "software");
    _impl->batching = !_impl->software;
  }
  _world.Reserve(1024, 4096);
  _interface.Reserve(512, 1024);
  if (_impl->batching) {
    _impl->trims.resize(Impl::k_trimSlots);
    for (Impl::OpenBatch& b : _impl->open) {
      b.pieces.reserve(256);
      b.verts.reserve(1024);
      b.indices.reserve(1536);
    }
  }
  _impl->entries.reserve(1024);
  if (renderer) WarmSdlQueue(renderer);
  // Room made up front: buckets, and map entries made once and handed out as textures come.
  Impl& im = *_impl;
  im.textures.reserve(4096);
  im.textureNodes.reserve(4096);
  for (uint64_t k = 0; k < 1024; ++k) im.textures.emplace(k, Impl::Tex{});
  while (!im.textures.empty()) im.textureNodes.push_back(im.textures.extract(im.textures.begin()));
  im.stale.reserve(4096);
  im.resampled.reserve(Impl::k_resampledMax);
  im.resampledNodes.reserve(Impl::k_resampledMax);
  for (int k = 0; k < int(Impl::k_resampledMax); ++k)
    im.resampled.emplace(Impl::ResampledKey{0, k, 0, 0, 0, 0, 0, 0}, Impl::Tex{});
  while (!im.resampled.empty())
    im.resampledNodes.push_back(im.resampled.extract(im.resampled.begin()));
  im.staleResampled.reserve(Impl::k_resampledMax);
  im.spares.reserve(Impl::k_sparesMax);
}

Renderer::~Renderer() {
  for (auto& [id, t] : _impl->textures) SDL_DestroyTexture(t.sdl);
  for (auto& [key, t] : _impl->resampled) SDL_DestroyTexture(t.sdl);
  for (const Impl::Spare& s : _impl->spares) SDL_DestroyTexture(s.sdl);
  for (SDL_Texture* w : _impl->white)
    if (w) SDL_DestroyTexture(w);
  if (s_current == this) s_current = _previous;
}

Renderer* Renderer::Current() { return s_current; }

size_t Renderer::TextureCount() const { return _impl->textures.size(); }

size_t Renderer::TextureBytes() const {
  const TextureUse use = TextureBytesApart();
  return use.uploaded + use.kept + use.spare;
}

Renderer::TextureUse Renderer::TextureBytesApart() const {
  TextureUse use;
  use.spare = _impl->spareBytes;
  for (const auto& [id, t] : _impl->textures) use.uploaded += size_t(t.w) * t.h * 4;
  for (const auto& [key, t] : _impl->resampled) use.kept += size_t(t.w) * t.h * 4;
  return use;
}

void Renderer::SetBatching(bool on) { _impl->batching = on && !_impl->software; }

bool Renderer::Batching() const { return _impl->batching; }

void Renderer::SetBatchReordering(bool on) { _impl->reordering = on; }

void Renderer::SetTrimming(bool on) { _impl->trimming = on; }

void Renderer::CountCall(const void* texture, int blend, bool clipped, const int* clip) {
  DrawStats& st = _counting;
  if (st.calls > 0) {
    if (texture != _lastTexture)
      ++st.textureSwitches;
    else if (blend != _lastBlend)
      ++st.blendSwitches;
    else if (clipped != _lastClipped || (clipped && !std::equal(clip, clip + 4, _lastClip)))
      ++st.clipSwitches;
  }
  ++st.calls;
  _lastTexture = texture;
  _lastBlend = blend;
  _lastClipped = clipped;
  if (clipped) std::copy(clip, clip + 4, _lastClip);
}

void Renderer::Draw(World& world) {
  ++_frame;
  _counting = {};
  _drawing = true;
  TextEngine::Instance().NewFrame();
  if (_impl->software) _impl->MakePendingKept(_sdl, _frame);
  const Camera* camera = Camera::Main();
  if (camera && (!camera->GetObject() || &camera->GetObject()->GetWorld() != &world))
    camera = nullptr;
  Color bg = camera ? camera->backgroundColor : Color::Hex(0x0e5a6b);
  SDL_RenderSetClipRect(_sdl, nullptr);
  SDL_SetRenderDrawColor(_sdl, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  // The frame fills the renderer's viewport, which a window backend may set to a part of the
  // drawable (a letterboxed window keeps its bars): clear only that part then.
  SDL_Rect viewport{0, 0, 0, 0};
  int outW = 0, outH = 0;
  SDL_RenderGetViewport(_sdl, &viewport);
  SDL_GetRendererOutputSize(_sdl, &outW, &outH);
  float scaleX = 1, scaleY = 1;  // the viewport is in the render scale's units, the output not
  SDL_RenderGetScale(_sdl, &scaleX, &scaleY);
  outW = int(std::lround(outW / scaleX));
  outH = int(std::lround(outH / scaleY));
  if (viewport.w > 0 && viewport.h > 0 && (viewport.w < outW || viewport.h < outH)) {
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(_sdl, nullptr);
  } else {
    SDL_RenderClear(_sdl);
  }

  _worldOwner = &world;
  CollectWorld(camera);
  DrawItems(_world);
  CollectInterface();
  DrawItems(_interface);
  _worldOwner = nullptr;
  Impl& im = *_impl;
  if (world.ActiveScene() != im.scene) {
    im.scene = world.ActiveScene();
    im.sceneStart = _frame;
    im.sceneSwept = false;
  }
  if (_frame % 60 == 0 || (!im.sceneSwept && _frame == im.sceneStart + k_sceneLeft))
    im.Sweep(_frame);
  _drawing = false;
  _stats = _counting;
}

void Renderer::CollectWorld(const Camera* camera) {
  _world.Clear();
  if (!camera) return;
  auto& entries = _impl->entries;
  entries.clear();
  SortingGroup::PrepareLookup();
  constexpr int k_aboveMax = 16;
  const Object* above = nullptr;
  SortingGroup* aboveGroups[k_aboveMax];
  int aboveCount = -1;
  for (Visual* v : Visual::WorldVisuals()) {
    if (!v->IsActiveAndEnabled()) continue;
    Object* o = v->GetObject();
    if (_worldOwner && &o->GetWorld() != _worldOwner) continue;
    Impl::Entry e;
    e.visual = v;
    // Groups from the renderer's object up; they are stored outermost first below. The parent's
    // are those of the visual before it, most of the time (the pieces of one unit come
    // together), so they are looked up once for them all.
    Object* parent = o->Parent();
    if (parent != above || aboveCount < 0) {
      above = parent;
      aboveCount = 0;
      for (Object* a = parent; a; a = a->Parent()) {
        if (SortingGroup* g = SortingGroup::On(a)) {
          if (aboveCount == k_aboveMax) {
            aboveCount = -1;  // nested deeper than remembered: looked up for each visual
            break;
          }
          aboveGroups[aboveCount++] = g;
        }
      }
    }
    SortingGroup* chain[Impl::k_maxLevels - 1];
    int groups = 0;
    auto add = [&](SortingGroup* g) {
      if (groups < Impl::k_maxLevels - 1) {
        chain[groups++] = g;
      } else {
        chain[groups - 1] = g;  // deeper nesting than we track: keep the outermost
      }
    };
    if (SortingGroup* g = SortingGroup::On(o)) add(g);
    if (aboveCount >= 0) {
      for (int i = 0; i < aboveCount; ++i) add(aboveGroups[i]);
    } else {
      for (Object* a = parent; a; a = a->Parent())
        if (SortingGroup* g = SortingGroup::On(a)) add(g);
    }
    e.depth = 0;
    for (int i = groups - 1; i >= 0; --i)
      e.levels[e.depth++] = {chain[i]->SortingLayerIndex(), chain[i]->sortingOrder,
                             chain[i]->CreationIndex()};
    e.levels[e.depth++] = {v->SortingLayerIndex(), v->sortingOrder, v->CreationIndex()};
    entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end(), [](const Impl::Entry& a, const Impl::Entry& b) {
    int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
      if (a.levels[i] != b.levels[i]) return a.levels[i] < b.levels[i];
    }
    return a.depth < b.depth;
  });

  DrawContext ctx;
  ctx.list = &_world;
  ctx.camera = camera;
  ctx.screenWidth = Screen::width;
  ctx.screenHeight = Screen::height;
  float k = 1.0f / camera->WorldPerPixel();
  Vec3 c = camera->GetObject()->Position();
  ctx.pixelsPerWorldUnit = k;
  ctx.worldToScreen = {k, 0, 0, k, Screen::width * 0.5f - c.x * k, Screen::height * 0.5f - c.y * k};
  ctx.frame = _frame;
  ctx.text = &TextEngine::Instance();
  for (size_t i = 0; i < entries.size(); ++i) {
    ctx.sortKey = i;
    entries[i].visual->Emit(ctx);
  }
}

void Renderer::CollectInterface() {
  _interface.Clear();
  auto& screen = _impl->screen;
  screen.clear();
  for (Visual* v : Visual::ScreenVisuals()) {
    if (!v->IsActiveAndEnabled()) continue;
    if (_worldOwner && &v->GetObject()->GetWorld() != _worldOwner) continue;
    screen.push_back(v);
  }
  std::sort(screen.begin(), screen.end(), [](Visual* a, Visual* b) {
    if (a->screenOrder != b->screenOrder) return a->screenOrder < b->screenOrder;
    return a->CreationIndex() < b->CreationIndex();
  });
  DrawContext ctx;
  ctx.list = &_interface;
  ctx.camera = Camera::Main();
  ctx.screenWidth = Screen::width;
  ctx.screenHeight = Screen::height;
  ctx.frame = _frame;
  ctx.text = &TextEngine::Instance();
  if (ctx.camera) {
    float k = 1.0f / ctx.camera->WorldPerPixel();
    Vec3 c = ctx.camera->GetObject()->Position();
    ctx.pixelsPerWorldUnit = k;
    ctx.worldToScreen = {
        k, 0, 0, k, Screen::width * 0.5f - c.x * k, Screen::height * 0.5f - c.y * k};
  }
  for (size_t i = 0; i < screen.size(); ++i) {
    ctx.sortKey = i;
    screen[i]->Emit(ctx);
  }
}

// One DrawItems call: the output's size and scale, the clip SDL holds, the batch the current piece
// wants, and the SDL calls themselves (each logged when a log is set). Lives on the stack for the
// call; its scratch arrays are the renderer's, so a warm frame allocates nothing.
struct Renderer::DrawPass {
  // The state the current piece wants for its batch (set by JoinBatch, used by Place).
  struct Want {
    SDL_Texture* tex = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
  };
  // A quad item on its way to SDL: its texture, clips and corners in SDL space.
  struct Quad {
    explicit Quad(const DrawItem& i) : item(i) {}
    const DrawItem& item;
    SDL_Texture* tex = nullptr;
    float tw = 1, th = 1;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int clips = 0;
    bool whole = false;
    SDL_FPoint pts[4];
    SDL_Color cols[4];
    SDL_FPoint uvs[4];
    // Set for a rectangle in one colour.
    SDL_Color col{};
    float angle = 0;
    float w = 0, h = 0;
    SDL_FPoint centre{};
    SDL_FRect dst{};
    int flip = SDL_FLIP_NONE;
  };

  Renderer& owner;
  SDL_Renderer* sdl;
  Impl& im;
  const int outW, outH;
  const float sx, sy, H;
  std::vector<SDL_Vertex>& verts;
  std::vector<int>& idx;
  SDL_Rect parts[4];
  bool clipSet = false;
  SDL_Rect clipNow{};
  Want want;

  DrawPass(Renderer& renderer, int w, int h)
      : owner(renderer),
        sdl(renderer._sdl),
        im(*renderer._impl),
        outW(w),
        outH(h),
        sx(Screen::width > 0 ? float(w) / float(Screen::width) : 1.0f),
        sy(Screen::height > 0 ? float(h) / float(Screen::height) : 1.0f),
        H(float(h)),
        verts(renderer._impl->verts),
        idx(renderer._impl->indices) {}

  SDL_FPoint ToSdlPoint(Vec2 p) const { return SDL_FPoint{p.x * sx, H - p.y * sy}; }
  static SDL_Color ColorOf(Color c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  }
  static bool Overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }

  // The clip rectangles an item needs, in output pixels: none, one inside, or up to four around
  // the outside of its mask. Returns how many (0 when a mask hides everything); `whole` is set
  // when no clip applies at all.
  int ClipsOf(const DrawItem& item, bool& whole) {
    whole = false;
    if (item.clipMode == ClipMode::None) {
      whole = true;
      return 1;
    }
    const Rect& cr = item.clipRect;
    int x0 = std::clamp(int(std::lround(cr.x * sx)), 0, outW);
    int x1 = std::clamp(int(std::lround((cr.x + cr.width) * sx)), 0, outW);
    int t0 = std::clamp(int(std::lround(H - (cr.y + cr.height) * sy)), 0, outH);
    int t1 = std::clamp(int(std::lround(H - cr.y * sy)), 0, outH);
    bool empty = x1 <= x0 || t1 <= t0;
    if (item.clipMode == ClipMode::Inside) {
      if (empty) return 0;  // an empty mask shows nothing
      parts[0] = {x0, t0, x1 - x0, t1 - t0};
      return 1;
    }
    if (empty) {  // and hides nothing
      whole = true;
      return 1;
    }
    const SDL_Rect around[4] = {{0, 0, x0, outH},
                                {x1, 0, outW - x1, outH},
                                {x0, 0, x1 - x0, t0},
                                {x0, t1, x1 - x0, outH - t1}};
    int n = 0;
    for (const SDL_Rect& part : around)
      if (part.w > 0 && part.h > 0) parts[n++] = part;
    return n;
  }

  // ---- The SDL calls themselves, each logged when a log is set.
  void SetClip(const SDL_Rect* clip) {
    if (!clip && !clipSet) return;
    if (clip && clipSet && clip->x == clipNow.x && clip->y == clipNow.y && clip->w == clipNow.w &&
        clip->h == clipNow.h)
      return;
    SDL_RenderSetClipRect(sdl, clip);
    clipSet = clip != nullptr;
    if (clip) clipNow = *clip;
  }
  // The clip of the i-th part of an item (none when no clip applies).
  void SetPart(int i, bool whole) { SetClip(whole ? nullptr : &parts[i]); }

  SdlCall* Logged(SdlCall::Kind kind, SDL_Texture* tex, SDL_BlendMode blend, SDL_Color col) {
    const int clipNums[4] = {clipNow.x, clipNow.y, clipNow.w, clipNow.h};
    owner.CountCall(tex, int(blend), clipSet, clipNums);
    if (!owner._log) return nullptr;
    SdlCall& c = owner._log->calls.emplace_back();
    c.kind = kind;
    c.texture = tex;
    c.blend = blend;
    c.color = col;
    c.clipped = clipSet;
    c.clip = clipNow;
    return &c;
  }
  void Copy(SDL_Texture* tex, SDL_BlendMode blend, SDL_Color col, const SDL_Rect& src,
            const SDL_Rect& dst) {
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopy(sdl, tex, &src, &dst);
    if (SdlCall* c = Logged(SdlCall::Kind::Copy, tex, blend, col)) {
      c->src = src;
      c->dst = dst;
    }
  }
  void CopyEx(SDL_Texture* tex, SDL_BlendMode blend, SDL_Color col, const SDL_Rect& src,
              const SDL_FRect& dst, double angle, int flip) {
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyExF(sdl, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    if (SdlCall* c = Logged(SdlCall::Kind::CopyEx, tex, blend, col)) {
      c->src = src;
      c->dstF = dst;
      c->angle = angle;
      c->flip = flip;
    }
  }
  void Fill(SDL_BlendMode blend, SDL_Color col, const SDL_FRect& rect) {
    SDL_SetRenderDrawBlendMode(sdl, blend);
    SDL_SetRenderDrawColor(sdl, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(sdl, &rect);
    if (SdlCall* c = Logged(SdlCall::Kind::Fill, nullptr, blend, col)) c->dstF = rect;
  }
  void Geometry(SDL_Texture* tex, SDL_BlendMode blend, std::vector<SDL_Vertex>& gv,
                const std::vector<int>& gi) {
    if (gv.empty()) return;
    if (!tex && im.software) {
      // SDL's software rasteriser makes a new surface for every untextured call; a white
      // texel multiplied by the vertex colours draws the same without one.
      tex = im.White(sdl, Impl::Variant(blend, gv[0].color));
      for (SDL_Vertex& v : gv) v.tex_coord = {0.5f, 0.5f};
    }
    if (tex) {
      SDL_SetTextureBlendMode(tex, blend);
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    } else {
      SDL_SetRenderDrawBlendMode(sdl, blend);
    }
    if (im.software) {
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(sdl, &ow, &oh);
      const SDL_FRect box{-k_clipMargin, -k_clipMargin, ow + 2 * k_clipMargin,
                          oh + 2 * k_clipMargin};
      int texW = 0, texH = 0;
      if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
      im.clipped.clear();
      if (PrepareSoftwareTriangles(gv, gi, box, texW, texH, im.clipped)) {
        if (!im.clipped.empty())
          SDL_RenderGeometry(sdl, tex, im.clipped.data(), int(im.clipped.size()), nullptr, 0);
      } else {
        SDL_RenderGeometry(sdl, tex, gv.data(), int(gv.size()), gi.empty() ? nullptr : gi.data(),
                           int(gi.size()));
      }
    } else {
      SDL_RenderGeometry(sdl, tex, gv.data(), int(gv.size()), gi.empty() ? nullptr : gi.data(),
                         int(gi.size()));
    }
    if (SdlCall* c = Logged(SdlCall::Kind::Geometry, tex, blend, {255, 255, 255, 255})) {
      c->firstVertex = uint32_t(owner._log->vertices.size());
      c->vertexCount = uint32_t(gv.size());
      c->firstIndex = uint32_t(owner._log->indices.size());
      c->indexCount = uint32_t(gi.size());
      owner._log->vertices.insert(owner._log->vertices.end(), gv.begin(), gv.end());
      owner._log->indices.insert(owner._log->indices.end(), gi.begin(), gi.end());
    }
  }

  // ---- Batching (GPU renderers): consecutive pieces with one texture, blend mode and clip go to
  // SDL in one geometry call. The software renderer draws a rectangle fastest as a copy, so it
  // draws each piece on its own.
  void Submit(Impl::OpenBatch& b) {
    im.mostPieces = std::max(im.mostPieces, b.pieces.size());
    im.mostVerts = std::max(im.mostVerts, b.verts.size());
    im.mostIndices = std::max(im.mostIndices, b.indices.size());
    SetClip(b.clipped ? &b.clip : nullptr);
    Geometry(b.tex, b.blend, b.verts, b.indices);
    b.verts.clear();
    b.indices.clear();
    b.pieces.clear();
  }
  // Sends every open batch to SDL, oldest first (before a piece drawn on its own, and at the end).
  void Flush() {
    for (int i = 0; i < im.openCount; ++i) Submit(im.open[im.openOrder[i]]);
    im.openCount = 0;
  }
  // Whether the piece can go in a batch; records the state it needs for Place().
  bool JoinBatch(SDL_Texture* tex, SDL_BlendMode blend, int clips, bool whole) {
    if (!im.batching || clips != 1) return false;
    want.tex = tex;
    want.blend = blend;
    want.clipped = !whole;
    if (want.clipped) want.clip = parts[0];
    return true;
  }
  // The open batch a piece covering `box` may join: the newest with its state, unless a piece
  // of a batch in between overlaps it; null when none.
  Impl::OpenBatch* BatchFor(const SDL_FRect& box) {
    int checks = 0;
    const int oldestLooked = im.reordering ? 0 : std::max(0, im.openCount - 1);
    for (int j = im.openCount - 1; j >= oldestLooked; --j) {
      Impl::OpenBatch& b = im.open[im.openOrder[j]];
      const bool same = b.tex == want.tex && b.blend == want.blend && b.clipped == want.clipped &&
                        (!want.clipped || (b.clip.x == want.clip.x && b.clip.y == want.clip.y &&
                                           b.clip.w == want.clip.w && b.clip.h == want.clip.h));
      if (same) return &b;
      if (!Overlaps(b.bounds, box)) continue;
      for (const SDL_FRect& p : b.pieces) {
        if (++checks > Impl::k_overlapChecks || Overlaps(p, box)) return nullptr;
      }
    }
    return nullptr;
  }
  // A new batch for the wanted state, sending the oldest when all are open.
  Impl::OpenBatch* NewBatch(const SDL_FRect& box) {
    if (im.openCount == Impl::k_openBatches) {
      const int oldest = im.openOrder[0];
      Submit(im.open[oldest]);
      std::copy(im.openOrder + 1, im.openOrder + im.openCount, im.openOrder);
      im.openOrder[--im.openCount] = oldest;
    } else {
      // A free slot: any not in the order (the first openCount entries).
      int slot = 0;
      for (; slot < Impl::k_openBatches; ++slot) {
        if (std::find(im.openOrder, im.openOrder + im.openCount, slot) ==
            im.openOrder + im.openCount)
          break;
      }
      im.openOrder[im.openCount] = slot;
    }
    Impl::OpenBatch* into = &im.open[im.openOrder[im.openCount++]];
    into->tex = want.tex;
    into->blend = want.blend;
    into->clipped = want.clipped;
    into->clip = want.clip;
    into->bounds = box;
    into->pieces.reserve(im.mostPieces);
    into->verts.reserve(im.mostVerts);
    into->indices.reserve(im.mostIndices);
    return into;
  }
  // Puts a piece (SDL-space vertices, indices into them) in the batch it may join, or a new one.
  void Place(const SDL_Vertex* v, int nv, const int* ix, int ni) {
    if (nv <= 0) return;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < nv; ++i) {
      x0 = std::min(x0, v[i].position.x);
      x1 = std::max(x1, v[i].position.x);
      y0 = std::min(y0, v[i].position.y);
      y1 = std::max(y1, v[i].position.y);
    }
    // A pixel wider all round: what the rasteriser and the filter may touch at the edges.
    const SDL_FRect box{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
    Impl::OpenBatch* into = BatchFor(box);
    if (!into) {
      into = NewBatch(box);
    } else {
      const float bx1 = std::max(into->bounds.x + into->bounds.w, box.x + box.w);
      const float by1 = std::max(into->bounds.y + into->bounds.h, box.y + box.h);
      into->bounds.x = std::min(into->bounds.x, box.x);
      into->bounds.y = std::min(into->bounds.y, box.y);
      into->bounds.w = bx1 - into->bounds.x;
      into->bounds.h = by1 - into->bounds.y;
    }
    into->pieces.push_back(box);
    const int first = int(into->verts.size());
    into->verts.insert(into->verts.end(), v, v + nv);
    if (ni > 0) {
      for (int i = 0; i < ni; ++i) into->indices.push_back(first + ix[i]);
    } else {
      for (int i = 0; i < nv; ++i) into->indices.push_back(first + i);
    }
  }
  // Four corners (SDL space, in the quad's corner order) with their colours and uvs: into the
  // batches when the piece joined one, else into the scratch arrays for a call of its own.
  void AddQuad(const SDL_FPoint* p, const SDL_Color* col, const SDL_FPoint* uv,
               bool batched = true) {
    if (batched) {
      const SDL_Vertex q[4] = {{p[0], col[0], uv[0]},
                               {p[1], col[1], uv[1]},
                               {p[2], col[2], uv[2]},
                               {p[3], col[3], uv[3]}};
      static constexpr int k[6] = {0, 1, 2, 0, 2, 3};
      Place(q, 4, k, 6);
      return;
    }
    int first = int(verts.size());
    for (int i = 0; i < 4; ++i) verts.push_back({p[i], col[i], uv[i]});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(first + k);
  }
  // The part `sub` of the source `s` of a one-coloured picture whose corners `p` (SDL space, the
  // quad's corner order) show all of `s`, into the batch wanted.
  void PlacePart(const Quad& q, const SDL_FPoint* p, const Rect& s, const Rect& sub) {
    auto at = [&](float tx, float ty) {
      const float fu = (tx - s.x) / s.width, fv = (s.y + s.height - ty) / s.height;
      return SDL_FPoint{p[0].x + fu * (p[1].x - p[0].x) + fv * (p[3].x - p[0].x),
                        p[0].y + fu * (p[1].y - p[0].y) + fv * (p[3].y - p[0].y)};
    };
    const float l = sub.x, r = sub.x + sub.width, t = sub.y, b = sub.y + sub.height;
    const SDL_FPoint pts[4] = {at(l, b), at(r, b), at(r, t), at(l, t)};
    const SDL_FPoint uv[4] = {
        {l / q.tw, b / q.th}, {r / q.tw, b / q.th}, {r / q.tw, t / q.th}, {l / q.tw, t / q.th}};
    const SDL_Color cols[4] = {q.col, q.col, q.col, q.col};
    AddQuad(pts, cols, uv);
  }
  // A one-coloured picture into the batch wanted, less its margins that no sample can show.
  // Drawn along the axes (`scale`: output pixels a texel, 0 when turned), a solid middle of a
  // tile's size or more goes without blending (the same pixels: full alpha over anything is
  // the picture itself), the rest round it with the picture's blending.
  void PlaceTrimmed(const Quad& q, const SDL_FPoint* p, const Rect& s, float scale) {
    const Trim* trim = im.TrimFor(q.item.texture, s);
    if (!trim) return PlacePart(q, p, s, s);
    if (trim->empty) return;
    const Rect& v = trim->seen;
    const Rect& c = trim->solid;
    if (!trim->hasSolid || scale <= 0 || q.blend != SDL_BLENDMODE_BLEND || q.col.a != 255 ||
        c.width * c.height * scale < k_solidPixels)
      return PlacePart(q, p, s, v);
    want.blend = SDL_BLENDMODE_NONE;
    PlacePart(q, p, s, c);
    want.blend = q.blend;
    const float vx1 = v.x + v.width, vy1 = v.y + v.height;
    const float cx1 = c.x + c.width, cy1 = c.y + c.height;
    const Rect rim[4] = {{v.x, v.y, v.width, c.y - v.y},
                         {v.x, cy1, v.width, vy1 - cy1},
                         {v.x, c.y, c.x - v.x, c.height},
                         {cx1, c.y, vx1 - cx1, c.height}};
    for (const Rect& r : rim)
      if (r.width > 0 && r.height > 0) PlacePart(q, p, s, r);
  }
  static constexpr float k_solidPixels = 64 * 64;
  // The snapped rectangle of a sprite, in the quad's corner order (mirrored as the quad is).
  void AddSnappedQuad(const Quad& q, const SDL_Rect& snapped, const SDL_Rect& src, int flip,
                      bool batched) {
    const float tw = q.tw, th = q.th;
    float l = float(snapped.x), r = float(snapped.x + snapped.w);
    float t = float(snapped.y), b = float(snapped.y + snapped.h);
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(l, r);
    if (flip & SDL_FLIP_VERTICAL) std::swap(t, b);
    const SDL_FPoint p[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
    if (batched && q.item.texture) {
      const Rect s{float(src.x), float(src.y), float(src.w), float(src.h)};
      const float scale = float(snapped.w) * float(snapped.h) / (s.width * s.height);
      PlaceTrimmed(q, p, s, scale);
      return;
    }
    const SDL_FPoint u[4] = {{float(src.x) / tw, float(src.y + src.h) / th},
                             {float(src.x + src.w) / tw, float(src.y + src.h) / th},
                             {float(src.x + src.w) / tw, float(src.y) / th},
                             {float(src.x) / tw, float(src.y) / th}};
    const SDL_Color k[4] = {q.col, q.col, q.col, q.col};
    AddQuad(p, k, u, batched);
  }
  // A sprite as SDL's copy (mirrored when it must be), once per clip part.
  void CopyParts(const Quad& q, SDL_Texture* drawn, const SDL_Rect& from, const SDL_Rect& snapped,
                 int flip) {
    for (int i = 0; i < q.clips; ++i) {
      SetPart(i, q.whole);
      if (flip == SDL_FLIP_NONE)
        Copy(drawn, q.blend, q.col, from, snapped);
      else
        CopyEx(drawn, q.blend, q.col, from, q.dst, 0, flip);
    }
  }
  // The scratch arrays as one geometry call per clip part, then emptied.
  void DrawScratch(SDL_Texture* tex, SDL_BlendMode blend, int clips, bool whole) {
    for (int i = 0; i < clips; ++i) {
      SetPart(i, whole);
      Geometry(tex, blend, verts, idx);
    }
    verts.clear();
    idx.clear();
  }

  // ---- The items.
  void Mesh(const DrawList& list, const DrawItem& item);
  void QuadItem(const DrawItem& item);
  void AxisSprite(Quad& q);
  void TurnedSprite(const Quad& q);
  void FilledRect(const Quad& q);
  void Triangles(const Quad& q);
};

void Renderer::DrawPass::Mesh(const DrawList& list, const DrawItem& item) {
  const auto& listVerts = list.Vertices();
  const auto& listIdx = list.Indices();
  const SDL_BlendMode blend = ToSdl(item.blend);
  if (item.firstVertex + item.vertexCount > listVerts.size()) return;
  if (item.indexCount > 0 && item.firstIndex + item.indexCount > listIdx.size()) return;
  // Nothing to see: every vertex transparent, or the whole mesh off the screen.
  bool seen = false;
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (uint32_t i = 0; i < item.vertexCount; ++i) {
    const DrawVertex& v = listVerts[item.firstVertex + i];
    seen |= ToByte(v.color.a) > 0;
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  if (!seen || maxX < 0 || maxY < 0 || minX > Screen::width || minY > Screen::height) return;
  bool bad = false;
  for (uint32_t i = 0; i < item.indexCount; ++i) {
    int k = listIdx[item.firstIndex + i];
    bad |= k < 0 || uint32_t(k) >= item.vertexCount;
  }
  if (bad) return;
  SDL_Texture* tex = nullptr;
  if (item.texture) {
    // On the software renderer, the texture's copy for this blend mode and tint.
    const int variant =
        im.software ? Impl::Variant(blend, ColorOf(listVerts[item.firstVertex].color)) : 0;
    tex = im.Get(sdl, item.texture, owner._frame, variant);
    if (!tex) return;
  }
  bool whole = false;
  int clips = ClipsOf(item, whole);
  if (clips == 0) return;
  const bool joined = JoinBatch(tex, blend, clips, whole);
  if (!joined) Flush();
  verts.clear();
  idx.clear();
  for (uint32_t i = 0; i < item.vertexCount; ++i) {
    const DrawVertex& v = listVerts[item.firstVertex + i];
    verts.push_back({ToSdlPoint(v.position), ColorOf(v.color), {v.uv.x, v.uv.y}});
  }
  for (uint32_t i = 0; i < item.indexCount; ++i) idx.push_back(listIdx[item.firstIndex + i]);
  if (joined) {
    Place(verts.data(), int(verts.size()), idx.data(), int(idx.size()));
    verts.clear();
    idx.clear();
  } else {
    DrawScratch(tex, blend, clips, whole);
  }
}

void Renderer::DrawPass::QuadItem(const DrawItem& item) {
  // Skip it when it cannot be seen: transparent at every corner, entirely off the screen, or of
  // no size.
  if (ToByte(item.colors[0].a) == 0 && ToByte(item.colors[1].a) == 0 &&
      ToByte(item.colors[2].a) == 0 && ToByte(item.colors[3].a) == 0)
    return;
  const Vec2* c = item.corners;
  float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  if (maxX < 0 || maxY < 0 || minX > Screen::width || minY > Screen::height) return;
  if (maxX - minX < 1e-4f || maxY - minY < 1e-4f) return;
  Quad q(item);
  q.blend = ToSdl(item.blend);
  if (item.texture) {
    const int variant = im.software ? Impl::Variant(q.blend, ColorOf(item.colors[0])) : 0;
    q.tex = im.Get(sdl, item.texture, owner._frame, variant);
    if (!q.tex) return;
    q.tw = float(item.texture->Width());
    q.th = float(item.texture->Height());
  }
  q.clips = ClipsOf(item, q.whole);
  if (q.clips == 0) return;

  const Rect& s = item.source;
  const float tw = q.tw, th = q.th;
  // A rectangle in one colour (nearly every sprite and glyph) goes through SDL's copy, which
  // covers exactly the pixels whose centres it contains and filters when scaling; anything
  // else (skewed, or with a gradient) through the triangle rasteriser.
  const bool uniform = item.colors[0] == item.colors[1] && item.colors[0] == item.colors[2] &&
                       item.colors[0] == item.colors[3];
  Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
  Vec2 d = c[0] + e1 + e2 - c[2];
  float len1 = e1.Length(), len2 = e2.Length();
  bool rectangle = len1 > 0 && len2 > 0 && std::fabs(Vec2::Dot(e1, e2)) <= 1e-3f * len1 * len2 &&
                   std::fabs(d.x) + std::fabs(d.y) <= 1e-3f * (len1 + len2);
  const SDL_FPoint uvs[4] = {{s.x / tw, (s.y + s.height) / th},
                             {(s.x + s.width) / tw, (s.y + s.height) / th},
                             {(s.x + s.width) / tw, s.y / th},
                             {s.x / tw, s.y / th}};
  for (int i = 0; i < 4; ++i) q.uvs[i] = q.tex ? uvs[i] : SDL_FPoint{0, 0};
  for (int i = 0; i < 4; ++i) {
    q.pts[i] = ToSdlPoint(c[i]);
    q.cols[i] = ColorOf(item.colors[i]);
  }

  if (uniform && rectangle) {
    q.col = q.cols[0];
    float cross = e1.x * e2.y - e1.y * e2.x;  // < 0: mirrored once
    float angle = std::atan2(e1.y, e1.x) * kRad2Deg;
    // Output pixels: scale the lengths by the output density along each axis.
    q.w = len1 * sx;
    q.h = len2 * sy;
    Vec2 mid = (c[0] + c[2]) * 0.5f;
    q.centre = ToSdlPoint(mid);
    q.dst = {q.centre.x - q.w * 0.5f, q.centre.y - q.h * 0.5f, q.w, q.h};
    q.flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // Snap near-axis angles so plain sprites take the unrotated path.
    double rounded = std::round(angle / 90.0) * 90.0;
    if (std::fabs(angle - rounded) < 1e-3) angle = float(rounded);
    if (angle == 180 || angle == -180) {  // a half turn is both flips, without rotating
      angle = 0;
      q.flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    q.angle = angle;
    if (q.tex && angle == 0) return AxisSprite(q);
    if (q.tex && !im.software) return TurnedSprite(q);
    if (!q.tex && (angle == 0 || std::fabs(angle) == 90)) return FilledRect(q);
  }
  Triangles(q);
}

// A textured rectangle along the axes (plain sprites, glyphs, the slices of a frame).
void Renderer::DrawPass::AxisSprite(Quad& q) {
  const DrawItem& item = q.item;
  const Rect& s = item.source;
  const SDL_FRect& dst = q.dst;
  SDL_Rect src{int(std::lround(s.x)), int(std::lround(s.y)), std::max(1, int(std::lround(s.width))),
               std::max(1, int(std::lround(s.height)))};
  // Snap both edges to whole pixels, so quads that share an edge (the slices of a
  // nine-slice frame, tiles) neither leave a gap nor overlap between them; a lone quad
  // within a pixel of its source's size is drawn at exactly that size, about its centre,
  // so it is copied texel for texel instead of being resampled.
  SDL_Rect snapped{int(std::lround(dst.x)), int(std::lround(dst.y)), 0, 0};
  snapped.w = int(std::lround(dst.x + dst.w)) - snapped.x;
  snapped.h = int(std::lround(dst.y + dst.h)) - snapped.y;
  if (!item.sharedEdges && std::fabs(dst.w - float(src.w)) < 1 &&
      std::fabs(dst.h - float(src.h)) < 1) {
    snapped = {int(std::lround(q.centre.x - src.w * 0.5f)),
               int(std::lround(q.centre.y - src.h * 0.5f)), src.w, src.h};
  }
  if (snapped.w <= 0 || snapped.h <= 0) return;
  if (im.batching && JoinBatch(q.tex, q.blend, q.clips, q.whole)) {
    AddSnappedQuad(q, snapped, src, q.flip, true);
    return;
  }
  Flush();
  // The software renderer resamples and mirrors through a temporary surface on every
  // call; a kept copy of the piece at its drawn size and facing is copied texel for texel.
  SDL_Rect from = src;
  SDL_Texture* drawn = q.tex;
  int flip = q.flip;
  if (im.software && (flip != SDL_FLIP_NONE || snapped.w != src.w || snapped.h != src.h)) {
    if (SDL_Texture* kept = im.Resampled(sdl, item.texture, src, snapped.w, snapped.h, flip,
                                         Impl::Variant(q.blend, q.col), owner._frame)) {
      drawn = kept;
      from = {0, 0, snapped.w, snapped.h};
      flip = SDL_FLIP_NONE;
    } else if (4.0 * snapped.w * snapped.h * (std::max(src.x + src.w, src.y + src.h) + 1) >=
               k_productLimit) {
      // No kept copy (yet), and too large for the triangle rasteriser to read its page
      // without splitting it (which a see-through piece would show at the seams): SDL's
      // scaled copy, exact at the cost of a temporary surface.
      CopyParts(q, drawn, from, snapped, flip);
      return;
    } else {
      // No kept copy (yet): through the triangle rasteriser, as SDL's scaled or mirrored
      // copy would make a temporary surface. The slices of a frame go snapped, not at
      // their exact corners: drawn on their first frame (a headless screenshot draws
      // nothing else) they must meet without a seam, as the kept copies do.
      verts.clear();
      idx.clear();
      if (item.sharedEdges)
        AddSnappedQuad(q, snapped, src, flip, false);
      else
        AddQuad(q.pts, q.cols, q.uvs, false);
      DrawScratch(drawn, q.blend, q.clips, q.whole);
      return;
    }
  }
  CopyParts(q, drawn, from, snapped, flip);
}

// Turned (GPU renderers): the exact corners, through the batch or SDL's rotated copy.
void Renderer::DrawPass::TurnedSprite(const Quad& q) {
  if (JoinBatch(q.tex, q.blend, q.clips, q.whole)) {
    PlaceTrimmed(q, q.pts, q.item.source, 0);
    return;
  }
  Flush();
  const Rect& s = q.item.source;
  SDL_Rect src{int(std::lround(s.x)), int(std::lround(s.y)), std::max(1, int(std::lround(s.width))),
               std::max(1, int(std::lround(s.height)))};
  for (int i = 0; i < q.clips; ++i) {
    SetPart(i, q.whole);
    CopyEx(q.tex, q.blend, q.col, src, q.dst, -double(q.angle), q.flip);
  }
}

// An untextured rectangle along the axes (or a quarter turn from them): a fill.
void Renderer::DrawPass::FilledRect(const Quad& q) {
  SDL_FRect rect = std::fabs(q.angle) == 90
                       ? SDL_FRect{q.centre.x - q.h * 0.5f, q.centre.y - q.w * 0.5f, q.h, q.w}
                       : q.dst;
  if (JoinBatch(nullptr, q.blend, q.clips, q.whole)) {
    const SDL_FPoint p[4] = {{rect.x, rect.y + rect.h},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x + rect.w, rect.y},
                             {rect.x, rect.y}};
    const SDL_FPoint u[4] = {};
    AddQuad(p, q.cols, u);
    return;
  }
  Flush();
  for (int i = 0; i < q.clips; ++i) {
    SetPart(i, q.whole);
    Fill(q.blend, q.col, rect);
  }
}

// Anything else (turned on the software renderer, skewed, with a gradient): the triangle
// rasteriser, which allocates nothing per call.
void Renderer::DrawPass::Triangles(const Quad& q) {
  if (JoinBatch(q.tex, q.blend, q.clips, q.whole)) {
    AddQuad(q.pts, q.cols, q.uvs);
    return;
  }
  Flush();
  verts.clear();
  idx.clear();
  AddQuad(q.pts, q.cols, q.uvs, false);
  DrawScratch(q.tex, q.blend, q.clips, q.whole);
}

void Renderer::DrawItems(DrawList& list) {
  if (!_drawing) _counting = {};
  list.Sort();
  // Pixels of the viewport (the whole drawable unless a window backend letterboxes the game).
  SDL_Rect viewport{0, 0, 0, 0};
  SDL_RenderGetViewport(_sdl, &viewport);
  if (viewport.w <= 0 || viewport.h <= 0) return;
  Impl& im = *_impl;
  for (const DrawList::Kept& k : list.KeptTextures()) {
    const SDL_BlendMode blend = ToSdl(k.blend);
    const SDL_Color tint{ToByte(k.tint.r), ToByte(k.tint.g), ToByte(k.tint.b), ToByte(k.tint.a)};
    if (k.texture) im.Get(_sdl, k.texture, _frame, im.software ? Impl::Variant(blend, tint) : 0);
  }
  DrawPass pass(*this, viewport.w, viewport.h);
  for (const DrawItem& item : list.Items()) {
    if (item.IsMesh())
      pass.Mesh(list, item);
    else
      pass.QuadItem(item);
  }
  pass.Flush();
  pass.SetClip(nullptr);
  SDL_RenderSetClipRect(_sdl, nullptr);
  if (!_drawing) _stats = _counting;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  return ReadPixels(_sdl, rgba, width, height);
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
  return SaveScreenshot(_sdl, path, error);
}

bool Renderer::ReadPixels(SDL_Renderer* renderer, std::vector<uint8_t>& rgba, int& width,
                          int& height) {
  width = height = 0;
  if (!renderer) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  rgba.resize(size_t(w) * h * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0)
    return false;
  // The frame is opaque whatever the target's alpha channel holds.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  width = w;
  height = h;
  return true;
}

bool Renderer::SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(renderer, rgba, w, h)) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  // Encoded in memory, then written and checked to the last byte: a full disk or a device that
  // takes nothing fails here instead of leaving a cut-off picture.
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
    error = "cannot encode the frame as PNG";
    return false;
  }
  return WriteWholeFile(path, png, error);
}

namespace {
Renderer* s_frameRenderer = nullptr;
}

void Renderer::DrawFrame(World& world, SDL_Renderer* renderer) {
  if (s_frameRenderer && s_frameRenderer->Sdl() != renderer) {
    // A new SDL renderer means the old one (and its textures) is gone: forget, do not free.
    s_frameRenderer->_impl->textures.clear();
    s_frameRenderer->_impl->resampled.clear();
    s_frameRenderer->_impl->spares.clear();
    for (SDL_Texture*& w : s_frameRenderer->_impl->white) w = nullptr;
    ReleaseFrameRenderer();
  }
  if (!s_frameRenderer) s_frameRenderer = new Renderer(renderer);
  s_frameRenderer->Draw(world);
}

void Renderer::ReleaseFrameRenderer() {
  delete s_frameRenderer;
  s_frameRenderer = nullptr;
}

}  // namespace engine
