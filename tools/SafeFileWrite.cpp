// The temporary-file, sync and rename sequence of WriteFileSafely.
#include "tools/SafeFileWrite.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

bool WriteAll(int fd, const char* bytes, size_t size) {
  // write may take fewer bytes than asked, so each round moves on by what was taken until nothing
  // is left.
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    // A signal that interrupts the call before any byte was written is no error; the same bytes
    // are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Syncing a file does not cover its directory entry, so the folder is synced as well for the
// rename to last through a crash.
bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace

bool WriteFileSafely(const std::string& path, const void* data, size_t size, std::string& error) {
  const std::filesystem::path target(path);
  const std::string folder =
      target.has_parent_path() ? target.parent_path().string() : std::string(".");
  std::string pattern =
      (std::filesystem::path(folder) / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the X characters in place and so needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  // mkstemp makes the file private; give it the mode a plain new file would have.
  const mode_t mask = umask(0);
  // umask can only be read by setting it, so the old value is put back at once. With a mask of 022
  // the mode becomes 0644.
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  ok = ok && WriteAll(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
  // errno is kept now because the close and unlink calls below may change it.
  int failure = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && std::rename(name.data(), path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    // The target has not been replaced on this path, so only the temporary file has to go.
    unlink(name.data());
    error = path + ": cannot be written (" + std::strerror(failure) + ")";
    return false;
  }
  // From here on the new file is in place; false then means only that the rename may not be on
  // disk yet.
  if (!SyncFolder(folder)) {
    error = path + ": written, but its folder could not be synced (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}
