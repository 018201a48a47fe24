#pragma once
// The game's sprite lookup: every sprite is fetched by atlas name and sprite name, and the
// answer is never missing.
//
// GetSprite looks the atlas up in atlasDictionary; an atlas not there yet is loaded from the
// resource "Atlas/" + atlasName and remembered only when the load succeeds (a failed load is
// tried again on the next call). A sprite that the atlas lacks, or any sprite of an atlas that
// cannot be loaded, is answered with the fallback "Atlas/nullSpriteRelease" (a soft grey-blue
// question-mark tile), loaded on first need. Atlas names used by the game: "Pieces", "Shop",
// "Collection", "Menu", "Enemies", "Projectiles", "Background", plus "Loading" and "UI".
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/SpriteAtlas.h"

class Atlas {
 public:
  // Ordered with std::less<> so a name is looked up without building a string.
  static inline std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>>
      atlasDictionary;

  // Allocates nothing once the atlas is loaded and its page painted.
  static engine::SpriteRef GetSprite(std::string_view atlasName, std::string_view spriteName);
  // The fallback sprite itself.
  static engine::SpriteRef NullSprite();
  // Forgets the remembered atlases and the fallback (the engine keeps its painted pages).
  static void Clear();

 private:
  static inline engine::SpriteRef _nullSprite;
};
