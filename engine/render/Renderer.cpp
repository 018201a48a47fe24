#include "engine/render/Renderer.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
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
void BleedEdges(const Image& src, std::vector<uint8_t>& out, std::vector<uint8_t>& known) {
  const int w = src.width, h = src.height;
  out = src.rgba;
  known.assign(size_t(w) * h, 0);
  for (size_t i = 0; i < known.size(); ++i) known[i] = src.rgba[i * 4 + 3] > 0;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint8_t> before = known;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        size_t i = size_t(y) * w + x;
        if (before[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          int yy = y + dy;
          if (yy < 0 || yy >= h) continue;
          for (int dx = -1; dx <= 1; ++dx) {
            int xx = x + dx;
            if (xx < 0 || xx >= w || (dx == 0 && dy == 0)) continue;
            size_t j = size_t(yy) * w + xx;
            if (!before[j]) continue;
            r += out[j * 4 + 0];
            g += out[j * 4 + 1];
            b += out[j * 4 + 2];
            ++n;
          }
        }
        if (n == 0) continue;
        out[i * 4 + 0] = uint8_t(r / n);
        out[i * 4 + 1] = uint8_t(g / n);
        out[i * 4 + 2] = uint8_t(b / n);
        known[i] = 1;
      }
    }
  }
}

}  // namespace

struct Renderer::Impl {
  struct Tex {
    SDL_Texture* sdl = nullptr;
    uint64_t lastFrame = 0;
  };
  std::unordered_map<uint64_t, Tex> textures;
  std::vector<uint8_t> pixels, known;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  std::vector<uint64_t> stale;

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

  SDL_Texture* Get(SDL_Renderer* r, const Texture* t, uint64_t frame) {
    auto it = textures.find(t->Id());
    if (it != textures.end()) {
      it->second.lastFrame = frame;
      return it->second.sdl;
    }
    const Image& img = t->GetImage();
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * img.height * 4)
      return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         img.width, img.height);
    if (!tex) return nullptr;
    BleedEdges(img, pixels, known);
    SDL_UpdateTexture(tex, nullptr, pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    textures.emplace(t->Id(), Tex{tex, frame});
    return tex;
  }

  void Sweep(uint64_t frame) {
    stale.clear();
    for (auto& [id, t] : textures)
      if (frame - t.lastFrame > k_textureIdle) stale.push_back(id);
    for (uint64_t id : stale) {
      SDL_DestroyTexture(textures[id].sdl);
      textures.erase(id);
    }
  }
};

Renderer::Renderer(SDL_Renderer* renderer)
    : _sdl(renderer), _impl(std::make_unique<Impl>()), _previous(s_current) {
  s_current = this;
  _world.Reserve(1024, 4096);
  _interface.Reserve(512, 1024);
  _impl->entries.reserve(1024);
}

Renderer::~Renderer() {
  for (auto& [id, t] : _impl->textures) SDL_DestroyTexture(t.sdl);
  if (s_current == this) s_current = _previous;
}

Renderer* Renderer::Current() { return s_current; }

size_t Renderer::TextureCount() const { return _impl->textures.size(); }

void Renderer::Draw(World& world) {
  ++_frame;
  TextEngine::Instance().NewFrame();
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
  if (_frame % 60 == 0) _impl->Sweep(_frame);
}

void Renderer::CollectWorld(const Camera* camera) {
  _world.Clear();
  if (!camera) return;
  auto& entries = _impl->entries;
  entries.clear();
  SortingGroup::PrepareLookup();
  for (Visual* v : Visual::WorldVisuals()) {
    if (!v->IsActiveAndEnabled()) continue;
    Object* o = v->GetObject();
    if (_worldOwner && &o->GetWorld() != _worldOwner) continue;
    Impl::Entry e;
    e.visual = v;
    // Groups from the renderer's object up; they are stored outermost first below.
    SortingGroup* chain[Impl::k_maxLevels - 1];
    int groups = 0;
    for (Object* a = o; a; a = a->Parent()) {
      if (SortingGroup* g = SortingGroup::On(a)) {
        if (groups < Impl::k_maxLevels - 1) {
          chain[groups++] = g;
        } else {
          chain[groups - 1] = g;  // deeper nesting than we track: keep the outermost
        }
      }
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

void Renderer::DrawItems(DrawList& list) {
  list.Sort();
  // Pixels of the viewport (the whole drawable unless a window backend letterboxes the game).
  SDL_Rect viewport{0, 0, 0, 0};
  SDL_RenderGetViewport(_sdl, &viewport);
  const int outW = viewport.w, outH = viewport.h;
  if (outW <= 0 || outH <= 0) return;
  const float sx = Screen::width > 0 ? float(outW) / float(Screen::width) : 1.0f;
  const float sy = Screen::height > 0 ? float(outH) / float(Screen::height) : 1.0f;
  const float H = float(outH);
  auto& verts = _impl->verts;
  auto& idx = _impl->indices;

  auto toSdl = [&](Vec2 p) { return SDL_FPoint{p.x * sx, H - p.y * sy}; };
  auto color = [](Color c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  };

  // Runs `draw` once per clip rectangle the item needs: none, one inside, or up to four around
  // the outside of its mask.
  auto clipped = [&](const DrawItem& item, auto&& draw) {
    if (item.clipMode == ClipMode::None) {
      SDL_RenderSetClipRect(_sdl, nullptr);
      draw();
      return;
    }
    const Rect& r = item.clipRect;
    int x0 = std::clamp(int(std::lround(r.x * sx)), 0, outW);
    int x1 = std::clamp(int(std::lround((r.x + r.width) * sx)), 0, outW);
    int t0 = std::clamp(int(std::lround(H - (r.y + r.height) * sy)), 0, outH);
    int t1 = std::clamp(int(std::lround(H - r.y * sy)), 0, outH);
    bool empty = x1 <= x0 || t1 <= t0;
    if (item.clipMode == ClipMode::Inside) {
      if (empty) return;  // an empty mask shows nothing
      SDL_Rect clip{x0, t0, x1 - x0, t1 - t0};
      SDL_RenderSetClipRect(_sdl, &clip);
      draw();
      return;
    }
    if (empty) {  // and hides nothing
      SDL_RenderSetClipRect(_sdl, nullptr);
      draw();
      return;
    }
    const SDL_Rect parts[4] = {{0, 0, x0, outH},
                               {x1, 0, outW - x1, outH},
                               {x0, 0, x1 - x0, t0},
                               {x0, t1, x1 - x0, outH - t1}};
    for (const SDL_Rect& part : parts) {
      if (part.w <= 0 || part.h <= 0) continue;
      SDL_RenderSetClipRect(_sdl, &part);
      draw();
    }
  };
  auto geometry = [&](SDL_Texture* tex) {
    SDL_RenderGeometry(_sdl, tex, verts.data(), int(verts.size()),
                       idx.empty() ? nullptr : idx.data(), int(idx.size()));
  };

  const auto& listVerts = list.Vertices();
  const auto& listIdx = list.Indices();
  for (const DrawItem& item : list.Items()) {
    SDL_Texture* tex = nullptr;
    float tw = 1, th = 1;
    if (item.texture) {
      tex = _impl->Get(_sdl, item.texture, _frame);
      if (!tex) continue;
      tw = float(item.texture->Width());
      th = float(item.texture->Height());
      SDL_SetTextureBlendMode(tex, ToSdl(item.blend));
    } else {
      SDL_SetRenderDrawBlendMode(_sdl, ToSdl(item.blend));
    }
    verts.clear();
    idx.clear();
    if (item.IsMesh()) {
      if (item.firstVertex + item.vertexCount > listVerts.size()) continue;
      if (item.indexCount > 0 && item.firstIndex + item.indexCount > listIdx.size()) continue;
      bool bad = false;
      for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const DrawVertex& v = listVerts[item.firstVertex + i];
        verts.push_back({toSdl(v.position), color(v.color), {v.uv.x, v.uv.y}});
      }
      for (uint32_t i = 0; i < item.indexCount; ++i) {
        int k = listIdx[item.firstIndex + i];
        bad |= k < 0 || uint32_t(k) >= item.vertexCount;
        idx.push_back(k);
      }
      if (bad || verts.empty()) continue;
      if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
      }
      clipped(item, [&] { geometry(tex); });
      continue;
    }

    // A quad. Cull it when entirely off screen.
    const Vec2* c = item.corners;
    float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
      minX = std::min(minX, c[i].x);
      maxX = std::max(maxX, c[i].x);
      minY = std::min(minY, c[i].y);
      maxY = std::max(maxY, c[i].y);
    }
    if (maxX < 0 || maxY < 0 || minX > Screen::width || minY > Screen::height) continue;
    if (maxX - minX < 1e-4f || maxY - minY < 1e-4f) continue;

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
    if (uniform && rectangle) {
      SDL_Color col = color(item.colors[0]);
      float cross = e1.x * e2.y - e1.y * e2.x;  // < 0: mirrored once
      float angle = std::atan2(e1.y, e1.x) * kRad2Deg;
      // Output pixels: scale the lengths by the output density along each axis.
      float w = len1 * sx, h = len2 * sy;
      Vec2 mid = (c[0] + c[2]) * 0.5f;
      SDL_FPoint centre = toSdl(mid);
      SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
      int flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
      // Snap near-axis angles so plain sprites take the unrotated path.
      double rounded = std::round(angle / 90.0) * 90.0;
      if (std::fabs(angle - rounded) < 1e-3) angle = float(rounded);
      if (angle == 180 || angle == -180) {  // a half turn is both flips, without rotating
        angle = 0;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
      }
      if (tex) {
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        const Rect& s = item.source;
        SDL_Rect src{int(std::lround(s.x)), int(std::lround(s.y)),
                     std::max(1, int(std::lround(s.width))),
                     std::max(1, int(std::lround(s.height)))};
        clipped(item, [&] {
          if (angle == 0 && flip == SDL_FLIP_NONE) {
            // Snap both edges to whole pixels, so quads that share an edge (the slices of a
            // nine-slice frame, tiles) neither leave a gap nor overlap between them.
            SDL_Rect snapped{int(std::lround(dst.x)), int(std::lround(dst.y)), 0, 0};
            snapped.w = int(std::lround(dst.x + dst.w)) - snapped.x;
            snapped.h = int(std::lround(dst.y + dst.h)) - snapped.y;
            if (snapped.w > 0 && snapped.h > 0) SDL_RenderCopy(_sdl, tex, &src, &snapped);
          }
          else
            SDL_RenderCopyExF(_sdl, tex, &src, &dst, -double(angle), nullptr,
                              SDL_RendererFlip(flip));
        });
        continue;
      }
      if (angle == 0 || std::fabs(angle) == 90) {
        SDL_FRect fill = std::fabs(angle) == 90
                             ? SDL_FRect{centre.x - h * 0.5f, centre.y - w * 0.5f, h, w}
                             : dst;
        SDL_SetRenderDrawColor(_sdl, col.r, col.g, col.b, col.a);
        clipped(item, [&] { SDL_RenderFillRectF(_sdl, &fill); });
        continue;
      }
    }
    const Rect& s = item.source;
    const SDL_FPoint uv[4] = {{s.x / tw, (s.y + s.height) / th},
                              {(s.x + s.width) / tw, (s.y + s.height) / th},
                              {(s.x + s.width) / tw, s.y / th},
                              {s.x / tw, s.y / th}};
    for (int i = 0; i < 4; ++i)
      verts.push_back({toSdl(c[i]), color(item.colors[i]), tex ? uv[i] : SDL_FPoint{0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(k);
    if (tex) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    }
    clipped(item, [&] { geometry(tex); });
  }
  SDL_RenderSetClipRect(_sdl, nullptr);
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
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

namespace {
Renderer* s_frameRenderer = nullptr;
}

void Renderer::DrawFrame(World& world, SDL_Renderer* renderer) {
  if (s_frameRenderer && s_frameRenderer->Sdl() != renderer) {
    // A new SDL renderer means the old one (and its textures) is gone: forget, do not free.
    s_frameRenderer->_impl->textures.clear();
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
