#pragma once
// The builders of the game's atlas tables, one per atlas (GameArt registers them).
#include "content/art/SpriteTable.h"

namespace art {

void BuildLoadingAtlas(SpriteTable& table);
void BuildUiAtlas(SpriteTable& table);
void BuildPiecesAtlas(SpriteTable& table);
void BuildShopAtlas(SpriteTable& table);
void BuildBackgroundAtlas(SpriteTable& table);
void BuildProjectilesAtlas(SpriteTable& table);
void BuildEnemiesAtlas(SpriteTable& table);
void BuildMenuAtlas(SpriteTable& table);
void BuildCollectionAtlas(SpriteTable& table);
void BuildNullSprite(SpriteTable& table);
// The game-over screen and the settings toggles, part of the "UI" atlas.
void AddEndScreenSprites(SpriteTable& table);

}  // namespace art
