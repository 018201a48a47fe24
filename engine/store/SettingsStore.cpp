#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

// The file holds one table:
//   settings(key TEXT PRIMARY KEY NOT NULL, value)
// `value` has no declared type, so SQLite keeps what we bind: an INTEGER row is an int setting, a
// TEXT row a string setting. Rows of any other type (or integers outside the int range) are left
// in the file but read as absent, and the next Set of their key replaces them.
//
// Reads come from the cache loaded at open; every change is one autocommit statement, bound
// parameters only. A statement that fails (disk full, read-only file) leaves the new value in the
// cache, notes the key as unsaved and says so once on stderr; the next successful write saves
// the unsaved keys too, and closing tries one last time.

namespace engine {

namespace {

constexpr const char* k_createTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* k_selectAll = "SELECT key, value FROM settings";
constexpr const char* k_upsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* k_deleteOne = "DELETE FROM settings WHERE key = ?1";
constexpr const char* k_deleteAll = "DELETE FROM settings";
constexpr int k_busyTimeoutMs = 2000;  // another copy of the game writing at the same moment
constexpr int k_maxDamagedCopies = 10000;

// What opening found.
enum class OpenResult {
  Ok,           // a usable settings file (possibly just created)
  Damaged,      // not a database, a corrupt one, or one without our table in a usable shape
  Unavailable,  // cannot be opened or read for another reason (permissions, a folder, I/O)
};

OpenResult Classify(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged
                                                               : OpenResult::Unavailable;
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

}  // namespace

struct SettingsStore::Impl {
  using Value = std::variant<int, std::string>;

  std::string path;
  sqlite3* db = nullptr;  // null for a memory store (or a file that could not be opened)
  Statement upsert, deleteOne, deleteAll;
  std::unordered_map<std::string, Value> cache;

  // Changes that did not reach the file yet.
  std::unordered_set<std::string> unsaved;
  bool unsavedAll = false;  // a DeleteAll failed: the table must be rewritten from the cache
  bool reportedWriteFailure = false;

  // An open batch (BeginBatch depth) and the keys it changed, written at its commit.
  int batchDepth = 0;
  std::unordered_set<std::string> batched;
  bool batchedDeleteAll = false;

  ~Impl() {
    if (batchDepth > 0) {  // closed inside a batch: what it changed is still saved, as one
      batchDepth = 0;
      SaveBatch();
    }
    if (db && (unsavedAll || !unsaved.empty())) {
      SaveUnsaved();
      if (unsavedAll || !unsaved.empty())
        std::fprintf(stderr, "settings store: %zu change(s) could not be saved to %s\n",
                     unsavedAll ? cache.size() : unsaved.size(), path.c_str());
    }
    CloseDb();
  }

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

  // Nothing is written to a file until it has passed every check, so a damaged or foreign file
  // is kept aside as it was found, its -wal untouched (SQLite may rebuild the -shm, which is
  // only an index of the -wal).
  OpenResult Open(std::string& error) {
    OpenResult r = CheckHeader(error);
    if (r != OpenResult::Ok) return r;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      error = Error();
      return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, k_busyTimeoutMs);
    // Closing a rejected file must not fold its WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool empty = false;
    if ((r = CheckIntegrity(error)) != OpenResult::Ok) return r;
    if ((r = CheckSchema(empty, error)) != OpenResult::Ok) return r;
    // A read-only file stays in its journal mode; its writes fail later and are reported then.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    if (empty && (rc = Exec(k_createTable)) != SQLITE_OK) {
      error = Error();
      return Classify(rc);
    }
    if ((r = PrepareStatements(error)) != OpenResult::Ok) return r;
    if ((r = Load(error)) != OpenResult::Ok) return r;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
  }

  // Looks at the file's first bytes before SQLite opens it: SQLite itself would delete the -wal
  // of a file shorter than one page.
  OpenResult CheckHeader(std::string& error) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return OpenResult::Ok;  // missing: created
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) return OpenResult::Ok;  // an empty file is an empty database
    unsigned char header[100] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return OpenResult::Ok;  // unreadable: SQLite says why
    size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    static constexpr char k_magic[] = "SQLite format 3";  // with its NUL: 16 bytes
    if (got < sizeof header || std::memcmp(header, k_magic, sizeof k_magic) != 0) {
      error = "file is not a database";
      return OpenResult::Damaged;
    }
    unsigned pageSize = header[16] << 8 | header[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || size < pageSize) {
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

  OpenResult Load(std::string& error) {
    Statement select;
    int rc = Prepare(k_selectAll, select);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText, sqlite3_column_bytes(s, 0));
        switch (sqlite3_column_type(s, 1)) {
          case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(s, 1);
            if (v >= INT_MIN && v <= INT_MAX) cache[std::move(key)] = static_cast<int>(v);
            break;
          }
          case SQLITE_TEXT: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            cache[std::move(key)] = std::string(text, sqlite3_column_bytes(s, 1));
            break;
          }
          default:
            break;
        }
      }
    }
    if (rc != SQLITE_DONE) {
      error = Error();
      return Classify(rc);
    }
    return OpenResult::Ok;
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
    if (it != cache.end()) {
      if (auto* i = std::get_if<int>(&it->second)) {
        sqlite3_bind_int(s, 2, *i);
      } else {
        const std::string& text = std::get<std::string>(it->second);
        sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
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

  // Retries earlier failed writes; stops at the first that still fails.
  void SaveUnsaved() {
    if (unsavedAll) {
      if (!RewriteAll()) return;
      unsavedAll = false;
      unsaved.clear();
    }
    for (auto it = unsaved.begin(); it != unsaved.end();) {
      if (!WriteKey(*it)) return;
      it = unsaved.erase(it);
    }
  }

  void ReportWriteFailure() {
    if (reportedWriteFailure) return;
    reportedWriteFailure = true;
    std::fprintf(stderr,
                 "settings store: cannot write to %s (%s); changes are kept for this session and "
                 "saved once writing works again\n",
                 path.c_str(), Error().c_str());
  }

  // Saves the change of `key` (already in the cache) to the file.
  void Save(const std::string& key) {
    if (!db) return;
    if (batchDepth > 0) {
      batched.insert(key);
      return;
    }
    SaveUnsaved();
    if (unsavedAll) {  // everything is rewritten from the cache once the file takes writes again
      ReportWriteFailure();
      return;
    }
    if (WriteKey(key)) {
      unsaved.erase(key);
    } else {
      unsaved.insert(key);
      ReportWriteFailure();
    }
  }

  void SaveDeleteAll() {
    if (!db) return;
    if (batchDepth > 0) {
      batched.clear();
      batchedDeleteAll = true;
      return;
    }
    unsaved.clear();
    unsavedAll = false;
    if (!Run(deleteAll.get())) {
      unsavedAll = true;
      ReportWriteFailure();
    }
  }

  // Writes a batch's changes in one transaction; on failure none of them reaches the file and
  // they are kept as unsaved.
  void SaveBatch() {
    const bool deleteAllFirst = batchedDeleteAll;
    std::unordered_set<std::string> keys;
    keys.swap(batched);
    batchedDeleteAll = false;
    if (!db || (!deleteAllFirst && keys.empty())) return;
    SaveUnsaved();
    bool ok = !unsavedAll && Exec("BEGIN IMMEDIATE") == SQLITE_OK;
    if (ok) {
      if (deleteAllFirst) ok = Run(deleteAll.get());
      for (auto it = keys.begin(); ok && it != keys.end(); ++it) ok = WriteKey(*it);
      if (ok) ok = Exec("COMMIT") == SQLITE_OK;
      if (!ok) Exec("ROLLBACK");
    }
    if (ok) {
      if (deleteAllFirst) unsaved.clear();
      for (const std::string& key : keys) unsaved.erase(key);
      return;
    }
    if (deleteAllFirst) unsavedAll = true;
    unsaved.insert(keys.begin(), keys.end());
    ReportWriteFailure();
  }
};

namespace {

// Renames `path` (and its -wal and -shm files, which belong to it) to "<path>.damaged-<n>" with
// the first n that is free. Returns the new name, or nothing if the file could not be moved.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
  for (int n = 1; n <= k_maxDamagedCopies; ++n) {
    std::string kept = path + ".damaged-" + std::to_string(n);
    if (Exists(kept) || Exists(kept + "-wal") || Exists(kept + "-shm")) continue;
    std::error_code ec;
    std::filesystem::rename(path, kept, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      if (Exists(path + suffix)) std::filesystem::rename(path + suffix, kept + suffix, ec);
    }
    return kept;
  }
  error = "too many damaged copies";
  return std::nullopt;
}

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
  OpenResult r = _impl->Open(error);
  if (r == OpenResult::Damaged) {
    _impl->CloseDb();
    _impl->cache.clear();
    std::string moveError;
    if ((_damagedKeptAs = MoveAside(path, moveError))) {
      std::fprintf(stderr, "settings store: %s is damaged (%s); kept it as %s, starting afresh\n",
                   path.c_str(), error.c_str(), _damagedKeptAs->c_str());
      r = _impl->Open(error);
    } else {
      error += "; it could not be moved aside: " + moveError;
    }
  }
  if (r != OpenResult::Ok) {
    std::fprintf(stderr,
                 "settings store: cannot use %s (%s); settings are kept in memory for this "
                 "session only\n",
                 path.c_str(), error.c_str());
    _impl->CloseDb();
    _impl->cache.clear();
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

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _impl->cache.find(key);
  if (it == _impl->cache.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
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

void SettingsStore::DeleteKey(const std::string& key) {
  _impl->cache.erase(key);
  _impl->Save(key);  // also removes a row the cache skipped (a value of another type)
}

void SettingsStore::DeleteAll() {
  _impl->cache.clear();
  _impl->SaveDeleteAll();
}

void SettingsStore::BeginBatch() { ++_impl->batchDepth; }

void SettingsStore::CommitBatch() {
  if (_impl->batchDepth == 0) return;
  if (--_impl->batchDepth == 0) _impl->SaveBatch();
}

bool SettingsStore::InBatch() const { return _impl->batchDepth > 0; }

}  // namespace engine
