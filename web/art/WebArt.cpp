// The browser build's pictures: the atlas pages the desktop build painted (fleetforge
// --paint-web-art), loaded from the page's packaged files, in place of the Cairo painters.
// Each atlas lists the same sprites in the same order as on the desktop; a sprite is cut from
// its painted page when the engine asks for it, and a page's file is read once, when the first of
// its sprites is, and let go once all of them are.
#include <stb_image.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/art/EnemyArt.h"
#include "content/art/GameArt.h"
#include "content/art/PieceArt.h"
#include "engine/render/SpriteAtlas.h"

namespace art {

namespace {

constexpr const char* k_folder = "/art/";

// A painted page as stb decoded it (straight RGBA rows), kept while sprites are cut from it.
struct PageImage {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
  const uint8_t* At(int x, int y) const { return rgba.get() + (size_t(y) * width + x) * 4; }
};

struct Placed {
  engine::SpriteSpec layout;
  int page = 0, x = 0, y = 0;
};

class PaintedAtlas : public engine::AtlasPainter {
 public:
  PaintedAtlas(std::vector<Placed> sprites, std::vector<std::string> pages)
      : _sprites(std::move(sprites)),
        _files(std::move(pages)),
        _pages(_files.size()),
        _left(_files.size(), 0) {}

  std::vector<engine::SpriteSpec> ListSprites() override {
    std::vector<engine::SpriteSpec> out;
    out.reserve(_sprites.size());
    for (const Placed& p : _sprites) out.push_back(p.layout);
    return out;
  }

  engine::Image PaintSprite(const engine::SpriteSpec& entry) override {
    engine::Image out;
    out.width = entry.width;
    out.height = entry.height;
    out.rgba.assign(size_t(entry.width) * entry.height * 4, 0);
    const Placed* placed = nullptr;
    for (const Placed& p : _sprites)
      if (p.layout.name == entry.name) placed = &p;
    if (!placed || size_t(placed->page) >= _files.size()) return out;
    const size_t page = size_t(placed->page);
    const PageImage& src = Page(page);
    for (int y = 0; y < out.height; ++y) {
      const int sy = placed->y + y;
      if (sy < 0 || sy >= src.height) continue;
      for (int x = 0; x < out.width; ++x) {
        const int sx = placed->x + x;
        if (sx < 0 || sx >= src.width) continue;
        const uint8_t* p = src.At(sx, sy);
        std::copy(p, p + 4, out.At(x, y));
      }
    }
    if (_left[page] > 0 && --_left[page] == 0) _pages[page] = PageImage();  // all cut
    return out;
  }

 private:
  const PageImage& Page(size_t page) {
    PageImage& img = _pages[page];
    if (!img.rgba) {
      // Read again (the engine may paint a page a second time, after letting its pixels go):
      // every sprite of the page is then cut from it again.
      _left[page] = 0;
      for (const Placed& p : _sprites)
        if (size_t(p.page) == page) ++_left[page];
      const std::string path = k_folder + _files[page];
      int n = 0;
      img.rgba.reset(stbi_load(path.c_str(), &img.width, &img.height, &n, 4));
      if (!img.rgba) {
        img.width = img.height = 0;
        std::cerr << "fleetforge: cannot read the atlas page " << path << "\n";
      }
    }
    return img;
  }

  std::vector<Placed> _sprites;
  std::vector<std::string> _files;
  std::vector<PageImage> _pages;
  std::vector<int> _left;  // sprites of each page not cut yet
};

engine::Vec2 VecOf(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2) return {0, 0};
  return {j[0].get<float>(), j[1].get<float>()};
}

// The painted file's description, read once.
const nlohmann::json& Description() {
  static const nlohmann::json description = [] {
    std::ifstream in(std::string(k_folder) + "art.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
      std::cerr << "fleetforge: the packaged pictures (/art/art.json) cannot be read\n";
      return nlohmann::json::object();
    }
    return j;
  }();
  return description;
}

std::vector<engine::Vec2> SlotsOf(const PieceKind& kind, const char* which) {
  std::vector<engine::Vec2> out;
  const nlohmann::json& ships = Description().value("ships", nlohmann::json::array());
  for (const nlohmann::json& s : ships)
    if (s.value("type", std::string()) == kind.type && s.contains(which)) {
      for (const nlohmann::json& v : s[which]) out.push_back(VecOf(v));
      break;
    }
  return out;
}

}  // namespace

void RegisterGameArt() {
  const nlohmann::json& atlases = Description().value("atlases", nlohmann::json::object());
  for (auto it = atlases.begin(); it != atlases.end(); ++it) {
    if (engine::SpriteAtlas::HasPainter(it.key())) continue;
    std::vector<Placed> sprites;
    for (const nlohmann::json& s : it.value().value("sprites", nlohmann::json::array())) {
      Placed p;
      p.layout.name = s.value("name", std::string());
      const engine::Vec2 size = VecOf(s.value("size", nlohmann::json()));
      p.layout.width = std::max(1, int(size.x));
      p.layout.height = std::max(1, int(size.y));
      p.layout.pivot = VecOf(s.value("pivot", nlohmann::json()));
      p.layout.pixelsPerUnit = s.value("ppu", 100.0f);
      const nlohmann::json border = s.value("border", nlohmann::json::array());
      for (size_t i = 0; i < 4 && i < border.size(); ++i)
        p.layout.border[i] = border[i].get<float>();
      // The browser packs its pages as the desktop does: the same pictures share them.
      p.layout.ownPage = s.value("ownPage", false);
      p.layout.pageGroup = s.value("pageGroup", 0);
      p.page = s.value("page", 0);
      const engine::Vec2 at = VecOf(s.value("at", nlohmann::json()));
      p.x = int(at.x);
      p.y = int(at.y);
      sprites.push_back(std::move(p));
    }
    std::vector<std::string> pages;
    for (const nlohmann::json& f : it.value().value("pages", nlohmann::json::array()))
      pages.push_back(f.get<std::string>());
    engine::SpriteAtlas::RegisterAtlasPainter(
        it.key(), std::make_shared<PaintedAtlas>(std::move(sprites), std::move(pages)));
  }
}

const std::vector<std::string>& GameAtlasNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    const nlohmann::json& atlases = Description().value("atlases", nlohmann::json::object());
    for (auto it = atlases.begin(); it != atlases.end(); ++it) n.push_back(it.key());
    return n;
  }();
  return names;
}

bool SaveAtlasSheet(const std::string&, const std::string&, const std::string&, double) {
  return false;  // contact sheets are made on the desktop
}

bool SaveGameIcon(const std::string&, int) { return false; }

std::vector<engine::Vec2> CombatShipCrewSlots(const PieceKind& kind) {
  return SlotsOf(kind, "crew");
}

std::vector<engine::Vec2> CombatShipWeaponSlots(const PieceKind& kind) {
  return SlotsOf(kind, "weapons");
}

const std::vector<std::string>& EnemyInternalNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const nlohmann::json& e : Description().value("enemies", nlohmann::json::array()))
      n.push_back(e.value("name", std::string()));
    return n;
  }();
  return names;
}

EnemyLayout EnemyLayoutOf(const std::string& name) {
  EnemyLayout l;
  for (const nlohmann::json& e : Description().value("enemies", nlohmann::json::array()))
    if (e.value("name", std::string()) == name) {
      l.size = VecOf(e.value("size", nlohmann::json()));
      l.pivot = VecOf(e.value("pivot", nlohmann::json()));
      l.shoulderR = VecOf(e.value("shoulderR", nlohmann::json()));
      l.shoulderL = VecOf(e.value("shoulderL", nlohmann::json()));
    }
  return l;
}

}  // namespace art
