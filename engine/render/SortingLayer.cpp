#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& Table() {
  static std::vector<std::string> layers = {"Background",  "Default", "Board",     "Grid",
                                            "Pieces",      "Ships",   "Units",     "Enemies",
                                            "Projectiles", "FX",      "PieceDrag", "Overlay"};
  return layers;
}
}  // namespace

int SortingLayer::DefaultIndex() { return 1; }

int SortingLayer::IndexOf(std::string_view name) {
  const auto& t = Table();
  auto it = std::find(t.begin(), t.end(), name);
  return it == t.end() ? DefaultIndex() : int(it - t.begin());
}

bool SortingLayer::Exists(std::string_view name) {
  const auto& t = Table();
  return std::find(t.begin(), t.end(), name) != t.end();
}

const std::string& SortingLayer::NameOf(int index) {
  const auto& t = Table();
  if (index < 0 || index >= int(t.size())) return t[size_t(DefaultIndex())];
  return t[size_t(index)];
}

int SortingLayer::Add(std::string_view name) {
  auto& t = Table();
  auto it = std::find(t.begin(), t.end(), name);
  if (it != t.end()) return int(it - t.begin());
  t.emplace_back(name);
  return int(t.size()) - 1;
}

const std::vector<std::string>& SortingLayer::All() { return Table(); }

}  // namespace engine
