#include "engine/core/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  const int writeErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    error = "cannot write " + path + ": " + std::strerror(writeErrno ? writeErrno : errno);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  }
  return ok;
}

}  // namespace engine
