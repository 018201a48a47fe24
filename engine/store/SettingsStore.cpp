#include "engine/store/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/WholeFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreSalvage.h"

// The file holds one table:
//   settings(key TEXT PRIMARY KEY NOT NULL, value)
// `value` has no declared type, so SQLite keeps what we bind: an INTEGER row is an int setting, a
// TEXT row a string setting. Rows of any other type (or integers outside the int range) are left
// in the file but read as absent, and the next Set of their key replaces them.
//
// Opening runs under an exclusive lock on "<file>.lock" (when the folder lets it be made), so two
// copies of the game started together do not both create, judge or replace the file; the table
// is also made inside one IMMEDIATE transaction with the check that it is missing.
//
// Reads come from the cache loaded at open; every change is one autocommit statement, bound
// parameters only, committed with synchronous=FULL (a power loss keeps every commit that
// returned). A change that cannot be written (disk full, read-only file or folder, a lock held
// elsewhere) stays in the cache, its key noted as unsaved, and is said once on stderr; every
// later change tries again, opening the file anew when it could only be read at start, and
// closing tries one last time. CanSave() tells the game to show that progress is not being kept.

namespace engine {

namespace {

using store::StoredValue;
using Values = std::unordered_map<std::string, StoredValue>;

constexpr const char* k_createTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* k_selectAll = "SELECT key, value FROM settings";
constexpr const char* k_upsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* k_deleteOne = "DELETE FROM settings WHERE key = ?1";
constexpr const char* k_deleteAll = "DELETE FROM settings";
constexpr int k_busyTimeoutMs = 2000;  // another copy of the game writing at the same moment
constexpr int k_readOnlyBusyTimeoutMs = 500;
constexpr int k_retryBusyTimeoutMs = 20;
constexpr int k_lockWaitMs = 10000;  // another copy of the game opening (and mending) the file
constexpr int k_maxDamagedCopies = 10000;

// What trying to open the file for writing found.
enum class OpenResult {
  Ok,          // a usable settings file (possibly just created)
  Damaged,     // not a database, a corrupt one, or one without our table in a usable shape
  Unwritable,  // cannot be opened, read or written for another reason (permissions, full, lock)
};

OpenResult Classify(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged
                                                               : OpenResult::Unwritable;
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found &&
         !ec;
}

// An exclusive lock on "<path>.lock" for as long as it lives; without one when the lock file
// cannot be made or opened (a read-only folder: nothing will be written there anyway) or when
// another process holds it for longer than any open takes.
class OpenLock {
 public:
  explicit OpenLock(const std::string& path) {
    std::string lock = path + ".lock";
    _fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (_fd < 0) _fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (_fd < 0) return;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(k_lockWaitMs);
    while (flock(_fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) break;
      if (std::chrono::steady_clock::now() > until) {
        std::fprintf(stderr, "settings store: %s is held by another process; opening anyway\n",
                     lock.c_str());
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~OpenLock() {
    if (_fd >= 0) close(_fd);  // releases the lock
  }
  OpenLock(const OpenLock&) = delete;
  OpenLock& operator=(const OpenLock&) = delete;

 private:
  int _fd = -1;
};

void SyncFolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  int fd = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Binds and runs one upsert of `key` on `s`.
int BindValue(sqlite3_stmt* s, int index, const StoredValue& value) {
  if (auto* i = std::get_if<int>(&value)) return sqlite3_bind_int(s, index, *i);
  const std::string& text = std::get<std::string>(value);
  return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The first "<path>.damaged-<n>" that is free, with its -wal and -shm names.
std::optional<std::string> FreeDamagedName(const std::string& path) {
  for (int n = 1; n <= k_maxDamagedCopies; ++n) {
    std::string kept = path + ".damaged-" + std::to_string(n);
    if (!Exists(kept) && !Exists(kept + "-wal") && !Exists(kept + "-shm")) return kept;
  }
  return std::nullopt;
}

// Makes `to` name the same bytes as `from`: a second link, or a copy where links are refused.
bool KeepAs(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  std::filesystem::create_hard_link(from, to, ec);
  if (!ec) return true;
  std::filesystem::copy_file(from, to, ec);
  if (!ec) return true;
  std::filesystem::remove(to, ec);
  error = "cannot keep " + from + " as " + to;
  return false;
}

void RemoveWithJournals(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(path + suffix, ec);
}

// Writes `values` into a new settings file at `path` (which must not exist); false on failure,
// with nothing left behind.
bool WriteFreshFile(const std::string& path, const std::map<std::string, StoredValue>& values,
                    std::string& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto exec = [&](const char* sql) {
    return rc == SQLITE_OK ? (rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) : rc;
  };
  exec("PRAGMA synchronous=FULL");
  exec("BEGIN");
  exec(k_createTable);
  sqlite3_stmt* insert = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, k_upsert, -1, &insert, nullptr);
  for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
    sqlite3_bind_text(insert, 1, it->first.data(), int(it->first.size()), SQLITE_TRANSIENT);
    BindValue(insert, 2, it->second);
    rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  exec("COMMIT");
  exec("PRAGMA journal_mode=WAL");
  if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : "out of memory";
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
  if (rc != SQLITE_OK) {
    if (error.empty()) error = "cannot close " + path;
    RemoveWithJournals(path);
    return false;
  }
  return true;
}

}  // namespace

struct SettingsStore::Impl {
  std::string path;
  sqlite3* db = nullptr;  // null for a memory store, or while the file cannot be written
  Statement upsert, deleteOne, deleteAll;
  Values cache;
  std::optional<std::string> damagedKeptAs;

  // Changes that did not reach the file yet.
  std::unordered_set<std::string> unsaved;
  bool unsavedAll = false;  // a DeleteAll failed: the table must be rewritten from the cache
  bool reportedWriteFailure = false;
  // Whether a later change may open the file again and write what is unsaved: only when the
  // cache started from the file's own values (or there was no file), never when a file that
  // could not be read at all would be overwritten by a fresh profile.
  bool mayReopen = false;
  // How long an open waits for another process's lock: at start as long as any write takes; a
  // retry during play only a moment, so a lock held elsewhere never stalls the game.
  int busyTimeoutMs = k_busyTimeoutMs;

  // An open batch (BeginBatch depth) and the keys it changed, written at its commit.
  int batchDepth = 0;
  std::unordered_set<std::string> batched;
  bool batchedDeleteAll = false;

  ~Impl() {
    if (batchDepth > 0) {  // closed inside a batch: what it changed is still saved, as one
      batchDepth = 0;
      SaveBatch();
    }
    if (!path.empty() && Pending()) {
      if (!db) Reopen();
      if (db) SaveUnsaved();
      if (Pending())
        std::fprintf(stderr, "settings store: %zu change(s) could not be saved to %s\n",
                     unsavedAll ? cache.size() : unsaved.size(), path.c_str());
    }
    CloseDb();
  }

  bool Pending() const { return unsavedAll || !unsaved.empty(); }

  void CloseDb() {
    upsert.reset();
    deleteOne.reset();
    deleteAll.reset();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Runs a statement without parameters or results; returns its result code.
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  int Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    return rc;
  }

  // What opening the file found, and the values it holds (all of them when writable or
  // read-only, none when unreadable).
  enum class Access { Writable, ReadOnly, Unreadable };

  // Opens the file for writing, mending a damaged one; when it cannot be written, reads what it
  // holds without writing. Runs under the open lock.
  Access OpenFile(Values& values, std::string& error, bool readIfUnwritable = true) {
    // A pipe, a device or a folder in the file's place, or a file far too large, is never
    // opened: opening or reading it could wait for ever or fill the memory.
    values.clear();
    if (std::string why = store::UnusableFiles(path); !why.empty()) {
      error = why;
      return Access::Unreadable;
    }
    OpenLock lock(path);
    OpenResult r = TryOpen(values, error);
    if (r == OpenResult::Damaged) {
      std::string why = error;
      CloseDb();
      store::Salvaged salvaged = store::SalvageSettings(path);
      std::string kept;
      if (ReplaceDamaged(salvaged.values, kept, error)) {
        damagedKeptAs = kept;
        std::fprintf(
            stderr,
            "settings store: %s is damaged (%s); kept it as %s and carried over the %zu "
            "value(s) that still read%s\n",
            path.c_str(), why.c_str(), kept.c_str(), salvaged.values.size(),
            salvaged.walLeftOut ? " without its -wal, which belongs to another database" : "");
        r = TryOpen(values, error);
      } else {
        // Cannot be mended now: play on with what still reads, and mend it at a later write.
        CloseDb();
        values.clear();
        values.insert(salvaged.values.begin(), salvaged.values.end());
        error = why + "; it cannot be replaced now: " + error;
        return Access::ReadOnly;
      }
    }
    if (r == OpenResult::Ok) return Access::Writable;
    CloseDb();
    if (!readIfUnwritable) return Access::Unreadable;
    return ReadWithoutWriting(values, error) ? Access::ReadOnly : Access::Unreadable;
  }

  // Nothing is written to a file until it has passed every check, so a damaged or foreign file
  // is kept aside as it was found, its -wal untouched (SQLite may rebuild the -shm, which is
  // only an index of the -wal).
  OpenResult TryOpen(Values& values, std::string& error) {
    values.clear();
    OpenResult r = CheckHeader(error);
    if (r != OpenResult::Ok) return r;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      error = Error();
      return OpenResult::Unwritable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Closing a rejected file must not fold its WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
      error = "the file is read-only";
      return OpenResult::Unwritable;
    }
    if ((r = CheckIntegrity(error)) != OpenResult::Ok) return r;
    // The check for an empty file and the creation of the table are one transaction.
    if ((rc = Exec("BEGIN IMMEDIATE")) != SQLITE_OK) {
      error = Error();
      return Classify(rc);
    }
    bool empty = false;
    r = CheckSchema(empty, error);
    if (r == OpenResult::Ok && empty && (rc = Exec(k_createTable)) != SQLITE_OK) {
      error = Error();
      r = Classify(rc);
    }
    if (r == OpenResult::Ok && (rc = Exec("COMMIT")) != SQLITE_OK) {
      error = Error();
      r = Classify(rc);
    }
    if (r != OpenResult::Ok) {
      Exec("ROLLBACK");
      return r;
    }
    Exec("PRAGMA journal_mode=WAL");
    // Every commit reaches the disk before it returns: progress is written a few times a stage,
    // and a power loss must not take the last of them.
    Exec("PRAGMA synchronous=FULL");
    if ((r = PrepareStatements(error)) != OpenResult::Ok) return r;
    if ((r = Load(db, values, error)) != OpenResult::Ok) return r;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
  }

  // Looks at the file's first bytes before SQLite opens it: SQLite itself would delete the -wal
  // of a file shorter than one page.
  OpenResult CheckHeader(std::string& error) const {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || st.st_size == 0)
      return OpenResult::Ok;  // missing: created; empty: an empty database; else SQLite says why
    unsigned char header[100] = {};
    std::string why;
    int fd = OpenFileForReading(path, store::k_maxFileBytes, store::k_fileKind, why);
    if (fd < 0) return OpenResult::Ok;  // unreadable: SQLite says why
    ssize_t got = pread(fd, header, sizeof header, 0);
    close(fd);
    static constexpr char k_magic[] = "SQLite format 3";  // with its NUL: 16 bytes
    if (got < ssize_t(sizeof header) || std::memcmp(header, k_magic, sizeof k_magic) != 0) {
      error = "file is not a database";
      return OpenResult::Damaged;
    }
    unsigned pageSize = header[16] << 8 | header[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || st.st_size < off_t(pageSize)) {
      error = "database file is cut short";
      return OpenResult::Damaged;
    }
    return OpenResult::Ok;
  }

  OpenResult CheckIntegrity(std::string& error) {
    Statement check;
    int rc = Prepare("PRAGMA quick_check", check);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
      error = Error();
      return Classify(rc);
    }
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!text || std::string_view(text) != "ok") {
      std::string report = text ? text : "";  // one problem per line, possibly many
      for (char& c : report)
        if (c == '\n') c = ' ';
      if (report.size() > 160) report = report.substr(0, 160) + "...";
      error = "integrity check failed: " + report;
      return OpenResult::Damaged;
    }
    return OpenResult::Ok;
  }

  // An empty database gets our table (`empty`); a database that holds other things but not our
  // table, or our table in another shape, is not a settings file.
  OpenResult CheckSchema(bool& empty, std::string& error) {
    Statement objects;
    int rc = Prepare(
        "SELECT count(*), sum(name = 'settings' AND type = 'table') FROM sqlite_master", objects);
    if (rc == SQLITE_OK) rc = sqlite3_step(objects.get());
    if (rc != SQLITE_ROW) {
      error = Error();
      return Classify(rc);
    }
    int count = sqlite3_column_int(objects.get(), 0);
    bool hasTable = sqlite3_column_int(objects.get(), 1) > 0;
    empty = count == 0;
    if (empty) return OpenResult::Ok;
    if (!hasTable) {
      error = "it holds no settings table";
      return OpenResult::Damaged;
    }
    if (!TableHasOurShape()) {
      error = "its settings table has another shape";
      return OpenResult::Damaged;
    }
    return OpenResult::Ok;
  }

  OpenResult PrepareStatements(std::string& error) {
    for (auto [sql, stmt] : {std::pair{k_upsert, &upsert}, std::pair{k_deleteOne, &deleteOne},
                             std::pair{k_deleteAll, &deleteAll}}) {
      if (int rc = Prepare(sql, *stmt); rc != SQLITE_OK) {
        error = Error();
        return (rc & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : Classify(rc);
      }
    }
    return OpenResult::Ok;
  }

  // Exactly the columns `key` (the primary key) and `value` (no declared type, so values keep
  // their own type).
  bool TableHasOurShape() {
    Statement info;
    if (Prepare("PRAGMA table_info(settings)", info) != SQLITE_OK) return false;
    bool key = false, value = false;
    int columns = 0;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
      ++columns;
      auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
      auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
      std::string_view n = name ? name : "", t = type ? type : "";
      if (n == "key") key = sqlite3_column_int(info.get(), 5) == 1;
      if (n == "value") value = t.empty() || t == "BLOB";
    }
    return columns == 2 && key && value;
  }

  static OpenResult Load(sqlite3* from, Values& values, std::string& error) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(from, k_selectAll, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
        StoredValue v;
        if (!store::ColumnToStoredValue(s, 1, v)) continue;
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        values[std::string(keyText, sqlite3_column_bytes(s, 0))] = std::move(v);
      }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(from);
      return Classify(rc);
    }
    return OpenResult::Ok;
  }

  // The values of a file that cannot be written: through a read-only connection, else read
  // straight from its pages. False when nothing of an existing file could be read.
  bool ReadWithoutWriting(Values& values, std::string& error) {
    values.clear();
    std::error_code ec;
    if (!Exists(path) && !Exists(path + "-wal")) return true;  // no file: nothing to lose
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 &&
        !ec && !Exists(path + "-wal"))
      return true;  // an empty database
    sqlite3* ro = nullptr;
    if (sqlite3_open_v2(path.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
      sqlite3_busy_timeout(ro, k_readOnlyBusyTimeoutMs);
      std::string ignored;
      bool ok = Load(ro, values, ignored) == OpenResult::Ok;
      sqlite3_close_v2(ro);
      if (ok) return true;
    } else {
      sqlite3_close_v2(ro);
    }
    values.clear();
    store::Salvaged salvaged = store::SalvageSettings(path);
    if (salvaged.foreign || (!salvaged.complete && salvaged.values.empty())) {
      error += salvaged.foreign ? "; it is not a settings file" : "; nothing of it can be read";
      return false;
    }
    values.insert(salvaged.values.begin(), salvaged.values.end());
    return true;
  }

  // Writes what still read of a damaged file into a new file, then keeps the damaged one (and
  // its -wal and -shm) as "<path>.damaged-<n>" and puts the new one in its place. Until the new
  // file is complete nothing of the damaged one is touched.
  bool ReplaceDamaged(const std::map<std::string, StoredValue>& values, std::string& kept,
                      std::string& error) {
    std::string fresh = path + ".salvaged";
    RemoveWithJournals(fresh);  // left by an attempt that was cut off
    if (!WriteFreshFile(fresh, values, error)) return false;
    std::optional<std::string> name = FreeDamagedName(path);
    if (!name) {
      error = "too many damaged copies";
      RemoveWithJournals(fresh);
      return false;
    }
    kept = *name;
    std::vector<std::string> linked;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      if (!Exists(path + suffix)) continue;
      if (!KeepAs(path + suffix, kept + suffix, error)) {
        std::error_code ec;
        for (const std::string& l : linked) std::filesystem::remove(l, ec);
        RemoveWithJournals(fresh);
        return false;
      }
      linked.push_back(kept + suffix);
    }
    // The damaged file's -wal must not meet the new file: SQLite would lay its frames over it.
    std::error_code ec;
    std::filesystem::remove(path + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    std::filesystem::rename(fresh, path, ec);
    if (ec) {
      error = "cannot put the mended file in place: " + ec.message();
      RemoveWithJournals(fresh);
      return false;
    }
    SyncFolderOf(path);
    return true;
  }

  // Opens the file again after it could not be written, for the unsaved changes.
  bool Reopen() {
    if (db) return true;
    if (!mayReopen) return false;
    Values onDisk;
    std::string error;
    busyTimeoutMs = k_retryBusyTimeoutMs;
    Access access = OpenFile(onDisk, error, false);
    busyTimeoutMs = k_busyTimeoutMs;
    if (access != Access::Writable) {
      CloseDb();
      return false;
    }
    sqlite3_busy_timeout(db, k_busyTimeoutMs);
    std::fprintf(stderr, "settings store: %s takes writes again; saving this session's changes\n",
                 path.c_str());
    return true;
  }

  // Runs a cached statement once and resets it; true when it completed.
  bool Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }

  // Writes the cache's current state of one key to the file.
  bool WriteKey(const std::string& key) {
    auto it = cache.find(key);
    sqlite3_stmt* s = it == cache.end() ? deleteOne.get() : upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != cache.end()) BindValue(s, 2, it->second);
    return Run(s);
  }

  // Replaces the table with the cache in one transaction.
  bool RewriteAll() {
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = Run(deleteAll.get());
    for (auto it = cache.begin(); ok && it != cache.end(); ++it) ok = WriteKey(it->first);
    if (ok && Exec("COMMIT") == SQLITE_OK) return true;
    Exec("ROLLBACK");
    return false;
  }

  // Retries earlier failed writes in one transaction; false while they still fail.
  bool SaveUnsaved() {
    if (!db) return false;
    if (unsavedAll) {
      if (!RewriteAll()) return false;
      unsavedAll = false;
      unsaved.clear();
      return true;
    }
    if (unsaved.empty()) return true;
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = true;
    for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) ok = WriteKey(*it);
    if (ok && Exec("COMMIT") == SQLITE_OK) {
      unsaved.clear();
      return true;
    }
    Exec("ROLLBACK");
    return false;
  }

  void ReportWriteFailure() {
    if (reportedWriteFailure) return;
    reportedWriteFailure = true;
    std::fprintf(stderr,
                 "settings store: cannot write to %s (%s); changes are kept for this session and "
                 "saved once writing works again\n",
                 path.c_str(), db ? Error().c_str() : "it could not be opened for writing");
  }

  // Saves the change of `key` (already in the cache) to the file.
  void Save(const std::string& key) {
    if (path.empty()) return;
    if (batchDepth > 0) {
      batched.insert(key);
      return;
    }
    if (!db || Pending()) {
      unsaved.insert(key);
      if (!Reopen() || !SaveUnsaved()) ReportWriteFailure();
      return;
    }
    if (!WriteKey(key)) {
      unsaved.insert(key);
      ReportWriteFailure();
    }
  }

  void SaveDeleteAll() {
    if (path.empty()) return;
    if (batchDepth > 0) {
      batched.clear();
      batchedDeleteAll = true;
      return;
    }
    unsaved.clear();
    unsavedAll = true;
    if (!Reopen() || !SaveUnsaved()) ReportWriteFailure();
  }

  // Writes a batch's changes, with any earlier unsaved ones, in one transaction; on failure none
  // of them reaches the file and they wait like any failed write.
  void SaveBatch() {
    if (path.empty()) return;
    if (batchedDeleteAll) {
      unsaved.clear();
      unsavedAll = true;
    }
    unsaved.insert(batched.begin(), batched.end());
    batched.clear();
    batchedDeleteAll = false;
    if (!Pending()) return;
    if (!Reopen() || !SaveUnsaved()) ReportWriteFailure();
  }
};

namespace {

std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> s_store;
  return s_store;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : _impl(new Impl), _path(path) {
  if (path.empty()) return;
  _impl->path = path;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);

  std::string error;
  switch (_impl->OpenFile(_impl->cache, error)) {
    case Impl::Access::Writable:
      break;
    case Impl::Access::ReadOnly:
      _impl->mayReopen = true;
      _impl->reportedWriteFailure = true;  // said here, not again at the first change
      std::fprintf(stderr,
                   "settings store: cannot write to %s (%s); the progress in it is read, and "
                   "changes are kept in memory until it takes writes again\n",
                   path.c_str(), error.c_str());
      break;
    case Impl::Access::Unreadable:
      _impl->cache.clear();
      _impl->reportedWriteFailure = true;
      std::fprintf(stderr,
                   "settings store: cannot use %s (%s); settings are kept in memory for this "
                   "session only and the file is left as it is\n",
                   path.c_str(), error.c_str());
      break;
  }
}

SettingsStore::~SettingsStore() { delete _impl; }

SettingsStore& SettingsStore::Get() {
  auto& store = Current();
  if (!store) store = std::make_unique<SettingsStore>("");
  return *store;
}

void SettingsStore::Open(const std::string& path) {
  auto& store = Current();
  store.reset();  // closes the old file first, so reopening the same path sees all of it
  store = std::make_unique<SettingsStore>(path);
}

void SettingsStore::Close() { Open(""); }

const std::optional<std::string>& SettingsStore::DamagedFileKeptAs() const {
  return _impl->damagedKeptAs;
}

void SettingsStore::BeginBatch() { ++_impl->batchDepth; }

void SettingsStore::CommitBatch() {
  if (_impl->batchDepth == 0) return;
  if (--_impl->batchDepth == 0) _impl->SaveBatch();
}

bool SettingsStore::InBatch() const { return _impl->batchDepth > 0; }

bool SettingsStore::CanSave() const { return _path.empty() || (_impl->db && !_impl->Pending()); }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _impl->cache.find(key);
  if (it == _impl->cache.end()) return defaultValue;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  // A number kept as text (by another tool, or a column that turned it into text) still reads.
  const std::string& text = std::get<std::string>(it->second);
  long long parsed = 0;
  size_t digits = 0, at = text.size() > 0 && text[0] == '-' ? 1 : 0;
  for (size_t i = at; i < text.size() && i - at < 11; ++i, ++digits) {
    if (text[i] < '0' || text[i] > '9') return defaultValue;
    parsed = parsed * 10 + (text[i] - '0');
  }
  if (digits == 0 || at + digits != text.size()) return defaultValue;
  if (digits > 1 && text[at] == '0') return defaultValue;  // "007" is a name, not a number
  if (at) parsed = -parsed;
  if (parsed < INT_MIN || parsed > INT_MAX) return defaultValue;
  return static_cast<int>(parsed);
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto it = _impl->cache.find(key);
  if (it == _impl->cache.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  _impl->cache[key] = value;
  _impl->Save(key);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  _impl->cache[key] = value;
  _impl->Save(key);
}

bool SettingsStore::HasKey(const std::string& key) const { return _impl->cache.count(key) != 0; }

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_impl->cache.size());
  for (const auto& [key, value] : _impl->cache) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool SettingsStore::IsInt(const std::string& key) const {
  auto it = _impl->cache.find(key);
  return it != _impl->cache.end() && std::holds_alternative<int>(it->second);
}

void SettingsStore::DeleteKey(const std::string& key) {
  _impl->cache.erase(key);
  _impl->Save(key);  // also removes a row the cache skipped (a value of another type)
}

void SettingsStore::DeleteAll() {
  _impl->cache.clear();
  _impl->SaveDeleteAll();
}

}  // namespace engine
