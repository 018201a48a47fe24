#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

std::string Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

std::string Megabytes(long long bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = (std::filesystem::path(folder) / k_fileName).string();
  // Never follows a link and never waits on a pipe put in its place.
  _fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (_fd < 0 && (errno == EACCES || errno == EROFS))
    _fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (_fd < 0) {
    _why = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  struct stat st {};
  if (fstat(_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    _why = path + " is " + Kind(st.st_mode);
    close(_fd);
    _fd = -1;
    return;
  }
  if (flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      _state = InUse;
      char text[32] = {};
      ssize_t n = pread(_fd, text, sizeof text - 1, 0);
      if (n > 0) _holder = std::strtol(text, nullptr, 10);
    } else {
      _why = "cannot lock " + path + ": " + std::strerror(errno);
    }
    close(_fd);
    _fd = -1;
    return;
  }
  _state = Held;
  // Who holds it, for a person (or the next copy's message) to read; best effort.
  const std::string pid = std::to_string(long(getpid())) + "\n";
  if (ftruncate(_fd, 0) == 0) {
    ssize_t written = pwrite(_fd, pid.data(), pid.size(), 0);
    (void)written;
  }
}

DataFolderLock::~DataFolderLock() {
  if (_fd < 0) return;
  if (ftruncate(_fd, 0) != 0) {  // no holder any more (a killed copy leaves its id: harmless)
  }
  close(_fd);  // drops the lock
}

namespace store {

std::string UnusableFiles(const std::string& storePath) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string path = storePath + suffix;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) continue;  // missing (or unreachable: the store says why)
    const bool database = *suffix == '\0';
    if (!S_ISREG(st.st_mode) && (database || !S_ISDIR(st.st_mode)))
      return path + " is " + Kind(st.st_mode) + ", not a file";
    if (std::string_view(suffix) != "-shm" && st.st_size > k_maxFileBytes)
      return path + " is " + Megabytes(st.st_size) +
             " MiB; a file of saved progress is read up to " + Megabytes(k_maxFileBytes) + " MiB";
  }
  return "";
}

}  // namespace store

}  // namespace engine
