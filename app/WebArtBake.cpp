/*
 * Paints each atlas in full, writes its textures as PNG files and collects in one JSON object
 * where each sprite lies, then adds the ship slots, the enemy layouts and the icons. A page's
 * number in its file name and in the sprite entries comes from the same map, so pictures and JSON
 * agree. The first file that cannot be written ends the run, leaving those already written in
 * place.
 */
#include "app/WebArtBake.h"

#include <zlib.h>

// A private copy of stb's PNG writer that deflates with zlib at its best: the pages are part of
// the browser's download, and stb's own deflate leaves them a third larger.
namespace {
// The buffer comes from malloc because stb releases it with free by default. A null result makes
// stb's write fail, and stb's own quality setting, the last parameter, is ignored.
unsigned char* DeflateBest(unsigned char* data, int length, int* outLength, int) {
  // The worst-case size, so the output always fits; compress2 then replaces it with the length
  // really used.
  uLongf size = compressBound(uLong(length));
  auto* out = static_cast<unsigned char*>(malloc(size));
  if (!out || compress2(out, &size, data, uLong(length), Z_BEST_COMPRESSION) != Z_OK) {
    free(out);
    return nullptr;
  }
  *outLength = int(size);
  return out;
}
}  // namespace
// These macros must be defined before the include, since stb reads them while its implementation
// is compiled.
#define STBIW_ZLIB_COMPRESS DeflateBest
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "content/art/EnemyArt.h"
#include "content/art/GameArt.h"
#include "content/art/PieceArt.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/GameRuntime.h"

namespace {

nlohmann::json Vec(engine::Vec2 v) { return {v.x, v.y}; }

nlohmann::json Slots(const std::vector<engine::Vec2>& slots) {
  // Made an array explicitly, so an empty list is written as [] and not as null.
  nlohmann::json out = nlohmann::json::array();
  for (engine::Vec2 v : slots) out.push_back(Vec(v));
  return out;
}

}  // namespace

int PaintWebArt(const std::string& dir, int height) {
  namespace fs = std::filesystem;
  // The width of a 9:16 screen, rounded up: 960 gives 540, and 1000 gives 563 rather than 562.5.
  const int width = (height * 9 + 15) / 16;
  auto runtime = scenes::MakeGameRuntime({.width = width, .height = height});
  std::error_code ec;
  fs::create_directories(fs::path(dir) / "pages", ec);
  nlohmann::json out;
  out["height"] = height;
  nlohmann::json& atlases = out["atlases"];
  for (const std::string& name : art::GameAtlasNames()) {
    auto atlas = engine::SpriteAtlas::Load("Atlas/" + name);
    if (!atlas) continue;
    // Everything is painted first because a page is written once, at the first sprite found on it;
    // anything painted later would be missing from the file.
    atlas->PaintAll();
    std::map<const engine::Texture*, int> pages;
    nlohmann::json sprites = nlohmann::json::array();
    nlohmann::json pageFiles = nlohmann::json::array();
    for (const std::string& sprite : atlas->SpriteNames()) {
      engine::SpriteRef s = atlas->GetSprite(sprite);
      const engine::SpriteSpec* layout = atlas->EntryOf(sprite);
      if (!s || !layout || !s->texture) continue;
      // A texture seen for the first time takes the next number, 0 and then 1; one already in the
      // map keeps its number and is not written again.
      auto [at, fresh] = pages.emplace(s->texture.get(), int(pages.size()));
      if (fresh) {
        const engine::Image& img = s->texture->GetImage();
        const std::string file = name + "-" + std::to_string(at->second) + ".png";
        const std::string path = (fs::path(dir) / "pages" / file).string();
        if (!stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(),
                            img.width * 4)) {
          std::cerr << "fleetforge: cannot write " << path << "\n";
          return 4;
        }
        pageFiles.push_back(file);
      }
      sprites.push_back({{"name", layout->name},
                         {"size", {layout->width, layout->height}},
                         {"pivot", Vec(layout->pivot)},
                         {"ppu", layout->pixelsPerUnit},
                         {"border", layout->border},
                         {"page", at->second},
                         {"at", {s->rect.x, s->rect.y}},
                         {"ownPage", layout->ownPage},
                         {"pageGroup", layout->pageGroup}});
    }
    atlases[name] = {{"pages", pageFiles}, {"sprites", sprites}};
  }
  nlohmann::json& ships = out["ships"];
  for (const art::PieceKind& kind : art::PieceKinds())
    ships.push_back({{"type", kind.type},
                     {"crew", Slots(art::CombatShipCrewSlots(kind))},
                     {"weapons", Slots(art::CombatShipWeaponSlots(kind))}});
  nlohmann::json& enemies = out["enemies"];
  for (const std::string& name : art::EnemyInternalNames()) {
    const art::EnemyLayout l = art::EnemyLayoutOf(name);
    enemies.push_back({{"name", name},
                       {"size", Vec(l.size)},
                       {"pivot", Vec(l.pivot)},
                       {"shoulderR", Vec(l.shoulderR)},
                       {"shoulderL", Vec(l.shoulderL)}});
  }
  const std::string json = (fs::path(dir) / "pages" / "art.json").string();
  std::ofstream file(json, std::ios::binary | std::ios::trunc);
  file << out.dump();
  // Closing flushes the text, so the test below also catches a failure in the last write.
  file.close();
  if (!file) {
    std::cerr << "fleetforge: cannot write " << json << "\n";
    return 4;
  }
  for (int size : {192, 512}) {
    const std::string icon = (fs::path(dir) / ("icon-" + std::to_string(size) + ".png")).string();
    if (!art::SaveGameIcon(icon, size)) {
      std::cerr << "fleetforge: cannot write " << icon << "\n";
      return 4;
    }
  }
  return 0;
}
