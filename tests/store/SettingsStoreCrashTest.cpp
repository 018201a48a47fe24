// The store under a hostile outside world: a process killed in the middle of writing, and a disk
// that stops taking writes (simulated with a file-size limit, which needs no special rights).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "StoreTestUtil.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
using storetest::RunInChild;
using storetest::TempDir;

namespace {

// The value the writer stores under key i: ints and strings of varying length (up to a few
// pages), so kills land inside multi-page writes and across WAL checkpoints.
std::string Key(int i) { return "k" + std::to_string(i); }
std::string Text(int i) { return "v" + std::to_string(i) + std::string((i * 37) % 6000, 'x'); }

TEST(SettingsStoreCrash, NoReportedWriteIsLostWhenKilledMidWrite) {
  for (int killAfter : {1, 60, 900, 2500}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reports");
    TempDir dir;
    std::string path = dir.File("settings.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      SettingsStore store(path);
      for (int i = 0;; ++i) {
        if (i % 2)
          store.SetString(Key(i), Text(i));
        else
          store.SetInt(Key(i), i * 3 + 1);
        store.SetInt("counter", i);  // one key overwritten again and again
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
      }
    }
    close(fds[1]);
    int last = -1, reported = 0;
    while (last + 1 < killAfter && read(fds[0], &reported, sizeof reported) == sizeof reported)
      last = reported;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(fds[0]);
    ASSERT_GE(last, killAfter - 1);

    SettingsStore store(path);
    EXPECT_FALSE(store.DamagedFileKeptAs());
    int lost = 0;
    for (int i = 0; i <= last; ++i) {
      bool ok = i % 2 ? store.GetString(Key(i)) == Text(i) : store.GetInt(Key(i)) == i * 3 + 1;
      if (!ok && lost++ < 5) ADD_FAILURE() << "key " << i << " of " << last << " lost";
    }
    EXPECT_EQ(lost, 0);
    // At most the one write in flight when the kill came went further.
    EXPECT_FALSE(store.HasKey(Key(last + 2)));
    EXPECT_GE(store.GetInt("counter", -1), last);
    EXPECT_LE(store.GetInt("counter", -1), last + 1);
  }
}

// Runs `body` in a child whose stderr goes to a pipe; returns the exit code and what it printed.
int RunCapturingStderr(const std::function<int()>& body, std::string& printed) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  int code = RunInChild([&] {
    close(fds[0]);
    dup2(fds[1], 2);
    return body();
  });
  close(fds[1]);
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) printed.append(buf, n);
  close(fds[0]);
  return code;
}

// While the limit is set, no file of this process may grow, so every write to the WAL fails.
class DiskFull {
 public:
  DiskFull() {
    signal(SIGXFSZ, SIG_IGN);  // a failed write returns an error instead of killing the game
    getrlimit(RLIMIT_FSIZE, &_old);
    rlimit none = _old;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskFull() { setrlimit(RLIMIT_FSIZE, &_old); }

 private:
  rlimit _old{};
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SettingsStoreCrash, FailedWritesStayInMemoryAndAreSavedWhenWritingWorksAgain) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  const std::string big(200000, 'b');
  std::string printed;
  int code = RunCapturingStderr(
      [&] {
        SettingsStore store(path);
        store.SetInt("before", 1);
        store.SetInt("other", 2);
        {
          DiskFull full;
          store.SetString("big", big);
          store.SetInt("Player_Gems", 5);
          store.DeleteKey("before");
          if (store.GetString("big") != big || store.GetInt("Player_Gems") != 5 ||
              store.HasKey("before"))
            return 3;  // the session must see its own changes
        }
        store.SetInt("after", 7);  // writes again, and saves what failed before
        {
          SettingsStore second(path);  // a separate connection reads what reached the file
          if (second.GetString("big") != big || second.GetInt("Player_Gems") != 5 ||
              second.HasKey("before") || second.GetInt("other") != 2 || second.GetInt("after") != 7)
            return 4;
        }
        {
          DiskFull full;
          store.DeleteAll();
          store.SetInt("x", 1);
          if (store.HasKey("other") || store.GetInt("x") != 1) return 5;
        }
        store.SetInt("y", 2);
        return 0;
      },
      printed);
  ASSERT_EQ(code, 0) << printed;
  EXPECT_EQ(Count(printed, "cannot write"), 1) << printed;  // reported once, not per write

  SettingsStore store(path);
  EXPECT_FALSE(store.DamagedFileKeptAs());
  for (const char* gone : {"before", "other", "big", "Player_Gems", "after"})
    EXPECT_FALSE(store.HasKey(gone)) << gone;
  EXPECT_EQ(store.GetInt("x"), 1);
  EXPECT_EQ(store.GetInt("y"), 2);
}

TEST(SettingsStoreCrash, WritesThatNeverReachTheDiskLeaveTheFileIntact) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  std::string printed;
  int code = RunCapturingStderr(
      [&] {
        auto store = std::make_unique<SettingsStore>(path);
        store->SetInt("Player_Stage", 4);
        DiskFull full;
        store->SetInt("Player_Stage", 5);
        store->SetString("big", std::string(100000, 'z'));
        if (store->GetInt("Player_Stage") != 5) return 3;
        store.reset();  // closes while the disk is still full
        return 0;
      },
      printed);
  ASSERT_EQ(code, 0) << printed;
  EXPECT_EQ(Count(printed, "could not be saved"), 1) << printed;  // told at close
  SettingsStore store(path);
  EXPECT_FALSE(store.DamagedFileKeptAs());
  EXPECT_EQ(store.GetInt("Player_Stage"), 4);
  EXPECT_FALSE(store.HasKey("big"));
}

}  // namespace
