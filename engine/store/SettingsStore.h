#pragma once
// The settings store: integer and string values by key, kept in one SQLite file.
// Every Set writes through at once (WAL, synchronous=FULL): a value that Set returned for is on
// disk, through a kill or a power loss; a batch (below) writes at its commit. A missing file starts
// empty and is created once however many copies of the game start together. A damaged file has
// every value that still reads carried into a new file before it is kept aside (renamed with a
// ".damaged-<n>" suffix). A file that cannot be written (full disk, read-only folder, a lock held
// elsewhere) is read, so the player keeps their progress, and changes wait in memory until a later
// change finds it writable again; CanSave() is false meanwhile. A file that could hang or flood the
// open (a pipe, a device or a folder in the file's place, a file or -wal past
// store::k_maxFileBytes; see DataFolder.h) is never opened: settings are kept in memory only and
// the file is left alone. Ints and strings live in one key space: setting a key's int replaces its
// string and back; a string that is a plain decimal number in the int range also reads as that int.
#include <optional>
#include <string>
#include <vector>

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
  // Every stored key, sorted (a recording of the run copies the progress it starts from).
  std::vector<std::string> Keys() const;
  // Whether the key holds a number (GetInt) rather than a text (GetString).
  bool IsInt(const std::string& key) const;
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
  const std::optional<std::string>& DamagedFileKeptAs() const;
  // False while changes are not reaching the file (it cannot be written, or could not be read
  // at all); the game shows that progress is not being saved. Always true for a memory store.
  bool CanSave() const;

 private:
  struct Impl;
  Impl* _impl;
  std::string _path;
};

}  // namespace engine
