#pragma once
// The settings store: integer and string values by key, kept in one SQLite file.
// Every Set writes through at once (WAL, synchronous=NORMAL): a value that Set returned for is
// on disk, and a process killed mid-write keeps the old value; a batch (below) writes at its
// commit. A missing file starts empty; a
// damaged one is moved aside (renamed with a ".damaged-<n>" suffix) and the store starts empty.
// Ints and strings live in one key space: setting a key's int replaces its string and back.
#include <optional>
#include <string>

namespace engine {

class SettingsStore {
 public:
  // The store the game uses (opened by the application at start-up; an in-memory store until
  // then, so tests and tools always have one).
  static SettingsStore& Get();
  // Replaces the store the game uses; the path of a file, or "" for memory only.
  static void Open(const std::string& path);
  static void Close();

  explicit SettingsStore(const std::string& path);  // "" = memory only
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Several changes as one. Between BeginBatch and CommitBatch every Set and Delete changes what
  // the getters return at once, but reaches the file only at CommitBatch, in one transaction: a
  // process killed at any moment keeps all of the batch's changes or none of them. Batches nest;
  // the outermost CommitBatch writes. A batch whose commit fails keeps its changes like any
  // failed write (in memory, retried at the next write).
  //
  //   { SettingsStore::Batch batch;  // the game's store
  //     store.SetInt("Player_Gems", 40); store.SetInt("Player_Stage", 3); }  // written here
  void BeginBatch();
  void CommitBatch();
  bool InBatch() const;
  class Batch {
   public:
    explicit Batch(SettingsStore& store = Get()) : _store(store) { _store.BeginBatch(); }
    ~Batch() { _store.CommitBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& _store;
  };

  const std::string& Path() const { return _path; }
  // Set when opening found a damaged file and moved it aside: the new name of that file.
  const std::optional<std::string>& DamagedFileKeptAs() const { return _damagedKeptAs; }

 private:
  struct Impl;
  Impl* _impl;
  std::string _path;
  std::optional<std::string> _damagedKeptAs;
};

}  // namespace engine
