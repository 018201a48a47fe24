#pragma once
// The JSON state dump of the automation script: one object per call. The engine writes
// "frame", "time" and "scene"; the game registers providers that add their own keys ("profile",
// "battle", "board", "buttons", ...). Keys are never renamed once published.
//
// A provider writes its keys once, through a DumpWriter (engine/automation/DumpWriter.h): Build
// makes the tree of them, and the recording hashes the same writing without one.
#include <cmath>
#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/automation/DumpWriter.h"

namespace engine {

class World;

// A float as a JSON number that prints as the float's shortest round-trip text (null when it is
// not finite).
nlohmann::json FloatJson(float value);

class StateDump {
 public:
  // Writes its keys and values into the root object, which is open.
  using Provider = std::function<void(DumpWriter& root)>;
  // Providers run in the order they were added; registered once at start-up.
  static int AddProvider(Provider provider);
  static void RemoveProvider(int id);
  // Forgets every provider (the runtime's tear-down).
  static void Clear() { Providers().clear(); }
  // The whole state as one object, written to `out`.
  static void Write(World& world, DumpWriter& out);
  static nlohmann::json Build(World& world);

  // A number as every dump writer rounds it: to `decimals` places, halves away from zero, and a
  // float a hair below a half (-1.3249999 for -1.325) rounded as the half it stands for. The
  // result keeps the argument's type, so a float written to the dump stays a float.
  template <std::floating_point T>
  static T Round(T value, int decimals) {
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    const double scaled = double(value) * scale;
    return T(std::round(scaled + (scaled < 0 ? -k_halfTolerance : k_halfTolerance)) / scale);
  }

 private:
  // How far below a half, in units of the last kept place, still counts as the half.
  static constexpr double k_halfTolerance = 1e-3;
  struct Entry {
    int id;
    Provider fn;
  };
  static std::vector<Entry>& Providers();
};

}  // namespace engine
