#pragma once
// The JSON state dump of the automation script: one object per call. The engine writes
// "frame", "time" and "scene"; the game registers providers that add their own keys ("profile",
// "battle", "board", "buttons", ...). Keys are never renamed once published.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;

class StateDump {
 public:
  using Provider = std::function<void(nlohmann::json& root)>;
  // Providers run in the order they were added; registered once at start-up.
  static int AddProvider(Provider provider);
  static void RemoveProvider(int id);
  // Forgets every provider (the runtime's tear-down).
  static void Clear() { Providers().clear(); }
  static nlohmann::json Build(World& world);

 private:
  struct Entry {
    int id;
    Provider fn;
  };
  static std::vector<Entry>& Providers();
};

}  // namespace engine
