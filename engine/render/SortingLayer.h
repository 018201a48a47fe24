#pragma once
// Sorting layers: a named, ordered set. Renderers on a later layer draw over those on an earlier
// one, whatever their order in layer. The game's table, back to front:
//   "Background", "Default", "Board", "Grid", "Pieces", "Ships", "Units", "Enemies",
//   "Projectiles", "FX", "PieceDrag", "Overlay"
// ("Grid" holds the pieces at rest on the board, "PieceDrag" the piece being dragged.)
// More layers may be added at start-up; an unknown name means "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  // The position of a layer in the table (0 is drawn first); "Default" for an unknown name.
  static int IndexOf(std::string_view name);
  // True when `name` is in the table.
  static bool Exists(std::string_view name);
  static const std::string& NameOf(int index);
  // Appends a layer in front of all others (or returns the index of an existing one).
  static int Add(std::string_view name);
  static const std::vector<std::string>& All();
  static int DefaultIndex();
};

}  // namespace engine
