#include <algorithm>
#include <set>

#include "content/art/PieceArt.h"

namespace art {

int PieceKind::Width() const {
  std::set<int> xs;
  for (auto [x, y] : footprint) xs.insert(x);
  return std::max<int>(1, int(xs.size()));
}

int PieceKind::Height() const {
  std::set<int> ys;
  for (auto [x, y] : footprint) ys.insert(y);
  return std::max<int>(1, int(ys.size()));
}

bool PieceKind::Covers(int x, int y) const {
  return std::find(footprint.begin(), footprint.end(), std::pair{x, y}) != footprint.end();
}

const std::vector<PieceKind>& PieceKinds() {
  static const std::vector<PieceKind> kinds = {
      {"Swordman", "swordsman", "base1x1", Family::Crew, {{0, 0}}},
      {"Rifleman", "rifleman", "base1x2", Family::Crew, {{0, 0}, {0, 1}}},
      {"Bomber", "bomber", "base1x1", Family::Crew, {{0, 0}}},
      {"basic_ship_1", "basicship1", "baseship_basic1", Family::Ship, {{0, 0}, {1, 0}}},
      {"basic_ship_2", "basicship2", "baseship_basic2", Family::Ship, {{0, 0}, {1, 0}, {0, 1}}},
      {"defense_ship", "taunter", "baseship_taunter", Family::Ship, {{0, 0}, {1, 0}, {1, 1}}},
      {"gold_ship", "gold", "baseship_gold", Family::Ship, {{0, 0}, {1, 0}, {0, 1}, {2, 0}}},
      {"sniper_ship", "sniper", "baseship_sniper", Family::Ship, {{0, 0}, {1, 0}, {0, 1}, {0, 2}}},
      {"stealth_ship",
       "submarine",
       "baseship_submarine",
       Family::Ship,
       {{0, 0}, {1, 1}, {1, 0}, {2, 0}}},
      {"ammo_ship", "ammoship", "baseship_ammo", Family::Ship, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"Cannon", "cannon", "base2x1", Family::Weapon, {{0, 0}, {1, 0}}},
      {"Harpoon", "harpoon", "base1x2", Family::Weapon, {{0, 0}, {0, 1}}},
      {"Sawblade", "sawblade", "base1x1", Family::Weapon, {{0, 0}}},
      {"Ammo1x1", "ammo", "base1x1", Family::Ammo, {{0, 0}}},
      {"Food2x1", "food", "base2x1", Family::Food, {{0, 0}, {1, 0}}},
      {"Sail", "", "", Family::Ship, {{0, 0}}},
  };
  return kinds;
}

const char* FamilyName(Family f) {
  switch (f) {
    case Family::Ship:
      return "Ship";
    case Family::Crew:
      return "Crew";
    case Family::Weapon:
      return "Weapon";
    case Family::Ammo:
      return "Ammo";
    case Family::Food:
      return "Food";
  }
  return "Ship";
}

}  // namespace art
