/*
 * Reads and writes whole files through checked steps and turns failures into messages for the
 * user. The reading functions share OpenFileForReading, which decides by type and size whether a
 * file is accepted, and they own the descriptor it returns. SizeText words the sizes in those
 * messages.
 */
#include "engine/core/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  // Opening with "wb" empties an existing file at once, so a later failure cannot bring its old
  // contents back.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands left of && so that the flush, and the close below, run even after an earlier
  // step failed.
  ok = std::fflush(f) == 0 && ok;
  // Saved here because fclose may overwrite errno, and the first failure is the one worth
  // reporting.
  const int writeErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    error = "cannot write " + path + ": " + std::strerror(writeErrno ? writeErrno : errno);
    std::error_code ec;
    // The path may name a device, which must not be deleted because a write to it failed.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  }
  return ok;
}

std::string SizeText(uint64_t bytes) {
  char text[32];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    return text;
  }
  static const char* const k_units[] = {"KiB", "MiB", "GiB", "TiB"};
  double value = double(bytes) / 1024.0;
  int unit = 0;
  // Stops at TiB, the last unit in the table, so larger sizes just show a bigger number.
  while (value >= 1024.0 && unit < 3) {
    value /= 1024.0;
    ++unit;
  }
  // Whole values drop the decimal: 65536 gives "64 KiB", while 1536 gives "1.5 KiB".
  if (value == double(uint64_t(value)))
    std::snprintf(text, sizeof text, "%.0f %s", value, k_units[unit]);
  else
    std::snprintf(text, sizeof text, "%.1f %s", value, k_units[unit]);
  return text;
}

// O_NONBLOCK makes the open itself return at once for a named pipe with no writer (and is
// harmless for a regular file); fstat then looks at what was opened.
int OpenFileForReading(const std::string& path, uint64_t maxBytes, std::string_view kind,
                       std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Copied before the message is built, since the string work may change errno.
    const int err = errno;
    if (err == ENOENT)
      error = "there is no file " + path;
    else
      error = "cannot read " + path + ": " + std::strerror(err);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  const char* type = nullptr;
  if (S_ISDIR(st.st_mode))
    type = "a folder";
  else if (S_ISFIFO(st.st_mode))
    type = "a named pipe";
  else if (S_ISSOCK(st.st_mode))
    type = "a socket";
  else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
    type = "a device";
  else if (!S_ISREG(st.st_mode))
    type = "a special file";
  if (type) {
    error = path + " is " + type + ", not a file";
    ::close(fd);
    return -1;
  }
  // The limit is inclusive: a file of exactly maxBytes passes.
  if (uint64_t(st.st_size) > maxBytes) {
    error = path + " is " + SizeText(uint64_t(st.st_size)) + "; " + std::string(kind) +
            " is read up to " + SizeText(maxBytes);
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string UnreadableFile(const std::string& path, uint64_t maxBytes, std::string_view kind) {
  std::string error;
  // The error text stays empty when the open succeeds, and that is the "can be read" answer.
  const int fd = OpenFileForReading(path, maxBytes, kind, error);
  if (fd >= 0) ::close(fd);
  return error;
}

bool ReadWholeFile(const std::string& path, uint64_t maxBytes, std::string_view kind,
                   std::string& bytes, std::string& error) {
  bytes.clear();
  const int fd = OpenFileForReading(path, maxBytes, kind, error);
  if (fd < 0) return false;
  struct stat st {};
  // The size only saves reallocations; the loop reads until end of file whatever fstat said.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(size_t(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    // Checked before appending, so bytes never holds more than maxBytes. With a limit of 100 and
    // 90 held, a read of 11 fails and one of 10 is kept.
    if (bytes.size() + size_t(n) > maxBytes) {
      error = path + " grew past " + SizeText(maxBytes) + " while it was read; " +
              std::string(kind) + " is read up to " + SizeText(maxBytes);
      ::close(fd);
      bytes.clear();
      return false;
    }
    bytes.append(buffer, size_t(n));
  }
  ::close(fd);
  return true;
}

}  // namespace engine
