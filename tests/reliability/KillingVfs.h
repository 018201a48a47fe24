#pragma once
// A SQLite file layer that kills its own process at a chosen write: it passes every call on to
// the ordinary layer and counts the calls that change a file (write, sync, truncate, delete).
// Armed with n, the n-th such call never runs: the process is killed with SIGKILL just before
// it, as a power cut or a crash would stop it. Meant for a forked child: Install() makes it the
// default layer of every database the process opens from then on.
//
//   killvfs::Install();  killvfs::Arm(3);   // the third write, sync or truncate from now on
//   ... store.SetInt(...) ...                // dies there
//   killvfs::Points();                       // unarmed: how many there were
#include <signal.h>
#include <sqlite3.h>

#include <cstring>

namespace killvfs {

namespace detail {

struct File {
  sqlite3_file base;
  sqlite3_file* real;  // follows this struct in the same allocation
};

inline sqlite3_vfs* g_real = nullptr;
inline sqlite3_vfs g_vfs;
inline sqlite3_io_methods g_methods;
inline bool g_counting = false;
inline long g_killAt = 0;  // 0: count only
inline long g_points = 0;

inline void Point() {
  if (!g_counting) return;
  if (++g_points == g_killAt) raise(SIGKILL);
}

inline sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xRead(Real(f), p, n, at);
}
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  Point();
  return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Point();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
  Point();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
inline int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
inline int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
inline int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
inline int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
inline int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
inline int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), at, p);
}

inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
  return rc;
}
inline int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  Point();
  return g_real->xDelete(g_real, name, syncDir);
}

}  // namespace detail

inline void Install() {
  using namespace detail;
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;
  g_vfs.zName = "killing";
  g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_methods = sqlite3_io_methods{3,
                                 Close,
                                 Read,
                                 Write,
                                 Truncate,
                                 Sync,
                                 FileSize,
                                 Lock,
                                 Unlock,
                                 CheckReservedLock,
                                 FileControl,
                                 SectorSize,
                                 DeviceCharacteristics,
                                 ShmMap,
                                 ShmLock,
                                 ShmBarrier,
                                 ShmUnmap,
                                 Fetch,
                                 Unfetch};
  sqlite3_vfs_register(&g_vfs, 1);
}

// From now on, counts the calls that change a file; killAt > 0 kills before the killAt-th.
inline void Arm(long killAt) {
  detail::g_points = 0;
  detail::g_killAt = killAt;
  detail::g_counting = true;
}

inline long Points() { return detail::g_points; }

}  // namespace killvfs
