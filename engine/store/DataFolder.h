#pragma once
// The folder of saved progress, guarded: one copy of the game per folder, and the store's files
// looked at before anything opens them.
//
// DataFolderLock holds an advisory lock (flock) on "<folder>/fleetforge.lock" for as long as it
// lives; the system drops it when the process ends in any way, a kill included, so a crashed
// copy never locks the player out. A second copy on the same folder finds it held and is told
// which process holds it (the lock file holds that process's id, for people to read).
//
//   engine::DataFolderLock lock(dataDir);
//   if (lock.State() == engine::DataFolderLock::InUse) ...  // say so, exit without writing
#include <string>

namespace engine {

class DataFolderLock {
 public:
  enum Result {
    Held,    // this process has the folder
    InUse,   // another process has it
    NoLock,  // no lock can be taken there (a read-only folder: nothing is written there either)
  };
  static constexpr const char* k_fileName = "fleetforge.lock";

  // Makes the folder when it is missing, then takes it or finds it taken. Never waits.
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Result State() const { return _state; }
  // For InUse: the id of the process that holds the folder, 0 when it cannot be read.
  long Holder() const { return _holder; }
  // For NoLock: why.
  const std::string& Why() const { return _why; }

 private:
  int _fd = -1;
  Result _state = NoLock;
  long _holder = 0;
  std::string _why;
};

namespace store {

// The largest settings file, and the largest -wal, the game reads: a real one is a few pages.
inline constexpr long long k_maxFileBytes = 64LL << 20;
// What the store calls its files when a file helper of the engine names them.
inline constexpr const char* k_fileKind = "a file of saved progress";

// Why the store's files may not be opened at all, naming the file; "" when they may (missing
// files are fine: they are made). Refused: a database that is not a plain file (a named pipe,
// a device, a socket, a folder), a -wal or -shm that is a pipe, a device or a socket, and a
// database or -wal larger than k_maxFileBytes. Only the type and size are looked at (stat,
// following links); nothing is opened. A folder where the -wal goes is not refused here: the
// store reads the database and says it cannot save.
std::string UnusableFiles(const std::string& storePath);

}  // namespace store

}  // namespace engine
