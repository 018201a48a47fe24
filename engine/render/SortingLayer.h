#pragma once
// Sorting layers: a named, ordered set. Renderers on a later layer draw over those on an earlier
// one, whatever their order in layer. The engine knows one layer, "Default"; the game defines its
// own table at start-up (Define), back to front, with "Default" somewhere in it. A renderer looks
// its layer up when the layer is set, so the table is defined before any scene is built. An
// unknown name means "Default".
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
  // Replaces the table with `backToFront`; "Default" is put first when the list lacks it, and a
  // repeated name counts once.
  static void Define(const std::vector<std::string>& backToFront);
  // Back to the engine's table of one layer, "Default".
  static void Reset();
  static const std::vector<std::string>& All();
  static int DefaultIndex();
};

}  // namespace engine
