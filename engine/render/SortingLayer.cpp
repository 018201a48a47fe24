/*
 * Holds the ordered list of layer names, where a layer's index is its place from back to front.
 * The list starts with the default layer, and Define puts that layer back when it is left out, so
 * there is always a valid index to fall back on for unknown names.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Context.h"

namespace engine {

namespace {
constexpr std::string_view k_default = "Default";

struct Table {
  std::vector<std::string> layers{std::string(k_default)};
  int defaultIndex = 0;
};

// In the engine's context (engine/core/Context.h): a run's layers go with it.
Table& GetTable() { return Context::Current().Get<Table>(); }
}  // namespace

int SortingLayer::DefaultIndex() { return GetTable().defaultIndex; }

int SortingLayer::IndexOf(std::string_view name) {
  const auto& t = GetTable().layers;
  auto it = std::find(t.begin(), t.end(), name);
  return it == t.end() ? DefaultIndex() : int(it - t.begin());
}

bool SortingLayer::Exists(std::string_view name) {
  const auto& t = GetTable().layers;
  return std::find(t.begin(), t.end(), name) != t.end();
}

const std::string& SortingLayer::NameOf(int index) {
  const auto& t = GetTable().layers;
  if (index < 0 || index >= int(t.size())) return t[size_t(DefaultIndex())];
  return t[size_t(index)];
}

// Adding a known name returns its existing index. A new one goes last, in front of the others, and
// leaves earlier indices unchanged.
int SortingLayer::Add(std::string_view name) {
  auto& t = GetTable().layers;
  auto it = std::find(t.begin(), t.end(), name);
  if (it != t.end()) return int(it - t.begin());
  t.emplace_back(name);
  return int(t.size()) - 1;
}

// Replaces the whole list, so indices taken earlier may now mean other layers. A repeated name
// keeps its first place: Back, Default, Front, Back gives three layers with the default at 1.
void SortingLayer::Define(const std::vector<std::string>& backToFront) {
  Table& table = GetTable();
  table.layers.clear();
  if (std::find(backToFront.begin(), backToFront.end(), k_default) == backToFront.end())
    table.layers.emplace_back(k_default);
  for (const std::string& name : backToFront)
    if (std::find(table.layers.begin(), table.layers.end(), name) == table.layers.end())
      table.layers.push_back(name);
  table.defaultIndex =
      int(std::find(table.layers.begin(), table.layers.end(), k_default) - table.layers.begin());
}

void SortingLayer::Reset() { GetTable() = Table{}; }

const std::vector<std::string>& SortingLayer::All() { return GetTable().layers; }

}  // namespace engine
