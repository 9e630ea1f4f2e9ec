// The safe writer: a name always holds a whole file, a killed writer leaves no half of one,
// nothing is overwritten where it must not be, and damaged files are moved aside, numbered.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/core/SafeFile.h"
#include "replay/ReplayFolder.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string Read(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(path, &text, 1u << 26)) << path;
  return text;
}

TEST(SafeFile, ReplacesOrRefusesToOverwriteAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder.Path() + "/records.txt";
  EXPECT_EQ(WriteFileSafely(path, "one\n", SafeWrite::Replace), 0);
  EXPECT_EQ(WriteFileSafely(path, "two\n", SafeWrite::Replace), 0);
  EXPECT_EQ(Read(path), "two\n");
  EXPECT_EQ(WriteFileSafely(path, "three\n", SafeWrite::NeverOver), EEXIST);
  EXPECT_EQ(Read(path), "two\n");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(SafeFile, AReadOnlyFolderGivesTheErrorAndNoFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ScratchFolder folder;
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  EXPECT_EQ(WriteFileSafely(folder.Path() + "/a.replay", "x", SafeWrite::NeverOver), EACCES);
  chmod(folder.Path().c_str(), 0755);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/a.replay"));
}

TEST(SafeFile, DamagedFilesMoveAsideUnderNumberedNamesNeverOverwritten) {
  ScratchFolder folder;
  const std::string path = folder.Path() + "/records.txt";
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(WriteFileSafely(path, "garbage " + std::to_string(i), SafeWrite::Replace), 0);
    const std::string aside = MoveFileAside(path);
    EXPECT_EQ(aside, path + (i == 1 ? ".damaged" : ".damaged." + std::to_string(i)));
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(Read(path + ".damaged"), "garbage 1");
  EXPECT_EQ(Read(path + ".damaged.3"), "garbage 3");
}

// A child writes big files in a loop and is killed at some moment; every file that carries a
// replay's name is whole, and the only other thing left may be the writer's temporary file.
TEST(SafeFile, AWriterKilledInTheMiddleLeavesNoHalfWrittenFile) {
  const std::string block(1 << 20, 'r');
  for (int round = 0; round < 12; ++round) {
    ScratchFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n) {
        std::string contents = std::to_string(n) + "\n" + block + "\nend\n";
        WriteFileSafely(folder.Path() + "/" + std::to_string(n) + ".replay", contents,
                        SafeWrite::NeverOver);
      }
    }
    usleep(20000 + round * 7000);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    int whole = 0, leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (IsSafeWriteLeftover(name)) {
        ++leftovers;
        continue;
      }
      const std::string text = Read(entry.path().string());
      EXPECT_EQ(text.size(), (name.size() - 7) + 1 + block.size() + 5)
          << name;  // "N\n" block "\nend\n"
      EXPECT_EQ(text.substr(text.size() - 5), "\nend\n") << name;
      ++whole;
    }
    EXPECT_LE(leftovers, 1);
    RemoveWriteLeftovers(folder.Path());
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      EXPECT_FALSE(IsSafeWriteLeftover(entry.path().filename().string()));
    }
  }
}

TEST(ReplayFolder, NamesSortByTimeNeverRepeatAndTheNewestAreKept) {
  // 2026-12-30 10:15:02.347 UTC
  const int64_t ms = 1798625702347;
  EXPECT_EQ(ReplayFileName(ms, 0, 0, 1), "20261230-101502-347-A1.replay");
  EXPECT_EQ(ReplayFileName(ms, 19, 4, 2), "20261230-101502-347-T5-2.replay");
  ScratchFolder folder;
  const std::string replays = folder.Path() + "/replays";
  Replay replay;
  std::string first, second, later;
  ASSERT_EQ(SaveReplayFile(replays, replay, ms, &first), 0);
  ASSERT_EQ(SaveReplayFile(replays, replay, ms, &second), 0);  // the same millisecond
  ASSERT_EQ(SaveReplayFile(replays, replay, ms + 300, &later), 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(ReplayFileNames(replays).size(), 3u);
  for (int i = 0; i < 10; ++i) {
    std::string name;
    ASSERT_EQ(SaveReplayFile(replays, replay, ms + 1000 + i, &name), 0);
  }
  PruneReplays(replays, 5, {first}, ms + 2000);
  const std::vector<std::string> kept = ReplayFileNames(replays);
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(kept[0], first) << "a replay a record points to stays";
  EXPECT_EQ(kept.back(), ReplayFileName(ms + 1009, 0, 0, 1));
}

// A clock once set years ahead named replays in the future: they go before any other, and the
// replay just written and the ones records name stay whatever their names.
TEST(ReplayFolder, PruningRemovesFutureNamesFirstAndNeverTheReplayJustWritten) {
  const int64_t now = 1798625702347;             // 2026-12-30
  const int64_t future = now + 4 * 31557600000;  // four years on
  ScratchFolder folder;
  const std::string replays = folder.Path() + "/replays";
  Replay replay;
  std::vector<std::string> old, ahead;
  for (int i = 0; i < 4; ++i) {
    std::string name;
    ASSERT_EQ(SaveReplayFile(replays, replay, now - 100000 + i, &name), 0);
    old.push_back(name);
  }
  for (int i = 0; i < 6; ++i) {
    std::string name;
    ASSERT_EQ(SaveReplayFile(replays, replay, future + i, &name), 0);
    ahead.push_back(name);
  }
  std::string written;
  ASSERT_EQ(SaveReplayFile(replays, replay, now, &written), 0);
  PruneReplays(replays, 4, {written, ahead[0]}, now);
  std::vector<std::string> expected = old;
  expected.push_back(written);
  expected.push_back(ahead[0]);  // a record names it
  EXPECT_EQ(ReplayFileNames(replays), expected);
  PruneReplays(replays, 1, {written}, now);
  EXPECT_EQ(ReplayFileNames(replays), (std::vector<std::string>{old[3], written}));
}

}  // namespace
