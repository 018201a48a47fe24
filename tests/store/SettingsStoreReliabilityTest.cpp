// Copies of the game started together on a new data folder, and a store that can be read but not
// written (full disk at start, a directory where the -wal goes, a lock another program holds, a
// read-only file or folder): the player's real progress shows, the game knows it is not being
// saved, and what changed reaches the file once it takes writes again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StoreTestUtil.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
using storetest::ReadFile;
using storetest::TempDir;
using storetest::WriteFile;

namespace {

// Starts `count` children that each wait at a shared gate, then run `body`; opens the gate and
// returns their exit codes.
std::vector<int> RunTogether(int count, const std::function<int(int)>& body) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<pid_t> pids;
  for (int i = 0; i < count; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      char c;
      while (read(gate[0], &c, 1) > 0) {
      }
      _exit(body(i));
    }
    pids.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);  // every child starts now
  std::vector<int> codes;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return codes;
}

// A child's run of the game's store: it opens, must be able to save, writes its own key and
// reads it back from a new connection.
int OpenAndWrite(const std::string& path, int i) {
  SettingsStore store(path);
  if (!store.CanSave() || store.DamagedFileKeptAs()) return 10;
  store.SetInt("copy" + std::to_string(i), i + 100);
  if (!store.CanSave()) return 11;
  return SettingsStore(path).GetInt("copy" + std::to_string(i)) == i + 100 ? 0 : 12;
}

TEST(SettingsStoreRace, CopiesStartedTogetherOnANewFolderAllSave) {
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    std::string path = dir.File("data/settings.db");  // neither folder nor file exists yet
    std::vector<int> codes = RunTogether(2, [&](int i) { return OpenAndWrite(path, i); });
    ASSERT_EQ(codes, (std::vector<int>{0, 0}));
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("copy0"), 100);
    EXPECT_EQ(store.GetInt("copy1"), 101);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
  }
}

// Copies started together on a damaged file: one of them mends it, once; the others open the
// mended file; the salvaged progress and every copy's own write are kept.
TEST(SettingsStoreRace, CopiesStartedTogetherOnADamagedFileMendItOnce) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    std::string path = dir.File("settings.db");
    {
      SettingsStore store(path);
      store.SetInt("Player_Gems", 777);
      for (int i = 0; i < 300; ++i) store.SetString("f" + std::to_string(i), std::string(90, 'f'));
    }
    std::string bytes = ReadFile(path);
    for (int i = 0; i < 6; ++i) bytes[i] ^= 0x21;  // its header text broken
    WriteFile(path, bytes);
    std::vector<int> codes = RunTogether(4, [&](int i) {
      SettingsStore store(path);
      if (store.GetInt("Player_Gems") != 777) return 20;
      store.SetInt("copy" + std::to_string(i), i);
      return store.CanSave() ? 0 : 21;
    });
    ASSERT_EQ(codes, (std::vector<int>(4, 0)));
    SettingsStore store(path);
    EXPECT_FALSE(store.DamagedFileKeptAs());
    EXPECT_EQ(store.GetInt("Player_Gems"), 777);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(store.GetInt("copy" + std::to_string(i), -1), i);
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-2"));
  }
}

// While the limit is set, no file of this process may grow: a full disk.
class DiskFull {
 public:
  DiskFull() {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_old);
    rlimit none = _old;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskFull() { setrlimit(RLIMIT_FSIZE, &_old); }

 private:
  rlimit _old{};
};

// Another program holding the file's write lock: SQLite's exclusive locking mode, kept in a
// child until it is told to let go.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(_release) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      close(ready[0]);
      close(_release[1]);
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
      char c = 1;
      if (write(ready[1], &c, 1) != 1) _exit(1);
      while (read(_release[0], &c, 1) > 0) {
      }
      _exit(0);  // the lock goes with the process
    }
    close(ready[1]);
    close(_release[0]);
    char c;
    if (read(ready[0], &c, 1) != 1) ADD_FAILURE() << "the lock holder did not start";
    close(ready[0]);
  }
  void Release() {
    if (_pid <= 0) return;
    close(_release[1]);
    waitpid(_pid, nullptr, 0);
    _pid = 0;
  }
  ~LockHolder() { Release(); }

 private:
  pid_t _pid = 0;
  int _release[2] = {-1, -1};
};

bool Writable(const std::filesystem::path& folder) {
  std::string probe = (folder / "probe").string();
  FILE* f = fopen(probe.c_str(), "w");
  if (!f) return false;
  fclose(f);
  std::filesystem::remove(probe);
  return true;
}

// One way a store can be readable and yet take no writes; `block` sets it up (in the child that
// opens the store) and `unblock` takes it away again. Null when the case cannot be made here.
struct Obstacle {
  const char* name;
  std::function<bool(const std::string& path, std::unique_ptr<LockHolder>&)> block;
  std::function<void(const std::string& path, std::unique_ptr<LockHolder>&)> unblock;
};

std::unique_ptr<DiskFull> g_full;

const std::vector<Obstacle> k_obstacles = {
    {"a full disk at start",
     [](const std::string&, std::unique_ptr<LockHolder>&) {
       g_full = std::make_unique<DiskFull>();
       return true;
     },
     [](const std::string&, std::unique_ptr<LockHolder>&) { g_full.reset(); }},
    {"a directory where the -wal goes",
     [](const std::string& p, std::unique_ptr<LockHolder>&) {
       std::filesystem::create_directory(p + "-wal");
       return true;
     },
     [](const std::string& p, std::unique_ptr<LockHolder>&) {
       std::filesystem::remove(p + "-wal");
     }},
    {"another program holding the lock",
     [](const std::string& p, std::unique_ptr<LockHolder>& holder) {
       holder = std::make_unique<LockHolder>(p);
       return true;
     },
     [](const std::string&, std::unique_ptr<LockHolder>& holder) { holder.reset(); }},
    {"a read-only file",
     [](const std::string& p, std::unique_ptr<LockHolder>&) {
       chmod(p.c_str(), 0444);
       return access(p.c_str(), W_OK) != 0;  // the superuser writes anyway
     },
     [](const std::string& p, std::unique_ptr<LockHolder>&) { chmod(p.c_str(), 0644); }},
    {"a read-only folder",
     [](const std::string& p, std::unique_ptr<LockHolder>&) {
       auto folder = std::filesystem::path(p).parent_path();
       chmod(folder.c_str(), 0555);
       return !Writable(folder);
     },
     [](const std::string& p, std::unique_ptr<LockHolder>&) {
       chmod(std::filesystem::path(p).parent_path().c_str(), 0755);
     }},
};

TEST(SettingsStoreReadOnly, ProgressShowsAndChangesAreSavedOnceTheFileTakesWritesAgain) {
  for (const auto& o : k_obstacles) {
    SCOPED_TRACE(o.name);
    TempDir dir;
    std::string path = dir.File("data/settings.db");
    {
      SettingsStore store(path);
      store.SetInt("Player_Gems", 1200);
      store.SetInt("Player_Stage", 9);
      store.SetString("Player_Upgrades", "2,1,0,0,0,0,1");
      store.SetInt("NEWUSER", 1);
    }
    int code = storetest::RunInChild([&] {
      std::unique_ptr<LockHolder> holder;
      if (!o.block(path, holder)) return 77;
      SettingsStore store(path);
      // The real progress, not a fresh profile, and the game is told it is not being saved.
      if (store.GetInt("Player_Gems") != 1200 || store.GetInt("Player_Stage") != 9 ||
          store.GetString("Player_Upgrades") != "2,1,0,0,0,0,1" || !store.HasKey("NEWUSER"))
        return 30;
      if (store.CanSave() || store.DamagedFileKeptAs()) return 31;
      store.SetInt("Player_Gems", 1350);  // a stage won while the file is blocked
      store.SetInt("Player_Stage", 10);
      store.DeleteKey("NEWUSER");
      if (store.GetInt("Player_Gems") != 1350 || store.CanSave()) return 32;
      o.unblock(path, holder);
      store.SetInt("MaxMerge", 4);  // the next change finds the file writable: all is saved
      if (!store.CanSave()) return 33;
      SettingsStore other(path);
      return other.GetInt("Player_Gems") == 1350 && other.GetInt("Player_Stage") == 10 &&
                     !other.HasKey("NEWUSER") && other.GetInt("MaxMerge") == 4 &&
                     other.GetString("Player_Upgrades") == "2,1,0,0,0,0,1"
                 ? 0
                 : 34;
    });
    if (code == 77) {
      std::printf("skipped \"%s\": it cannot be made for this user\n", o.name);
      continue;
    }
    EXPECT_EQ(code, 0);
    SettingsStore store(path);
    EXPECT_FALSE(store.DamagedFileKeptAs());
    EXPECT_EQ(store.GetInt("Player_Gems"), 1350);
  }
}

// Blocked for the whole run: nothing of the file is lost or changed, and closing says so.
TEST(SettingsStoreReadOnly, AStoreBlockedForTheWholeRunIsLeftAsItWas) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  {
    SettingsStore store(path);
    store.SetInt("Player_Gems", 50);
  }
  std::string before = ReadFile(path);
  std::filesystem::create_directory(path + "-wal");
  {
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("Player_Gems"), 50);
    EXPECT_FALSE(store.CanSave());
    store.SetInt("Player_Gems", 60);
    EXPECT_EQ(store.GetInt("Player_Gems"), 60);
  }
  EXPECT_EQ(ReadFile(path), before);
  std::filesystem::remove(path + "-wal");
  EXPECT_EQ(SettingsStore(path).GetInt("Player_Gems"), 50);
}

// A file that exists but cannot be read at all is never overwritten with a fresh profile, even
// when it becomes readable later in the run.
TEST(SettingsStoreReadOnly, AnUnreadableFileIsNeverOverwritten) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  {
    SettingsStore store(path);
    store.SetInt("Player_Gems", 900);
  }
  chmod(path.c_str(), 0);
  if (access(path.c_str(), R_OK) == 0) {
    chmod(path.c_str(), 0644);
    GTEST_SKIP() << "the superuser reads any file";
  }
  {
    SettingsStore store(path);
    EXPECT_FALSE(store.CanSave());
    EXPECT_FALSE(store.DamagedFileKeptAs());
    store.SetInt("Player_Gems", 5);
    chmod(path.c_str(), 0644);
    store.SetInt("Player_Stage", 1);
    EXPECT_FALSE(store.CanSave());
  }
  SettingsStore store(path);
  EXPECT_EQ(store.GetInt("Player_Gems"), 900);
  EXPECT_FALSE(store.HasKey("Player_Stage"));
}

}  // namespace

namespace {

// Files in the store's place that opening or reading could hang on for ever (a pipe) or read
// without end (a device), a folder, and files far larger than any progress: the store never
// opens them. It starts in memory at once, says it cannot save, and leaves them as they were.
TEST(SettingsStoreSpecialFiles, ArePassedByWithoutOpeningThem) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const Case cases[] = {
      {"a named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0644); }},
      {"a named pipe as the -wal",
       [](const std::string& p) {
         SettingsStore(p).SetInt("Player_Gems", 9);
         mkfifo((p + "-wal").c_str(), 0644);
       }},
      {"a named pipe as the -shm",
       [](const std::string& p) {
         SettingsStore(p).SetInt("Player_Gems", 9);
         mkfifo((p + "-shm").c_str(), 0644);
       }},
      {"a link to an endless device",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a file far too large",
       [](const std::string& p) {
         WriteFile(p, "SQLite format 3");
         std::filesystem::resize_file(p, engine::store::k_maxFileBytes + 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("settings.db");
    c.make(path);
    EXPECT_NE(engine::store::UnusableFiles(path), "");
    std::map<std::string, std::filesystem::file_type> types;
    for (const char* suffix : {"", "-wal", "-shm"})
      types[suffix] = std::filesystem::symlink_status(path + suffix).type();
    const int code = storetest::RunInChild([&] {
      alarm(20);  // a hang fails the case instead of the whole suite
      SettingsStore store(path);
      if (store.CanSave() || store.HasKey("Player_Gems") || store.DamagedFileKeptAs()) return 3;
      store.SetInt("Player_Gems", 5);  // kept in memory only
      return store.GetInt("Player_Gems") == 5 && !store.CanSave() ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
    for (const char* suffix : {"", "-wal", "-shm"})
      EXPECT_EQ(std::filesystem::symlink_status(path + suffix).type(), types[suffix]) << suffix;
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
  }
}

// One holder of a data folder at a time, across processes; the holder's end (or death) frees it.
TEST(DataFolderLock, OneProcessHoldsTheFolderUntilItEnds) {
  TempDir dir;
  const std::string folder = dir.File("new/data");  // made by the lock
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t holder = fork();
  if (holder == 0) {
    engine::DataFolderLock lock(folder);
    char c = lock.State() == engine::DataFolderLock::Held ? 'h' : 'x';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    while (read(done[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'h');
  {
    engine::DataFolderLock second(folder);
    EXPECT_EQ(second.State(), engine::DataFolderLock::InUse);
    EXPECT_EQ(second.Holder(), holder);
  }
  kill(holder, SIGKILL);  // never released by itself
  waitpid(holder, nullptr, 0);
  close(done[1]);
  close(ready[0]);
  engine::DataFolderLock after(folder);
  EXPECT_EQ(after.State(), engine::DataFolderLock::Held);
  {
    engine::DataFolderLock again(folder);  // a second holder in the same process is refused too
    EXPECT_EQ(again.State(), engine::DataFolderLock::InUse);
  }
}

}  // namespace
