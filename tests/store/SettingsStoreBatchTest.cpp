// Several keys committed as one: what a batch changes is read back at once, reaches the file only
// when the batch commits, and a process killed at any moment leaves all of a batch or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StoreTestUtil.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
using storetest::RunInChild;
using storetest::TempDir;

namespace {

// What another process finds in the file right now.
int ReadElsewhere(const std::string& path, const std::string& key) {
  return RunInChild([&] { return SettingsStore(path).GetInt(key, 99); });
}

TEST(SettingsStoreBatch, ChangesAreReadAtOnceAndReachTheFileTogetherAtTheOutermostCommit) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  SettingsStore store(path);
  store.SetInt("a", 1);
  store.SetString("s", "old");
  store.SetInt("gone", 5);
  {
    SettingsStore::Batch outer(store);
    store.SetInt("a", 2);
    store.SetString("s", "new");
    store.DeleteKey("gone");
    {
      SettingsStore::Batch inner(store);
      store.SetInt("b", 3);
    }
    EXPECT_TRUE(store.InBatch()) << "the inner commit leaves the outer batch open";
    EXPECT_EQ(store.GetInt("a"), 2) << "the store's own readers see the change at once";
    EXPECT_EQ(store.GetInt("b"), 3);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(ReadElsewhere(path, "a"), 1) << "nothing reaches the file before the commit";
    EXPECT_EQ(ReadElsewhere(path, "b"), 99);
    EXPECT_EQ(ReadElsewhere(path, "gone"), 5);
  }
  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(ReadElsewhere(path, "a"), 2);
  EXPECT_EQ(ReadElsewhere(path, "b"), 3);
  EXPECT_EQ(ReadElsewhere(path, "gone"), 99);
  EXPECT_EQ(RunInChild([&] { return SettingsStore(path).GetString("s") == "new" ? 0 : 1; }), 0);

  // A commit with nothing open does nothing; a memory store batches too.
  store.CommitBatch();
  SettingsStore memory("");
  {
    SettingsStore::Batch batch(memory);
    memory.SetInt("x", 7);
  }
  EXPECT_EQ(memory.GetInt("x"), 7);
}

TEST(SettingsStoreBatch, AStoreClosedInsideABatchStillSavesIt) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  {
    SettingsStore store(path);
    store.BeginBatch();
    store.SetInt("a", 4);
    store.SetInt("b", 4);
  }
  SettingsStore again(path);
  EXPECT_EQ(again.GetInt("a"), 4);
  EXPECT_EQ(again.GetInt("b"), 4);
}

// A writer commits batch after batch, each setting every key to the batch's number; it is killed
// after a varying number of reported commits. The file then holds one whole batch: every key
// equal, and no older than the last batch reported.
TEST(SettingsStoreBatch, AKillAtAnyMomentKeepsAWholeBatchOrNone) {
  constexpr int k_keys = 6;
  for (int killAfter : {1, 7, 40, 300}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " batches");
    TempDir dir;
    const std::string path = dir.File("settings.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      SettingsStore store(path);
      for (int i = 1;; ++i) {
        {
          SettingsStore::Batch batch(store);
          for (int k = 0; k < k_keys; ++k) store.SetInt("k" + std::to_string(k), i);
          store.SetString("text", std::string(size_t(i % 5000), 'x'));  // spans pages
        }
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
      }
    }
    close(fds[1]);
    int last = 0, reported = 0;
    while (last < killAfter && read(fds[0], &reported, sizeof reported) == sizeof reported)
      last = reported;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(fds[0]);

    SettingsStore store(path);
    const int first = store.GetInt("k0", -1);
    EXPECT_GE(first, last) << "a reported batch is kept";
    EXPECT_LE(first, last + 1) << "at most the batch in flight went further";
    for (int k = 1; k < k_keys; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k), -1), first);
    EXPECT_EQ(store.GetString("text"), std::string(size_t(first % 5000), 'x'));
  }
}

}  // namespace
