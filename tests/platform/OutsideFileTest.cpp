// The reader of outside files against every kind of name a player or another program can put
// in its way, each case under a time limit so that a hang fails; the writer against links,
// devices, FIFOs, a folder in the way, a full disk and a read-only folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/SafeFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestMounts.h"
#include "tests/support/TimeLimit.h"

namespace {

namespace fs = std::filesystem;

// In bytes: the "4 KB" of the expected messages. A file of exactly this size is not covered; one
// byte more is refused.
constexpr size_t kLimit = 4096;

// Uses a plain stream rather than WriteFileSafely, so the fixtures do not depend on the writer
// under test. The temporary stream closes the file at the end of the statement.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Reads back through the reader under test, with a limit of 1 MB. A failed read marks the test as
// failed and names the path, but lets it go on.
std::string Slurp(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadOutsideFile(path, 1u << 20, ReadFrom::Game, &text).Ok()) << path;
  return text;
}

// A FIFO with a program that writes "through a pipe" into it and closes it.
void FeedFifo(const std::string& path) {
  // Opening a FIFO for writing waits until somebody opens it for reading, so it needs its own
  // thread. When the read is refused that reader may never come, and a join would hang: hence the
  // detach, and the path captured by value because the thread can outlive the caller's string.
  std::thread([path] {
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    ssize_t ignored = write(fd, "through a pipe", 14);
    (void)ignored;
    close(fd);
  }).detach();
}

// One kind of name with the answer expected from each of the two callers. The make function runs
// once for each caller, in a new folder each time.
struct KindCase {
  const char* what;
  std::function<std::string(const std::string& folder)> make;  // returns the name to read
  std::string game;         // what the game's read says: the problem, or "read:CONTENTS"
  std::string commandLine;  // the same for a name given to a tool
};

// Folds every outcome into one string that can be compared with a table entry: "read:" and the
// contents, the problem's text, or "HUNG" when no answer came within ten seconds. The prefix keeps
// an empty file, "read:", apart from a failure.
std::string ReadInChild(const std::string& path, ReadFrom from) {
  const auto answer = WithinSeconds(10.0, [&] {
    std::string contents;
    const FileRead read = ReadOutsideFile(path, kLimit, from, &contents);
    return read.Ok() ? "read:" + contents : FileReadProblem(read);
  });
  return answer ? *answer : "HUNG";
}

TEST(OutsideFile, EveryKindOfNameReadsOrIsRefusedWithItsReasonAndNothingHangs) {
  const std::vector<KindCase> cases = {
      {"a file",
       [](const std::string& f) {
         WriteText(f + "/x", "jewels");
         return f + "/x";
       },
       "read:jewels", "read:jewels"},
      {"an empty file",
       [](const std::string& f) {
         WriteText(f + "/x", "");
         return f + "/x";
       },
       "read:", "read:"},
      {"a missing file", [](const std::string& f) { return f + "/none"; }, "does not exist",
       "does not exist"},
      {"a folder",
       [](const std::string& f) {
         fs::create_directory(f + "/d");
         return f + "/d";
       },
       "is a folder, not a file", "is a folder, not a file"},
      {"a FIFO without a writer",
       [](const std::string& f) {
         mkfifo((f + "/p").c_str(), 0644);
         return f + "/p";
       },
       "is a FIFO, not a file", "is a FIFO no program writes to"},
      {"a FIFO with a writer",
       [](const std::string& f) {
         // The FIFO must exist before the feeder starts: its open does not create the name, and on
         // a failed open the thread just returns without writing.
         mkfifo((f + "/p").c_str(), 0644);
         FeedFifo(f + "/p");
         return f + "/p";
       },
       "is a FIFO, not a file", "read:through a pipe"},
      {"a device", [](const std::string&) { return std::string("/dev/null"); },
       "is a device, not a file", "read:"},
      {"an endless device", [](const std::string&) { return std::string("/dev/zero"); },
       "is a device, not a file", "is longer than 4 KB, not read"},
      {"a file over the limit",
       [](const std::string& f) {
         // One byte over the limit, the smallest size that must be refused.
         WriteText(f + "/x", std::string(kLimit + 1, 'x'));
         return f + "/x";
       },
       "is longer than 4 KB, not read", "is longer than 4 KB, not read"},
      {"a huge sparse file",
       [](const std::string& f) {
         WriteText(f + "/x", "");
         // Grows the empty file to 2^40 bytes, 1 TB, as a hole that takes up almost no disk space.
         // The shift needs uintmax_t, since 40 places are too many for an int.
         fs::resize_file(f + "/x", uintmax_t{1} << 40);
         return f + "/x";
       },
       "is longer than 4 KB, not read", "is longer than 4 KB, not read"},
      {"a link to a file",
       [](const std::string& f) {
         WriteText(f + "/x", "linked");
         fs::create_symlink(f + "/x", f + "/l");
         return f + "/l";
       },
       "read:linked", "read:linked"},
      {"a link to a folder",
       [](const std::string& f) {
         fs::create_directory(f + "/d");
         fs::create_symlink(f + "/d", f + "/l");
         return f + "/l";
       },
       "is a folder, not a file", "is a folder, not a file"},
      {"a dangling link",
       [](const std::string& f) {
         // A link can be made without its target existing. The expected message quotes the target
         // as it is stored in the link.
         fs::create_symlink("/media/unplugged/x.cav", f + "/l");
         return f + "/l";
       },
       "is a link to \"/media/unplugged/x.cav\", which does not exist",
       "is a link to \"/media/unplugged/x.cav\", which does not exist"},
      {"a socket",
       [](const std::string& f) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         // Zeroed first, because string::copy adds no terminator; copying at most one byte less
         // than the array leaves a zero at the end.
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = f + "/s";
         path.copy(address.sun_path, sizeof(address.sun_path) - 1);
         // Binding is what creates the socket's name in the folder; nothing needs to listen on it.
         bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
         return path;
       },
       "is a socket, not a file", "is a socket, not a file"},
  };
  for (const KindCase& kind : cases) {
    for (const ReadFrom from : {ReadFrom::Game, ReadFrom::CommandLine}) {
      // A new folder for each run, as the cases reuse short names such as "/x" and "/l", and
      // creating a link or FIFO over an existing name would fail.
      ScratchFolder folder;
      const std::string path = kind.make(folder.Path());
      const std::string expected = from == ReadFrom::Game ? kind.game : kind.commandLine;
      EXPECT_EQ(ReadInChild(path, from), expected)
          << kind.what << (from == ReadFrom::Game ? " in the game" : " on a command line");
    }
  }
}

TEST(OutsideFile, AMessageNamesTheFileAndAFailedReadLeavesNothing) {
  ScratchFolder folder;
  // Filled beforehand, so that the empty string below proves the failed read cleared it.
  std::string contents = "left from before";
  const FileRead read = ReadOutsideFile(folder.Path(), kLimit, ReadFrom::Game, &contents);
  EXPECT_EQ(read.failure, ReadFailure::NotAFile);
  EXPECT_EQ(read.kind, FileKind::Folder);
  EXPECT_TRUE(contents.empty());
  EXPECT_EQ(DescribeFileRead("caves/x.cav", read), "caves/x.cav: is a folder, not a file");
  // Root may read a file whatever its mode bits say, so the refusal can only be provoked as
  // another user.
  if (geteuid() != 0) {
    WriteText(folder.Path() + "/secret", "x");
    chmod((folder.Path() + "/secret").c_str(), 0);
    EXPECT_EQ(FileReadProblem(
                  ReadOutsideFile(folder.Path() + "/secret", kLimit, ReadFrom::Game, &contents)),
              "cannot be read (permission denied)");
  }
}

// Uses lstat, which looks at the name itself: stat would follow a link and report its target's
// kind. FIFOs, folders and sockets all come out as "other".
std::string KindOnDisk(const std::string& path) {
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0) return "missing";
  if (S_ISLNK(named.st_mode)) return "link";
  if (S_ISCHR(named.st_mode)) return "device";
  return S_ISREG(named.st_mode) ? "file" : "other";
}

TEST(OutsideFile, TheGameReplacesALinkInItsFolderAToolWritesTheLinksTarget) {
  ScratchFolder folder;
  const std::string installed = folder.Path() + "/installed.cfg";
  const std::string link = folder.Path() + "/gx.cfg";
  WriteText(installed, "installed");
  fs::create_symlink(installed, link);
  // For the player's files the link itself gives way to a regular file, and what it pointed to
  // keeps its old contents.
  ASSERT_EQ(WriteFileSafely(link, "player's", SafeWrite::Replace, WriteTo::PlayerFiles), 0);
  EXPECT_EQ(KindOnDisk(link), "file");
  EXPECT_EQ(Slurp(link), "player's");
  EXPECT_EQ(Slurp(installed), "installed") << "the game never writes through a link";

  // The first half left a regular file under this name, which has to go before a link can take its
  // place.
  fs::remove(link);
  // The target gets a folder of its own, so a temporary file left beside it would show up in the
  // listing below.
  fs::create_directory(folder.Path() + "/elsewhere");
  const std::string target = folder.Path() + "/elsewhere/out.cave";
  WriteText(target, "old");
  fs::create_symlink(target, link);
  // On a command line the link stays and the new contents arrive in the file it names.
  ASSERT_EQ(WriteFileSafely(link, "new", SafeWrite::Replace, WriteTo::CommandLine), 0);
  EXPECT_EQ(KindOnDisk(link), "link");
  EXPECT_EQ(Slurp(target), "new");
  for (const auto& entry : fs::directory_iterator(folder.Path() + "/elsewhere")) {
    EXPECT_FALSE(IsSafeWriteLeftover(entry.path().filename().string()));
  }
}

TEST(OutsideFile, DevicesAndFifosAreWrittenStraightAndAFolderIsRefused) {
  // Replacing by renaming a new file over the name would, when run as root, turn the device into a
  // regular file; the kind is checked after each write for that reason.
  for (const WriteTo to : {WriteTo::PlayerFiles, WriteTo::CommandLine}) {
    EXPECT_EQ(WriteFileSafely("/dev/null", "gone", SafeWrite::Replace, to), 0);
    EXPECT_EQ(KindOnDisk("/dev/null"), "device") << "/dev/null stays the system's device";
  }
  ScratchFolder folder;
  // The writer answers with an errno value, 0 meaning success.
  EXPECT_EQ(WriteFileSafely(folder.Path(), "x", SafeWrite::Replace), EISDIR);

  const std::string fifo = folder.Path() + "/p";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // A plain open for writing would wait here for a reader. ENXIO is what a non-blocking open gives
  // when there is none; the number travels as text because the time limit helper is given a
  // string.
  const auto unread = WithinSeconds(5.0, [&] {
    return std::to_string(WriteFileSafely(fifo, "x", SafeWrite::Replace, WriteTo::CommandLine));
  });
  ASSERT_TRUE(unread.has_value()) << "a FIFO no program reads must not hold the writer";
  EXPECT_EQ(*unread, std::to_string(ENXIO));

  // O_NONBLOCK lets this open return although no writer is there yet. The descriptor must stay
  // open across the write, so that the writer finds a reader and the bytes wait in the pipe.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // a program reading it
  ASSERT_GE(reader, 0);
  const auto written = WithinSeconds(5.0, [&] {
    return std::to_string(WriteFileSafely(fifo, "to a reader", SafeWrite::Replace));
  });
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, "0");
  char buffer[64];
  const ssize_t got = read(reader, buffer, sizeof buffer);
  close(reader);
  // A failed read returns -1, which becomes length 0 here: the comparison then fails instead of a
  // huge string being built.
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "to a reader");
  EXPECT_EQ(KindOnDisk(fifo), "other") << "the FIFO is still a FIFO";
}

TEST(OutsideFile, AFullDiskAndAReadOnlyFolderFailWithTheirReasonAndKeepTheOldFile) {
  // Declared before the mounts, so the folders are destroyed after them.
  ScratchFolder full, readOnly;
  const TestMount tmpfs = TestMount::SmallTmpfs(full.Path(), "64k");
  if (!tmpfs.Skipped().empty()) GTEST_SKIP() << tmpfs.Skipped();
  const std::string records = full.Path() + "/records.txt";
  ASSERT_EQ(WriteFileSafely(records, "the old records\n", SafeWrite::Replace), 0);
  // 1 MB cannot fit into the 64 KB file system. The old records must survive, so they may not be
  // truncated before the new contents are completely written, and the partial file must be gone
  // afterwards.
  EXPECT_EQ(WriteFileSafely(records, std::string(1 << 20, 'r'), SafeWrite::Replace), ENOSPC);
  EXPECT_EQ(WriteFailureText(ENOSPC), "no space left on device");
  EXPECT_EQ(Slurp(records), "the old records\n");
  for (const auto& entry : fs::directory_iterator(full.Path())) {
    EXPECT_FALSE(IsSafeWriteLeftover(entry.path().filename().string())) << entry.path();
  }

  // Has to be written before the folder is mounted read-only.
  WriteText(readOnly.Path() + "/gx.cfg", "menu = 0\n");
  const TestMount bound = TestMount::ReadOnly(readOnly.Path());
  if (!bound.Skipped().empty()) GTEST_SKIP() << bound.Skipped();
  EXPECT_EQ(WriteFileSafely(readOnly.Path() + "/gx.cfg", "menu = 1\n", SafeWrite::Replace), EROFS);
  // A name that does not exist yet fails with the same reason as the replacement above and the
  // append below.
  EXPECT_EQ(WriteFileSafely(readOnly.Path() + "/a.replay", "x", SafeWrite::NeverOver), EROFS);
  EXPECT_EQ(AppendToFile(readOnly.Path() + "/Error Log.txt", "line\n", false), EROFS);
  EXPECT_EQ(Slurp(readOnly.Path() + "/gx.cfg"), "menu = 0\n");
}

TEST(OutsideFile, TheLogNeverWaitsForAFifoNorFollowsALink) {
  ScratchFolder folder;
  const std::string log = folder.Path() + "/Error Log.txt";
  // The last argument starts the file anew when true and appends when false, as the two reads
  // below show.
  ASSERT_EQ(AppendToFile(log, "one\n", true), 0);
  ASSERT_EQ(AppendToFile(log, "two\n", false), 0);
  EXPECT_EQ(Slurp(log), "one\ntwo\n");
  ASSERT_EQ(AppendToFile(log, "anew\n", true), 0);
  EXPECT_EQ(Slurp(log), "anew\n");

  fs::remove(log);
  ASSERT_EQ(mkfifo(log.c_str(), 0644), 0);
  // With no reader on the FIFO the append has to give up at once with ENXIO, so the caller loses a
  // line rather than stopping.
  const auto answer =
      WithinSeconds(5.0, [&] { return std::to_string(AppendToFile(log, "line\n", true)); });
  ASSERT_TRUE(answer.has_value()) << "the log waited for a reader of its FIFO";
  EXPECT_EQ(*answer, std::to_string(ENXIO));

  fs::remove(log);
  WriteText(folder.Path() + "/elsewhere", "kept");
  fs::create_symlink(folder.Path() + "/elsewhere", log);
  // ELOOP is what an open with O_NOFOLLOW reports for a link. Starting anew would otherwise have
  // emptied the file behind it.
  EXPECT_EQ(AppendToFile(log, "line\n", true), ELOOP);
  EXPECT_EQ(Slurp(folder.Path() + "/elsewhere"), "kept");
}

TEST(OutsideFile, DamagedCopiesKeepTheFileAndOnlyTheNewestTen) {
  ScratchFolder folder;
  const std::string records = folder.Path() + "/records.txt";
  // Copies are numbered upwards from 1 and ten are kept: after the twelfth, numbers 1 and 2 are
  // gone and 3 to 12 remain.
  for (int i = 1; i <= 12; ++i) {
    ASSERT_EQ(WriteFileSafely(records, "damaged " + std::to_string(i), SafeWrite::Replace), 0);
    EXPECT_EQ(KeepDamagedCopy(records), records + ".damaged." + std::to_string(i));
    EXPECT_EQ(Slurp(records), "damaged " + std::to_string(i)) << "the file itself stays";
  }
  EXPECT_FALSE(fs::exists(records + ".damaged.2"));
  EXPECT_EQ(Slurp(records + ".damaged.3"), "damaged 3");
  EXPECT_EQ(Slurp(records + ".damaged.12"), "damaged 12");
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    // The comparison adds 0 or 1; records.txt itself has no ".damaged." in its name and is not
    // counted.
    kept += entry.path().filename().string().find(".damaged.") != std::string::npos;
  }
  EXPECT_EQ(kept, 10);
}

}  // namespace
