#pragma once
// The game's sprites made by code: one painter per atlas, registered with the engine's atlas
// lookup, and the contact sheet used to look at them.
//
// Atlases (resource "Atlas/<name>"): "Loading" (loading scene), "UI" (shared interface parts, the
// battle's foam ring, health bar and effect sprites), "Pieces" (board pieces, base tiles, combat
// ships, units, kind icons, the battle net), "Shop" (families, damage types, info card, ship
// pictures by rarity, offer parts), "Background" (battle sea by time of day, board parts),
// "Projectiles" (every shot by kind and level), "Enemies" (creatures, skeletons, zombies and their
// bosses; layouts in EnemyArt.h), "Menu" (tabs, level path, upgrade tree, reward chest, menu
// dressing), "Collection" (the collection's piece pictures and cards) and "nullSpriteRelease"
// (the fallback shown for a missing sprite).
#include <string>
#include <vector>

namespace art {

// Registers every atlas painter above; safe to call more than once (later calls do nothing).
void RegisterGameArt();
// The atlas names RegisterGameArt provides.
const std::vector<std::string>& GameAtlasNames();

// Paints every sprite of a registered atlas on a grid, each over a checkerboard with its name
// under it and its pivot marked by a red cross, and writes the sheet as a PNG. `nameFilter`
// keeps only the sprites whose name contains it; `zoom` magnifies small sprites for a close look.
// False (with nothing written) when the atlas is unknown or the file cannot be written.
bool SaveAtlasSheet(const std::string& atlasName, const std::string& pngPath,
                    const std::string& nameFilter = "", double zoom = 1);

// Paints the game's icon (the sea with a ship, in a rounded square) as a size x size PNG, for the
// desktop entry, or as a scalable SVG of that many pixels square when the file's name ends in
// ".svg". False when the size is outside 16..1024 or the file cannot be written.
bool SaveGameIcon(const std::string& path, int size = 256);

}  // namespace art
