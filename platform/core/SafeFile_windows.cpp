// Reading and writing files on Windows. The reader refuses the names that are devices whatever
// folder they are in (CON, NUL, COM1 ... with any extension), the \\.\ device paths, alternate
// data streams (name:stream), and whatever the system does not call a disk file once opened.
// The writer writes a temporary dot-file, flushes it to the disk and moves it into place with
// write-through; where nothing may be overwritten the move is made without replacing, and a
// move that meets a file still open elsewhere (a virus scanner, an indexer) is tried again.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FileNames.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SafeFileShared.h"
#include "platform/core/WideText.h"

namespace {

constexpr int kMoveAttempts = 50;
constexpr DWORD kMoveRetryMs = 20;

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return EINVAL;
    case ERROR_DIRECTORY: return ENOTDIR;
    default: return EIO;
  }
}

int LastErrno() {
  return ErrnoOf(GetLastError());
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

size_t LastSeparator(const std::string& path) {
  return path.find_last_of("/\\");
}

std::string FolderOf(const std::string& path) {
  const size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 are devices in every folder, with any extension and
// with blanks before it.
bool IsReservedName(const std::string& name) {
  std::string stem = Upper(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

// A name Windows would take for something other than a file of a folder: a device name, a
// device path (\\.\ or \\?\), or a stream of a file (a colon after the drive).
bool IsDeviceOrStream(const std::string& path) {
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
      (path[2] == '.' || path[2] == '?') && IsSeparator(path[3])) {
    return true;
  }
  const size_t colon = path.find(':', 2);
  if (colon != std::string::npos) return true;
  if (path.find(':') == 0) return true;
  if (path.size() >= 2 && path[1] == ':' && !std::isalpha(static_cast<unsigned char>(path[0]))) {
    return true;
  }
  return IsReservedName(NameOf(path));
}

// The failure, with its error number left in errno as well, as the POSIX form leaves it.
FileRead Failed(FileRead read, ReadFailure failure, int error = 0) {
  read.failure = failure;
  read.error = error;
  if (error != 0) errno = error;
  return read;
}

class Handle {
 public:
  explicit Handle(HANDLE value) : handle(value) {}
  ~Handle() {
    if (Valid()) CloseHandle(handle);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
  HANDLE Get() const { return handle; }
  bool Close() {
    const bool ok = CloseHandle(handle) != 0;
    handle = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle;
};

FileKind KindOfHandle(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK: return FileKind::Regular;
    case FILE_TYPE_PIPE: return FileKind::Fifo;
    case FILE_TYPE_CHAR: return FileKind::Device;
    default: return FileKind::Other;
  }
}

FileRead ReadAll(FileRead read, HANDLE file, std::string* contents) {
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof(buffer), &got, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) return read;  // the writer is done
      contents->clear();
      return Failed(read, ReadFailure::Unreadable, LastErrno());
    }
    if (got == 0) return read;
    if (contents->size() + got > read.limit) {  // it grew while read
      contents->clear();
      return Failed(read, ReadFailure::TooLong);
    }
    contents->append(buffer, got);
  }
}

int WriteAll(HANDLE file, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr)) return LastErrno();
    done += written;
  }
  return 0;
}

// Moves `from` to `to`; without `replace`, never over a file that is there. A move that meets
// the file open elsewhere is tried again for a moment.
int MoveInto(const std::wstring& from, const std::wstring& to, bool replace) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), flags)) return 0;
    const DWORD error = GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
         error != ERROR_LOCK_VIOLATION) ||
        attempt + 1 >= kMoveAttempts) {
      return ErrnoOf(error);
    }
    Sleep(kMoveRetryMs);
  }
}

int WriteByMove(const std::string& path, const std::string& contents, SafeWrite mode) {
  const std::string folder = FolderOf(path);
  const std::string prefix = LastSeparator(path) == std::string::npos ? "" : folder + "/";
  const std::wstring temporary =
      WideFromUtf8(prefix + "." + NameOf(path) + ".tmp-" + std::to_string(GetCurrentProcessId()));
  Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return LastErrno();
  int error = WriteAll(file.Get(), contents);
  if (error == 0 && !FlushFileBuffers(file.Get())) error = LastErrno();
  if (!file.Close() && error == 0) error = LastErrno();
  if (error == 0) error = MoveInto(temporary, WideFromUtf8(path), mode == SafeWrite::Replace);
  if (error != 0) DeleteFileW(temporary.c_str());
  return error;
}

int WriteStraight(const std::string& path, const std::string& contents) {
  Handle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.Valid()) return LastErrno();
  const int error = WriteAll(file.Get(), contents);
  if (!file.Close() && error == 0) return LastErrno();
  return error;
}

}  // namespace

FileRead ReadOutsideFile(const std::string& path, size_t limit, ReadFrom from,
                         std::string* contents) {
  contents->clear();
  FileRead read;
  read.limit = limit;
  if (IsDeviceOrStream(path)) {
    read.kind = FileKind::Device;
    return Failed(read, ReadFailure::NotAFile);
  }
  const std::wstring wide = WideFromUtf8(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int error = LastErrno();
    return Failed(read, error == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable, error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    read.kind = FileKind::Folder;
    return Failed(read, ReadFailure::NotAFile);
  }
  Handle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const int error = LastErrno();
    return Failed(read, error == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable, error);
  }
  read.kind = KindOfHandle(file.Get());
  const bool readable = read.kind == FileKind::Regular ||
                        (from == ReadFrom::CommandLine && read.kind == FileKind::Fifo);
  if (!readable) return Failed(read, ReadFailure::NotAFile);
  LARGE_INTEGER size{};
  if (read.kind == FileKind::Regular && GetFileSizeEx(file.Get(), &size) &&
      static_cast<uint64_t>(size.QuadPart) > limit) {
    return Failed(read, ReadFailure::TooLong);
  }
  return ReadAll(read, file.Get(), contents);
}

int WriteFileSafely(const std::string& path, const std::string& contents, SafeWrite mode,
                    WriteTo to) {
  if (IsDeviceOrStream(path)) {
    // A tool's user may name a device (NUL, CON) for its output; the game's files never are.
    return to == WriteTo::CommandLine ? WriteStraight(path, contents) : EINVAL;
  }
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
  if (exists && mode == SafeWrite::NeverOver) return EEXIST;
  return WriteByMove(path, contents, mode);
}

int AppendToFile(const std::string& path, const std::string& text, bool anew) {
  if (IsDeviceOrStream(path)) return EINVAL;
  Handle file(CreateFileW(WideFromUtf8(path).c_str(), FILE_APPEND_DATA | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return LastErrno();
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return EINVAL;
  int error = 0;
  if (anew && (!SetFilePointerEx(file.Get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN) ||
               !SetEndOfFile(file.Get()))) {
    error = LastErrno();
  }
  LARGE_INTEGER end{};
  if (error == 0 && !SetFilePointerEx(file.Get(), LARGE_INTEGER{}, &end, FILE_END)) {
    error = LastErrno();
  }
  if (error == 0) error = WriteAll(file.Get(), text);
  if (!file.Close() && error == 0) error = LastErrno();
  return error;
}

std::string MoveFileAside(const std::string& path) {
  const std::wstring from = WideFromUtf8(path);
  for (int number = 1; number < 10000; ++number) {
    std::string aside = path + ".damaged";
    if (number > 1) aside += "." + std::to_string(number);
    const int error = MoveInto(from, WideFromUtf8(aside), false);
    if (error == 0) return aside;
    if (error != EEXIST) return "";
  }
  return "";
}

std::string KeepDamagedCopy(const std::string& path, int kept) {
  std::vector<long> numbers = DamagedNumbers(FolderOf(path), NameOf(path));
  long next = numbers.empty() ? 1 : numbers.back() + 1;
  std::string aside;
  const std::wstring from = WideFromUtf8(path);
  for (int attempt = 0; attempt < 100 && aside.empty(); ++attempt, ++next) {
    const std::string candidate = path + ".damaged." + std::to_string(next);
    if (CopyFileW(from.c_str(), WideFromUtf8(candidate).c_str(), TRUE)) {
      aside = candidate;
      numbers.push_back(next);
    } else if (LastErrno() != EEXIST) {
      return "";
    }
  }
  for (size_t i = 0; i + static_cast<size_t>(std::max(kept, 1)) < numbers.size(); ++i) {
    DeleteFileW(WideFromUtf8(path + ".damaged." + std::to_string(numbers[i])).c_str());
  }
  return aside;
}
