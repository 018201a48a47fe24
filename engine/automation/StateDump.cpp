#include "engine/automation/StateDump.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Compat.h"
#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

nlohmann::json FloatJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The shortest text that reads back as this float, then the double nearest that text: the
  // JSON writer prints that double with the same digits.
  char buffer[32];
  const auto [end, ec] = compat::ToChars(buffer, buffer + sizeof(buffer) - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

// In the engine's context: a runtime's providers go with it (engine/core/Context.h).
std::vector<StateDump::Entry>& StateDump::Providers() {
  return Context::Current().Get<std::vector<Entry>>();
}

int StateDump::AddProvider(Provider provider) {
  static int next = 1;
  Providers().push_back({next, std::move(provider)});
  return next++;
}

void StateDump::RemoveProvider(int id) {
  std::erase_if(Providers(), [id](const Entry& e) { return e.id == id; });
}

void StateDump::Write(World& world, DumpWriter& out) {
  out.BeginObject();
  out.Field("frame", world.FrameCount());
  out.Field("time", Round(double(Time::time), 3));
  out.Field("scene", world.ActiveScene());
  for (auto& e : Providers()) e.fn(out);
  out.End();
}

nlohmann::json StateDump::Build(World& world) {
  nlohmann::json root;
  JsonDumpWriter writer(root);
  Write(world, writer);
  return root;
}

}  // namespace engine
