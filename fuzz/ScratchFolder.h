#pragma once
// The one folder a fuzz target may write in: made when the target starts (mkdtemp, so two runs
// side by side never share one) under $TMPDIR, or else under /dev/shm (memory: the settings store
// syncs every commit, and on a disk those syncs would be nearly all of a run's time), or else
// under /tmp; emptied before each input and removed when the process ends. Every file a target
// writes has its path made here.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

class ScratchFolder {
 public:
  // The folder of this process, made at the first call.
  static ScratchFolder& Get() {
    static ScratchFolder folder;
    return folder;
  }
  const std::filesystem::path& Path() const { return _path; }
  std::string File(const std::string& name) const { return (_path / name).string(); }

  // Removes everything the last input left.
  void Empty() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_path, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }

 private:
  ScratchFolder() {
    std::string pattern = (Parent() / "ff-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("cannot make a scratch folder");
      std::abort();
    }
    _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }

  static std::filesystem::path Parent() {
    std::error_code ec;
    const char* tmpdir = std::getenv("TMPDIR");
    if (!(tmpdir && *tmpdir) && std::filesystem::is_directory("/dev/shm", ec) &&
        access("/dev/shm", W_OK | X_OK) == 0)
      return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }

  std::filesystem::path _path;
};

}  // namespace fuzzing
