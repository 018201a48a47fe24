#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/core/Context.h"

namespace engine {

namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
  // Transparent: HasPainter asks with a view, without building a string.
  std::unordered_map<std::string, std::shared_ptr<AtlasPainter>, NameHash, std::equal_to<>>
      painters;
  std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> loaded;
  bool paintPixels = true;
};

// In the engine's context (engine/core/Context.h): a run's painters and atlases go with it.
Registry& GetRegistry() { return Context::Current().Get<Registry>(); }

// "Atlas/Pieces" and "Pieces" both name the atlas "Pieces".
std::string AtlasNameOf(const std::string& path) {
  constexpr std::string_view prefix = "Atlas/";
  if (path.compare(0, prefix.size(), prefix) == 0) return path.substr(prefix.size());
  return path;
}

}  // namespace

ShelfPacking PackShelves(const std::vector<std::pair<int, int>>& sizes, int maxPageSize,
                         int padding) {
  ShelfPacking out;
  out.placements.resize(sizes.size());
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });

  // The page being filled: shelves stack downwards, each as tall as its first (tallest) item.
  int page = -1;
  int shelfX = 0, shelfY = 0, shelfH = 0, usedW = 0, usedH = 0;
  auto closePage = [&]() {
    if (page >= 0) out.pageSizes[page] = {usedW + padding, usedH + padding};
  };
  auto openPage = [&]() {
    closePage();
    page = int(out.pageSizes.size());
    out.pageSizes.push_back({0, 0});
    shelfX = shelfY = padding;
    shelfH = usedW = usedH = 0;
  };

  for (size_t i : order) {
    int w = std::max(1, sizes[i].first), h = std::max(1, sizes[i].second);
    if (w + 2 * padding > maxPageSize || h + 2 * padding > maxPageSize) {
      // Too big to share: a page of its own, exactly its size plus the padding.
      int own = int(out.pageSizes.size());
      out.pageSizes.push_back({w + 2 * padding, h + 2 * padding});
      out.placements[i] = {own, {padding, padding, w, h}};
      continue;
    }
    if (page < 0) openPage();
    if (shelfX + w + padding > maxPageSize) {  // next shelf
      shelfY += shelfH + padding;
      shelfX = padding;
      shelfH = 0;
    }
    if (shelfY + h + padding > maxPageSize) {  // next page
      openPage();
    }
    out.placements[i] = {page, {shelfX, shelfY, w, h}};
    shelfX += w + padding;
    shelfH = std::max(shelfH, h);
    usedW = std::max(usedW, shelfX - padding);
    usedH = std::max(usedH, shelfY + h);
  }
  closePage();
  return out;
}

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<AtlasPainter> painter)
    : _name(std::move(name)), _painter(std::move(painter)) {
  if (!_painter) return;
  for (SpriteSpec& s : _painter->ListSprites()) {
    if (_index.count(s.name)) continue;  // a repeated name keeps its first entry
    s.width = std::max(1, s.width);
    s.height = std::max(1, s.height);
    _index[s.name] = int(_specs.size());
    _names.push_back(s.name);
    _specs.push_back(std::move(s));
  }
  std::vector<std::pair<int, int>> sizes;
  sizes.reserve(_specs.size());
  for (const SpriteSpec& s : _specs) sizes.push_back({s.width, s.height});
  ShelfPacking packing = PackShelves(sizes, k_maxPageSize, k_padding);
  _placements = std::move(packing.placements);
  _pages.resize(packing.pageSizes.size());
  for (size_t p = 0; p < _pages.size(); ++p) {
    auto work = std::make_shared<PageWork>();
    work->painter = _painter;
    work->width = packing.pageSizes[p].first;
    work->height = packing.pageSizes[p].second;
    _pages[p].work = work;
  }
  for (size_t i = 0; i < _placements.size(); ++i) {
    Page& pg = _pages[_placements[i].page];
    pg.members.push_back(int(i));
    pg.work->specs.push_back(_specs[i]);
    pg.work->rects.push_back(_placements[i].rect);
  }
  // Each page's texture paints the page the first time its pixels are needed; the sprites are
  // cut from it at once, so handing one out paints nothing.
  for (Page& pg : _pages) {
    std::shared_ptr<PageWork> work = pg.work;
    pg.texture = std::make_shared<Texture>(work->width, work->height,
                                           [work](Image& out) { work->Finish(out); });
    // Painting is the same every time: once uploaded, the page's pixels may go.
    pg.texture->SetRemake([work](Image& out) {
      work->pending = Image{};
      work->next = 0;
      work->Finish(out);
    });
    pg.texture->SetRegionRemake(
        [work](const RectInt& rect, Image& out) { return work->PaintRegion(rect, out); });
  }
  _sprites.resize(_specs.size());
  for (size_t i = 0; i < _specs.size(); ++i) {
    const SpriteSpec& entry = _specs[i];
    auto sprite = std::make_shared<Sprite>();
    sprite->name = entry.name;
    sprite->texture = _pages[_placements[i].page].texture;
    sprite->rect = _placements[i].rect;
    sprite->pivot = entry.pivot;
    sprite->pixelsPerUnit = entry.pixelsPerUnit > 0 ? entry.pixelsPerUnit : 100;
    std::copy(std::begin(entry.border), std::end(entry.border), sprite->border);
    _sprites[i] = std::move(sprite);
  }
}

const SpriteSpec* SpriteAtlas::EntryOf(const std::string& spriteName) const {
  auto it = _index.find(spriteName);
  return it == _index.end() ? nullptr : &_specs[it->second];
}

SpriteRef SpriteAtlas::GetSprite(std::string_view spriteName) {
  auto it = _index.find(spriteName);
  if (it == _index.end()) return nullptr;
  return _sprites[it->second];
}

void SpriteAtlas::PaintAll() {
  for (Page& pg : _pages) pg.texture->GetImage();
}

int SpriteAtlas::PaintedPageCount() const {
  return int(std::count_if(_pages.begin(), _pages.end(),
                           [](const Page& p) { return p.texture->HasPixels(); }));
}

size_t SpriteAtlas::ResidentBytes() const {
  size_t bytes = 0;
  for (const Page& p : _pages)
    if (p.texture->PixelsResident()) bytes += size_t(p.texture->Width()) * p.texture->Height() * 4;
  return bytes;
}

bool SpriteAtlas::PaintSome(int& budget) {
  for (Page& pg : _pages) {
    if (pg.texture->HasPixels()) continue;
    PageWork& work = *pg.work;
    while (work.next < work.specs.size() && budget > 0) {
      budget -= PaintCost(work.specs[work.next]);
      work.PaintNext();
    }
    if (work.next < work.specs.size()) return false;
    pg.texture->GetImage();  // every member painted: the page becomes the texture's pixels
  }
  return true;
}

void SpriteAtlas::PageWork::PaintNext() {
  Image& img = pending;
  if (img.rgba.empty()) {
    img.width = width;
    img.height = height;
    img.rgba.assign(size_t(img.width) * img.height * 4, 0);
  }
  const size_t i = next++;
  const SpriteSpec& entry = specs[i];
  const RectInt& r = rects[i];
  if (!GetRegistry().paintPixels) return;  // a run nobody sees: the sprite stays clear
  Image part = painter->PaintSprite(entry);
  // A painter that returns the wrong size is clipped (or padded with clear pixels).
  int w = std::min(part.width, r.w), h = std::min(part.height, r.h);
  if (int(part.rgba.size()) < part.width * part.height * 4) w = h = 0;
  for (int y = 0; y < h; ++y) std::memcpy(img.At(r.x, r.y + y), part.At(0, y), size_t(w) * 4);
}

bool SpriteAtlas::PageWork::PaintRegion(const RectInt& rect, Image& out) const {
  for (size_t i = 0; i < rects.size(); ++i) {
    const RectInt& r = rects[i];
    if (r.x != rect.x || r.y != rect.y || r.w != rect.w || r.h != rect.h) continue;
    out.width = r.w;
    out.height = r.h;
    out.rgba.assign(size_t(r.w) * r.h * 4, 0);
    if (!GetRegistry().paintPixels) return true;
    Image part = painter->PaintSprite(specs[i]);
    int w = std::min(part.width, r.w), h = std::min(part.height, r.h);
    if (int(part.rgba.size()) < part.width * part.height * 4) w = h = 0;
    for (int y = 0; y < h; ++y) std::memcpy(out.At(0, y), part.At(0, y), size_t(w) * 4);
    return true;
  }
  return false;
}

void SpriteAtlas::PageWork::Finish(Image& out) {
  while (next < specs.size()) PaintNext();
  if (pending.rgba.empty()) {  // a page without members
    pending.width = width;
    pending.height = height;
    pending.rgba.assign(size_t(width) * height * 4, 0);
  }
  out = std::move(pending);
  pending = Image{};
}

void SpriteAtlas::RegisterAtlasPainter(const std::string& atlasName,
                                       std::shared_ptr<AtlasPainter> painter) {
  Registry& reg = GetRegistry();
  reg.loaded.erase(atlasName);
  if (painter)
    reg.painters[atlasName] = std::move(painter);
  else
    reg.painters.erase(atlasName);
}

bool SpriteAtlas::HasPainter(std::string_view atlasName) {
  constexpr std::string_view prefix = "Atlas/";
  if (atlasName.substr(0, prefix.size()) == prefix) atlasName.remove_prefix(prefix.size());
  const auto& painters = GetRegistry().painters;
  return painters.find(atlasName) != painters.end();
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path) {
  Registry& reg = GetRegistry();
  std::string name = AtlasNameOf(path);
  if (auto it = reg.loaded.find(name); it != reg.loaded.end()) return it->second;
  auto painter = reg.painters.find(name);
  if (painter == reg.painters.end()) return nullptr;
  auto atlas = std::make_shared<SpriteAtlas>(name, painter->second);
  reg.loaded[name] = atlas;
  return atlas;
}

SpriteRef SpriteAtlas::LoadSprite(const std::string& path) {
  auto atlas = Load(path);
  if (!atlas || atlas->SpriteNames().empty()) return nullptr;
  std::string name = AtlasNameOf(path);
  return atlas->GetSprite(atlas->Has(name) ? name : atlas->SpriteNames().front());
}

void SpriteAtlas::UnloadAll() { GetRegistry().loaded.clear(); }

void SpriteAtlas::Reset() {
  GetRegistry().loaded.clear();
  GetRegistry().painters.clear();
  GetRegistry().paintPixels = true;
}

void SpriteAtlas::SetPaintPixels(bool paint) { GetRegistry().paintPixels = paint; }

}  // namespace engine
