// Reading and writing files on a POSIX system: stat before open so that the game never opens
// what is not a regular file, non-blocking opens, bounded reads; writing by temporary dot-file,
// sync and rename, or straight into a device or FIFO.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/SafeFile.h"
#include "platform/core/SafeFileShared.h"

namespace {

// A FIFO named to a tool may get its writer a moment later; after that it is refused.
constexpr auto kWaitForWriter = std::chrono::milliseconds(2000);
// A pipe whose writer is there but sends nothing for this long is given up.
constexpr int kPipeSilenceMs = 30000;

// The modes come from stat and fstat, which follow links, so a link needs no case here.
FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

// Works on a copy and keeps the kind, limit and link target already found. An error of 0 means
// that the failure was decided here, not reported by a system call.
FileRead Failed(FileRead read, ReadFailure failure, int error = 0) {
  read.failure = failure;
  read.error = error;
  return read;
}

std::string LinkTarget(const std::string& path) {
  std::vector<char> buffer(PATH_MAX + 1);
  // readlink adds no closing zero, so the string is built from the returned length. A failure
  // gives an empty string.
  const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size() - 1);
  return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : std::string();
}

// Why `stat` found nothing: a link that points nowhere, or no name at all.
FileRead WhyMissing(FileRead read, const std::string& path, int error) {
  struct stat named {};
  // stat follows links while lstat looks at the name itself, so a name only lstat can find is a
  // link without a target. The caller's errno comes in as a parameter because lstat may overwrite
  // it.
  if (error == ENOENT && lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
    read.linkTarget = LinkTarget(path);
    return Failed(read, ReadFailure::DanglingLink);
  }
  if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG) {
    return Failed(read, ReadFailure::Missing, error);
  }
  if (error == ELOOP) return Failed(read, ReadFailure::DanglingLink, error);
  return Failed(read, ReadFailure::Unreadable, error);
}

// ReadOutsideFile asks this twice, for the name before opening and for the descriptor after, so
// both answers follow one rule.
bool Readable(FileKind kind, ReadFrom from) {
  if (kind == FileKind::Regular) return true;
  return from == ReadFrom::CommandLine && (kind == FileKind::Fifo || kind == FileKind::Device);
}

// Reads what a pipe, FIFO or device gives until its end or the limit. A FIFO without a writer
// reads as its end, so the first end is believed only once a writer showed or time ran out.
FileRead ReadStream(FileRead read, int fd, std::string* contents) {
  const auto writerDeadline = std::chrono::steady_clock::now() + kWaitForWriter;
  // Only a FIFO has to wait for a writer; for a device the first empty read is already the end.
  bool writerSeen = read.kind != FileKind::Fifo;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got > 0) {
      writerSeen = true;
      // Checked before appending, so the contents never pass the limit; a stream of exactly the
      // limit is accepted.
      if (contents->size() + static_cast<size_t>(got) > read.limit) {
        contents->clear();
        return Failed(read, ReadFailure::TooLong);
      }
      contents->append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      if (writerSeen) return read;
      if (std::chrono::steady_clock::now() >= writerDeadline) {
        return Failed(read, ReadFailure::NoWriter);
      }
      // Without a writer, read returns 0 at once, so the pause keeps the loop from spinning during
      // the two seconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // On a FIFO, EAGAIN rather than 0 means that some program holds the writing end open, so a
      // later 0 is a true end.
      writerSeen = true;
      pollfd waiting{fd, POLLIN, 0};
      // The wait starts afresh after each piece, so it limits silence and not the total time. An
      // interrupted poll returns -1 and simply leads to another read.
      const int ready = poll(&waiting, 1, kPipeSilenceMs);
      if (ready == 0) {
        contents->clear();
        return Failed(read, ReadFailure::Stalled);
      }
    } else if (errno != EINTR) {
      contents->clear();
      return Failed(read, ReadFailure::Unreadable, errno);
    }
  }
}

FileRead ReadRegular(FileRead read, int fd, std::string* contents) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got == 0) return read;
    if (got < 0) {
      if (errno == EINTR) continue;
      contents->clear();
      return Failed(read, ReadFailure::Unreadable, errno);
    }
    // The size check before opening only spares useless reading; this count of the bytes really
    // received is what enforces the limit.
    if (contents->size() + static_cast<size_t>(got) > read.limit) {  // it grew while read
      contents->clear();
      return Failed(read, ReadFailure::TooLong);
    }
    contents->append(buffer, static_cast<size_t>(got));
  }
}

// "caves/x.cav" gives "caves", "/x.cav" gives "/" and a bare "x.cav" gives ".", so the result can
// always be opened as a folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "caves/x.cav" and process 412 this gives "caves/.x.cav.tmp-412". It must lie in the same
// folder because rename and link cannot cross file systems, and its shape must stay one that
// IsSafeWriteLeftover recognises. Two writes of one path within a process would share this name,
// so they must not overlap.
std::string TemporaryPathFor(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.rfind('/') == std::string::npos ? "" : folder + "/";
  return prefix + "." + NameOf(path) + ".tmp-" + std::to_string(getpid());
}

// write may take only part of the text: if 65536 of 100000 bytes go out, the next call starts at
// 65536 with 34464 left. Empty contents succeed without a call.
int WriteAll(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t written = write(fd, contents.data() + done, contents.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(written);
  }
  return 0;
}

// Syncing a file does not ensure that its name in the folder has reached the disk, so the folder
// is synced by itself.
int SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return result;
}

// A device or FIFO takes the text as it comes; a FIFO no program reads is refused at once
// (ENXIO) instead of waiting for a reader.
int WriteStraight(const std::string& path, const std::string& contents) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int flags = fcntl(fd, F_GETFL);
  // Non-blocking mode was wanted only for the open. Left on, a full FIFO would make WriteAll fail
  // with EAGAIN instead of waiting for its reader.
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int error = WriteAll(fd, contents);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

int WriteByRename(const std::string& path, const std::string& contents, SafeWrite mode) {
  const std::string temporary = TemporaryPathFor(path);
  // O_TRUNC reuses a leftover of the same name, and O_NOFOLLOW refuses a link lying there instead
  // of writing to its target.
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = WriteAll(fd, contents);
  // The bytes must be on the disk before the name moves, or a power cut could leave the final name
  // on an incomplete file.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) {
    if (mode == SafeWrite::Replace) {
      if (rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    } else if (link(temporary.c_str(), path.c_str()) != 0) {
      error = errno;  // a second name fails when the name is taken: nothing is overwritten
    }
  }
  // After link the file has two names, and removing the temporary one leaves the other. After a
  // successful rename the temporary name is already gone.
  if (error != 0 || mode == SafeWrite::NeverOver) unlink(temporary.c_str());
  // Done last, so the sync covers both the new name and the removal of the temporary one.
  if (error == 0) error = SyncFolder(FolderOf(path));
  return error;
}

int CopyInto(const std::string& from, const std::string& to) {
  std::string contents;
  const FileRead read = ReadOutsideFile(from, SIZE_MAX / 2, ReadFrom::Game, &contents);
  // Failures such as TooLong carry no error number, and returning their 0 would read as success,
  // so EIO stands in.
  if (!read) return read.error != 0 ? read.error : EIO;
  return WriteByRename(to, contents, SafeWrite::NeverOver);
}

}  // namespace

FileRead ReadOutsideFile(const std::string& path, size_t limit, ReadFrom from,
                         std::string* contents) {
  contents->clear();
  FileRead read;
  read.limit = limit;
  struct stat named {};
  // Looking before opening matters because merely opening some devices has an effect.
  if (stat(path.c_str(), &named) != 0) return WhyMissing(read, path, errno);
  read.kind = KindOf(named.st_mode);
  if (!Readable(read.kind, from)) return Failed(read, ReadFailure::NotAFile);
  // Refuses a long file without reading any of it. Only a regular file's size is used, as a pipe's
  // or device's does not tell how much it will send.
  if (read.kind == FileKind::Regular && static_cast<uint64_t>(named.st_size) > limit) {
    return Failed(read, ReadFailure::TooLong);
  }
  // With O_NONBLOCK, opening a FIFO that has no writer returns at once, even if one took the
  // file's place after the stat. O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // The file may vanish between stat and open, so ENOENT is explained the same way as at the
    // first look.
    return errno == ENOENT ? WhyMissing(read, path, errno)
                           : Failed(read, ReadFailure::Unreadable, errno);
  }
  struct stat opened {};
  if (fstat(fd, &opened) != 0) {
    read = Failed(read, ReadFailure::Unreadable, errno);
  } else {
    read.kind = KindOf(opened.st_mode);  // the name may have been swapped since the look
    if (!Readable(read.kind, from)) {
      read = Failed(read, ReadFailure::NotAFile);
    } else if (read.kind == FileKind::Regular) {
      read = ReadRegular(read, fd, contents);
    } else {
      read = ReadStream(read, fd, contents);
    }
  }
  close(fd);
  return read;
}

int WriteFileSafely(const std::string& path, const std::string& contents, SafeWrite mode,
                    WriteTo to) {
  struct stat named {};
  const bool isLink = lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
  struct stat target {};
  const bool exists = stat(path.c_str(), &target) == 0;
  if (exists && S_ISDIR(target.st_mode)) return EISDIR;
  // An early answer only. A name taken after this look, or held by a dangling link, is caught by
  // link in WriteByRename.
  if (exists && mode == SafeWrite::NeverOver) return EEXIST;
  // Must come before the next test, or a link to a device in the player's folder would be written
  // through.
  if (isLink && to == WriteTo::PlayerFiles) return WriteByRename(path, contents, mode);
  if (exists && !S_ISREG(target.st_mode)) return WriteStraight(path, contents);
  if (isLink && exists) {
    char resolved[PATH_MAX];
    // Renaming onto the link would replace the link itself. With the real path, the temporary file
    // is also made in the target's folder: for a link to "/data/out.txt" it starts
    // "/data/.out.txt.tmp-".
    if (realpath(path.c_str(), resolved) == nullptr) return errno;
    return WriteByRename(resolved, contents, mode);
  }
  // A dangling link given to a tool also ends here, and with Replace the new file takes the link's
  // place.
  return WriteByRename(path, contents, mode);
}

int AppendToFile(const std::string& path, const std::string& text, bool anew) {
  // O_APPEND puts each write at the current end, even when another program adds to the same log.
  // Nothing is synced, so a power cut may lose the last lines.
  const int fd =
      open(path.c_str(),
           O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  struct stat opened {};
  int error = fstat(fd, &opened) == 0 ? 0 : errno;
  // Only a regular file can be emptied, so for a FIFO or device `anew` has no effect.
  if (error == 0 && anew && S_ISREG(opened.st_mode) && ftruncate(fd, 0) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, text);  // a FIFO that is full drops the line (EAGAIN)
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

std::string MoveFileAside(const std::string& path) {
  for (int number = 1; number < 10000; ++number) {
    std::string aside = path + ".damaged";
    if (number > 1) aside += "." + std::to_string(number);
    // link fails on a taken name where rename would overwrite it. The old name goes only after the
    // new one exists, so the file has a name throughout.
    if (link(path.c_str(), aside.c_str()) == 0) {
      unlink(path.c_str());
      SyncFolder(FolderOf(path));
      return aside;
    }
    // Only a taken name is worth another number; other errors end the search.
    if (errno != EEXIST) return "";
  }
  return "";
}

namespace {

bool SameBytes(const std::string& one, const std::string& other) {
  std::string a, b;
  constexpr size_t kCompared = 256u << 20;
  // A file that cannot be read, or is over the limit, counts as different, so in doubt
  // KeepDamagedCopy makes another copy.
  return ReadOutsideFile(one, kCompared, ReadFrom::Game, &a) &&
         ReadOutsideFile(other, kCompared, ReadFrom::Game, &b) && a == b;
}

}  // namespace

std::string KeepDamagedCopy(const std::string& path, int kept) {
  std::vector<long> numbers = DamagedNumbers(FolderOf(path), NameOf(path));
  if (!numbers.empty()) {  // a start that was cut short kept these very bytes already
    const std::string newest = path + ".damaged." + std::to_string(numbers.back());
    if (SameBytes(path, newest)) return newest;
  }
  // Counts on from the highest number and leaves gaps alone, so a higher number is always the
  // later one: after 3, 4 and 7 comes 8.
  long next = numbers.empty() ? 1 : numbers.back() + 1;
  std::string aside;
  for (int attempt = 0; attempt < 100 && aside.empty(); ++attempt, ++next) {
    const std::string candidate = path + ".damaged." + std::to_string(next);
    // Both names share one file, so the kept bytes last only while `path` is replaced by rename
    // and not rewritten in place.
    int error = link(path.c_str(), candidate.c_str()) == 0 ? 0 : errno;
    if (error != 0 && error != EEXIST) error = CopyInto(path, candidate);
    if (error == 0) {
      aside = candidate;
      numbers.push_back(next);
    } else if (error != EEXIST) {
      return "";
    }
  }
  // Deletes from the oldest: with 12 numbers and `kept` 10, i takes 0 and 1 and then stops.
  // Raising `kept` to at least 1 protects the newest copy and keeps a negative value from becoming
  // a huge size_t.
  for (size_t i = 0; i + static_cast<size_t>(std::max(kept, 1)) < numbers.size(); ++i) {
    unlink((path + ".damaged." + std::to_string(numbers[i])).c_str());
  }
  SyncFolder(FolderOf(path));
  return aside;
}
