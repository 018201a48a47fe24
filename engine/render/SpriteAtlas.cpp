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

namespace {

// One try of the skyline packer at a page width: every item in `order` placed, pages opened as
// they fill. The skyline is the lowest free edge across the page, left to right; an item goes
// where its bottom lands highest (its top rests on the skyline), the leftmost such place on a
// tie, so short items fill the room beside a tall one instead of leaving it empty.
struct Skyline {
  int x, y, w;  // a segment: from x, w wide, free from y downwards
};

AtlasPacking PackAtWidth(const std::vector<std::pair<int, int>>& sizes,
                         const std::vector<size_t>& order, const std::vector<bool>& alone,
                         int pageWidth, int maxPageSize, int padding) {
  AtlasPacking out;
  out.placements.resize(sizes.size());
  std::vector<Skyline> line;
  int page = -1, usedW = 0, usedH = 0;
  auto closePage = [&]() {
    if (page >= 0) out.pageSizes[page] = {usedW + padding, usedH + padding};
  };
  auto openPage = [&]() {
    closePage();
    page = int(out.pageSizes.size());
    out.pageSizes.push_back({0, 0});
    line.assign(1, Skyline{padding, padding, pageWidth - padding});
    usedW = usedH = 0;
  };
  // Where an item of w x h (padding included) fits best on the current page: the segment it
  // starts at and its top, or -1.
  auto find = [&](int w, int h, int& top) {
    int best = -1, bestBottom = 0, bestX = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      const int x = line[i].x;
      if (x + w > pageWidth) break;
      int y = 0, covered = 0;
      for (size_t j = i; j < line.size() && covered < w; ++j) {
        y = std::max(y, line[j].y);
        covered += line[j].w;
      }
      if (covered < w || y + h > maxPageSize) continue;
      if (best < 0 || y + h < bestBottom || (y + h == bestBottom && x < bestX)) {
        best = int(i);
        bestBottom = y + h;
        bestX = x;
        top = y;
      }
    }
    return best;
  };
  auto place = [&](size_t at, int w, int h, int top) {
    const int x = line[at].x;
    const Skyline seg{x, top + h, w};
    // Segments under the item are covered; the last one may keep a part to its right.
    size_t j = at;
    while (j < line.size() && line[j].x + line[j].w <= x + w) ++j;
    std::vector<Skyline> rest(line.begin() + std::ptrdiff_t(j), line.end());
    if (!rest.empty() && rest.front().x < x + w) {
      const int cut = x + w - rest.front().x;
      rest.front().x += cut;
      rest.front().w -= cut;
    }
    line.resize(at);
    line.push_back(seg);
    line.insert(line.end(), rest.begin(), rest.end());
    // Neighbours at one height become one segment.
    for (size_t k = 0; k + 1 < line.size();)
      if (line[k].y == line[k + 1].y) {
        line[k].w += line[k + 1].w;
        line.erase(line.begin() + std::ptrdiff_t(k) + 1);
      } else {
        ++k;
      }
  };
  for (size_t i : order) {
    const int w = std::max(1, sizes[i].first), h = std::max(1, sizes[i].second);
    if (alone[i] || w + 2 * padding > pageWidth || h + 2 * padding > maxPageSize) {
      // A page of its own, exactly its size plus the padding.
      const int own = int(out.pageSizes.size());
      out.pageSizes.push_back({w + 2 * padding, h + 2 * padding});
      out.placements[i] = {own, {padding, padding, w, h}};
      continue;
    }
    int top = 0;
    int at = page < 0 ? -1 : find(w + padding, h + padding, top);
    if (at < 0) {
      openPage();
      at = find(w + padding, h + padding, top);
    }
    const int x = line[size_t(at)].x;
    place(size_t(at), w + padding, h + padding, top);
    out.placements[i] = {page, {x, top, w, h}};
    usedW = std::max(usedW, x + w);
    usedH = std::max(usedH, top + h);
  }
  closePage();
  return out;
}

}  // namespace

AtlasPacking PackSprites(const std::vector<std::pair<int, int>>& sizes, int maxPageSize,
                         int padding, const std::vector<bool>& ownPage) {
  std::vector<bool> alone(sizes.size(), false);
  for (size_t i = 0; i < sizes.size() && i < ownPage.size(); ++i) alone[i] = ownPage[i];
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Tallest first, then widest: each row of the skyline is set by its first item.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int ha = std::max(1, sizes[a].second), hb = std::max(1, sizes[b].second);
    if (ha != hb) return ha > hb;
    return std::max(1, sizes[a].first) > std::max(1, sizes[b].first);
  });
  // Pages of several widths are tried, from the full width down to the widest item's: the
  // packing with the fewest pages wins, then the one with the fewest texels.
  int widest = 1;
  for (size_t i = 0; i < sizes.size(); ++i)
    if (!alone[i] && sizes[i].first + 2 * padding <= maxPageSize)
      widest = std::max(widest, sizes[i].first + 2 * padding);
  AtlasPacking best;
  size_t bestPages = 0;
  int64_t bestTexels = 0;
  for (int step = 0; step < 16; ++step) {
    const int width = maxPageSize - (maxPageSize - widest) * step / 15;
    AtlasPacking tried = PackAtWidth(sizes, order, alone, width, maxPageSize, padding);
    const size_t pages = tried.pageSizes.size();
    int64_t texels = 0;
    for (auto [w, h] : tried.pageSizes) texels += int64_t(w) * h;
    if (step == 0 || pages < bestPages || (pages == bestPages && texels < bestTexels)) {
      best = std::move(tried);
      bestPages = pages;
      bestTexels = texels;
    }
  }
  return best;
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
  // Each page group is packed apart (pages are never shared between groups), in the order the
  // groups first appear; a sprite that asked for a page of its own is marked in its group.
  std::vector<int> groups;
  for (const SpriteSpec& s : _specs)
    if (std::find(groups.begin(), groups.end(), s.pageGroup) == groups.end())
      groups.push_back(s.pageGroup);
  AtlasPacking packing;
  packing.placements.resize(_specs.size());
  for (int group : groups) {
    std::vector<size_t> members;
    std::vector<std::pair<int, int>> sizes;
    std::vector<bool> ownPage;
    for (size_t i = 0; i < _specs.size(); ++i) {
      if (_specs[i].pageGroup != group) continue;
      members.push_back(i);
      sizes.push_back({_specs[i].width, _specs[i].height});
      ownPage.push_back(_specs[i].ownPage);
    }
    AtlasPacking part = PackSprites(sizes, k_maxPageSize, k_padding, ownPage);
    const int first = int(packing.pageSizes.size());
    packing.pageSizes.insert(packing.pageSizes.end(), part.pageSizes.begin(), part.pageSizes.end());
    for (size_t k = 0; k < members.size(); ++k) {
      packing.placements[members[k]] = part.placements[k];
      packing.placements[members[k]].page += first;
    }
  }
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
    pg.alone = _specs[i].ownPage;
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

bool SpriteAtlas::PaintPage(Page& pg, int& budget) {
  if (pg.texture->HasPixels()) return true;
  PageWork& work = *pg.work;
  while (work.next < work.specs.size() && budget > 0) {
    budget -= PaintCost(work.specs[work.next]);
    work.PaintNext();
  }
  if (work.next < work.specs.size()) return false;
  pg.texture->GetImage();  // every member painted: the page becomes the texture's pixels
  return true;
}

bool SpriteAtlas::PaintSome(int& budget) {
  for (Page& pg : _pages)
    if (!pg.alone && !PaintPage(pg, budget)) return false;
  return true;
}

bool SpriteAtlas::PaintSomeOf(std::string_view spriteName, int& budget) {
  auto it = _index.find(spriteName);
  if (it == _index.end()) return true;
  return PaintPage(_pages[size_t(_placements[size_t(it->second)].page)], budget);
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
