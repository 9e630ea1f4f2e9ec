// Writing files by temporary dot-file, sync and rename; moving damaged files aside.
#include "platform/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPathFor(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.rfind('/') == std::string::npos ? "" : folder + "/";
  return prefix + "." + NameOf(path) + ".tmp-" + std::to_string(getpid());
}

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

int SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return result;
}

}  // namespace

int WriteFileSafely(const std::string& path, const std::string& contents, SafeWrite mode) {
  const std::string temporary = TemporaryPathFor(path);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = WriteAll(fd, contents);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) {
    if (mode == SafeWrite::Replace) {
      if (rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    } else if (link(temporary.c_str(), path.c_str()) != 0) {
      error = errno;  // a second name fails when the name is taken: nothing is overwritten
    }
  }
  if (error != 0 || mode == SafeWrite::NeverOver) unlink(temporary.c_str());
  if (error == 0) error = SyncFolder(FolderOf(path));
  return error;
}

std::string MoveFileAside(const std::string& path) {
  for (int number = 1; number < 10000; ++number) {
    std::string aside = path + ".damaged";
    if (number > 1) aside += "." + std::to_string(number);
    if (link(path.c_str(), aside.c_str()) == 0) {
      unlink(path.c_str());
      SyncFolder(FolderOf(path));
      return aside;
    }
    if (errno != EEXIST) return "";
  }
  return "";
}

bool ReadWholeFile(const std::string& path, std::string* contents, size_t limit) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  contents->clear();
  char buffer[65536];
  bool ok = true;
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
    if (contents->size() + got > limit) {
      ok = false;
      break;
    }
    contents->append(buffer, got);
  }
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  return ok;
}

bool IsSafeWriteLeftover(const std::string& fileName) {
  return fileName.size() > 1 && fileName[0] == '.' && fileName.find(".tmp-") != std::string::npos;
}
