#include "Managers/Atlas.h"

#include "content/art/GameArt.h"
#include "engine/core/StateReset.h"

namespace {

// Shown only if even the fallback resource is missing: a small translucent grey square, not
// remembered, so the real fallback is tried again next time.
engine::SpriteRef LastResortSprite() {
  static const engine::SpriteRef sprite = [] {
    engine::Image img;
    img.width = img.height = 4;
    img.rgba.assign(4 * 4 * 4, 0);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      img.rgba[i] = img.rgba[i + 1] = 170;
      img.rgba[i + 2] = 190;
      img.rgba[i + 3] = 160;
    }
    auto s = std::make_shared<engine::Sprite>();
    s->name = "nullSpriteRelease";
    s->texture = std::make_shared<engine::Texture>(std::move(img));
    s->rect = {0, 0, 4, 4};
    s->pixelsPerUnit = 4 / 0.78f;
    return s;
  }();
  return sprite;
}

}  // namespace

engine::SpriteRef Atlas::GetSprite(std::string_view atlasName, std::string_view spriteName) {
  art::RegisterGameArt();
  auto it = atlasDictionary.find(atlasName);
  if (it == atlasDictionary.end()) {
    if (auto loaded = engine::SpriteAtlas::Load("Atlas/" + std::string(atlasName)))
      it = atlasDictionary.emplace(std::string(atlasName), std::move(loaded)).first;
  }
  if (it != atlasDictionary.end())
    if (engine::SpriteRef sprite = it->second->GetSprite(spriteName)) return sprite;
  return NullSprite();
}

engine::SpriteRef Atlas::NullSprite() {
  if (!_nullSprite) {
    art::RegisterGameArt();
    _nullSprite = engine::SpriteAtlas::LoadSprite("Atlas/nullSpriteRelease");
    if (!_nullSprite) return LastResortSprite();
  }
  return _nullSprite;
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_atlasReset{&Atlas::Clear};

void Atlas::Clear() {
  atlasDictionary.clear();
  _nullSprite = nullptr;
}
