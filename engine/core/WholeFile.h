#pragma once
// Writing a whole file that the player or a tool asked for (a dump, a screenshot): written,
// flushed and closed, each step checked, so a full disk or a device that takes nothing reports
// an error instead of leaving a cut-off file. A file left half written is removed.
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path`; on failure false, with "cannot write PATH: REASON" in `error`.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
